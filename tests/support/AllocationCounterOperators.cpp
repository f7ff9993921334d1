// The test program counts heap allocations where a test opens an AllocationCounter::Scope.
#include "bench/AllocationCounterOperators.h"
