#include "pfs/Registros.h"
