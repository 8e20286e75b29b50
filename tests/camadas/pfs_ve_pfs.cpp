#include "disk/Bytes.h"
#include "pfs/Registros.h"
