// Reaches the wheel panel itself instead of through the showroom.
#include "showroom/Showroom.h"
#include "tuning/WheelChange.h"
