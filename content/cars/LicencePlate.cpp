/*
 * Assembles a plate from the mesh shared by its side, a renderer and a trigger box fitted to the
 * mesh's bounds, and returns handles to the parts for the caller to wire up.
 */
#include "content/cars/LicencePlate.h"

#include "content/cars/PlateLayout.h"
#include "content/text/PlateGlyphs.h"
#include "platform/graphics/MeshFilter.h"

namespace content {

PlateParts BuildLicencePlate(PlateSide side, engine::Transform* parent) {
    PlateParts plate;
    plate.object = engine::CreateObject("Plate", parent);
    const auto& mesh = SharedPlateMesh(side);
    plate.object->AddComponent<engine::MeshFilter>()->sharedMesh = mesh;

    const auto& znaki = PlateGlyphs::Shared().Znaki();
    plate.renderer = plate.object->AddComponent<engine::MeshRenderer>();
    // Fills all slots with the blank first; the next line then replaces the face slot.
    plate.renderer->sharedMaterials.assign(plate::kSlotCount, znaki[kBlankZnak]);
    plate.renderer->sharedMaterials[plate::kFaceSlot] = znaki[kPlateFaceZnak];

    plate.trigger = plate.object->AddComponent<engine::BoxCollider>();
    plate.trigger->isTrigger = true;
    const engine::Vector3 size = mesh->bounds().size();
    plate.trigger->center = mesh->bounds().center;
    plate.trigger->size = {size.x, size.y, kPlateTriggerDepth};
    return plate;
}

}  // namespace content
