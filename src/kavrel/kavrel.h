#pragma once

// Every public header of the library.

#include "kavrel/platform/core/archive.h"
#include "kavrel/platform/core/arrays.h"
#include "kavrel/platform/core/clock.h"
#include "kavrel/platform/core/code_page.h"
#include "kavrel/platform/core/cstring.h"
#include "kavrel/platform/core/exception.h"
#include "kavrel/platform/core/file.h"
#include "kavrel/platform/core/format.h"
#include "kavrel/platform/core/linked.h"
#include "kavrel/platform/core/object.h"
#include "kavrel/platform/core/types.h"
#include "kavrel/utility/extent.h"
#include "kavrel/utility/point.h"
#include "kavrel/utility/rounding.h"
#include "kavrel/utility/units.h"
#include "kavrel/utility/value_array.h"
#include "kavrel/utility/vector.h"
#include "kavrel/utility/vector_array.h"
