#include "drives/Unidades.h"
