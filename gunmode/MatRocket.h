#pragma once
// On each armed car template: the renderers of its two rocket pods, which the gun level
// paints in the colours of the fitted rocket kind.
#include "platform/core/Behaviour.h"
#include "platform/graphics/Renderer.h"

class MatRocket : public engine::Behaviour {
public:
    engine::Ref<engine::MeshRenderer> matMesh1;
    engine::Ref<engine::MeshRenderer> matMesh2;
};
