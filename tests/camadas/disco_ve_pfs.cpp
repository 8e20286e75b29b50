#include "pfs/registros/Registros.h"
