#pragma once
// A marker component of the tuning workshop's scene data; it holds nothing and does
// nothing.
#include "platform/core/Behaviour.h"

class AssetDataForTuning : public engine::Behaviour {};
