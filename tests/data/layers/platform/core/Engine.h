#pragma once
#include "garage/SelectCar.h"
