#pragma once
// A marker component that scenes place on objects; it holds nothing and does nothing.
#include "platform/core/Behaviour.h"

class BAS_Var : public engine::Behaviour {};
