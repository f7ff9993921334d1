#include "Services/ValueConstants.h"
