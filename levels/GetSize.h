#pragma once
// A diagnostic: writes the size of its object's collider to the log before the first frame
// and every frame, as "(x.xx, y.yy, z.zz)".
#include "platform/core/Behaviour.h"

class GetSize : public engine::Behaviour {
public:
    void Start() override { Report(); }
    void Update() override { Report(); }

private:
    void Report() const;
};
