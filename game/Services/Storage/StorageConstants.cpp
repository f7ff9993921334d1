#include "Services/Storage/StorageConstants.h"
