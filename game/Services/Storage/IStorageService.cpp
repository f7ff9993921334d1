#include "Services/Storage/IStorageService.h"
