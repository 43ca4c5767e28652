#pragma once
// The two things every look change does to a car's materials: reach a material of a
// designer table, and put one into a slot of a renderer's material list.
#include <memory>
#include <string>
#include <utility>

#include "platform/core/Ref.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/Renderer.h"

// The material itself; an empty entry of a table is a missing reference, which the frame
// loop logs like any other, instead of a crash.
inline engine::Material& Need(const std::shared_ptr<engine::Material>& material) {
    if (!material) throw engine::MissingReference("missing material");
    return *material;
}

// Replaces slot `slot` of the renderer's material list (a slot the list does not have is an
// error, thrown before anything changes).
inline void PutMaterial(engine::Renderer& renderer, int slot,
                        std::shared_ptr<engine::Material> material) {
    auto materials = renderer.sharedMaterials;
    materials.at(static_cast<size_t>(slot)) = std::move(material);
    renderer.sharedMaterials = std::move(materials);
}
