// The database layer's public interface: all a caller includes.
#pragma once

#include "db/blob_codec.h"
#include "db/connection.h"
#include "db/exception.h"
#include "db/formatted_text.h"
#include "db/query.h"
#include "db/statement.h"
#include "db/table.h"
