#include "core/def.h"
