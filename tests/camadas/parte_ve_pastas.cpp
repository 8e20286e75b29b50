#include "pfs/pastas/PastaMontada.h"
