// The database layer's public interface: all a caller includes.
#pragma once

#include "blob_codec.h"
#include "connection.h"
#include "exception.h"
#include "formatted_text.h"
#include "query.h"
#include "statement.h"
#include "table.h"
