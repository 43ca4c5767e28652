#pragma once
#include "showroom/Showroom.h"
class WheelChange {};
