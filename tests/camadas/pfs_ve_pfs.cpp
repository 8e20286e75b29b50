#include "disk/Bytes.h"
#include "pfs/registros/Registros.h"
