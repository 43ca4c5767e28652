#include "garage/SelectCar.h"

int SelectCar::i = 0;
int SelectCar::lenCar = 0;
