#include "profile/VarStatic.h"

int VarStatic::nCatapults = 0;
