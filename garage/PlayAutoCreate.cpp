/*
 * Places a copy of the catalogue's Auto at the origin and activates it explicitly, because the
 * garage stored that object inactive.
 */
#include "garage/PlayAutoCreate.h"

#include "garage/DataAsset.h"
#include "platform/core/Objects.h"

void PlayAutoCreate::Start() {
    auto catalogue = engine::SceneObject::FindWithTag("Data")->GetComponent<DataAsset>();
    auto car = engine::Instantiate(catalogue->Auto, engine::Vec3::zero, engine::kIdentityRotation);
    car->SetActive(true);
    GameControler->SetActive(true);
}
