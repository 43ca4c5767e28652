#include "content/props/CameraWhileShown.h"

#include "platform/core/SceneObject.h"

namespace content {

void CameraWhileShown::OnActivate() {
    main->sceneObject().SetActive(false);
    view->SetEnabled(true);
}

void CameraWhileShown::OnDeactivate() {
    // The scene may be going: what is already gone needs no switching back.
    if (engine::Camera* v = view.get()) v->SetEnabled(false);
    if (engine::Camera* m = main.get()) m->sceneObject().SetActive(true);
}

}  // namespace content
