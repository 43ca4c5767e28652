#pragma once
// What every look change does to a car's materials: reach a material of a designer table,
// put one into a slot of a renderer's material list, and paint the body with its stored
// colour.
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

// The colour property of a car's body paint that holds the car's factory colour, set by the
// catalogue when it makes the material.
inline constexpr const char* kFactoryColor = "_FactoryColor";

// Paints the body with the stored colour. A stored colour of pure black is what a first
// start holds for every car, so a paint that knows its factory colour shows that instead;
// the profile is not touched, and any colour bought shows as bought.
inline void PaintBody(engine::Material& paint, float r, float g, float b) {
    const bool firstStart = r == 0 && g == 0 && b == 0;
    if (firstStart && paint.HasProperty(kFactoryColor))
        paint.SetColor(paint.GetColor(kFactoryColor));
    else
        paint.SetColor({r, g, b, 1});
}
