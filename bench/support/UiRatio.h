// The ratio printing of the Qt benchmarks' main: the same as every benchmark program's.
#pragma once

#include "BenchRatio.h"
