#include "disk/Bytes.h"
