#pragma once
// A view that a part of the UI needs: while the object this sits on is on screen, `view`
// draws the scene and the main camera's object is switched off; once the object leaves the
// screen (it, or a panel above it, is hidden), the main camera comes back. The garage's list
// of window flags shows the car from behind this way, where its rear window is.
#include "platform/core/Behaviour.h"
#include "platform/graphics/Camera.h"

namespace content {

class CameraWhileShown : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> view;
    engine::Ref<engine::Camera> main;

    void OnActivate() override;
    void OnDeactivate() override;
};

}  // namespace content
