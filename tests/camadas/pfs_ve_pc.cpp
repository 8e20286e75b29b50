#include "pc/NomesPc.h"
