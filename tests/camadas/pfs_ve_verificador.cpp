#include "checker/Verificador.h"
