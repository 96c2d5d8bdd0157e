// The database layer's public interface: all a caller includes.
#pragma once

#include "connection.h"
#include "exception.h"
#include "query.h"
#include "statement.h"
#include "table.h"
