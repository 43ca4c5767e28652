#pragma once
// A chooser opened from the garage's choice of drive: a hidden modal on the garage's canvas
// with its title and Back (to the choice) at its foot, and the button on the choice that
// opens it in its place. Its own controls go on the modal returned.
#include <string>

#include "content/ui/Place.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace content {

engine::Ref<engine::SceneObject> MakeDriveChoiceModal(
    engine::Transform& canvas, const engine::Ref<engine::SceneObject>& levels,
    const std::string& name, engine::Vector2 window, const ui::Place& place,
    const std::string& caption);

}  // namespace content
