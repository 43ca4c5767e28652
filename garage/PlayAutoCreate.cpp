#include "garage/PlayAutoCreate.h"

#include "platform/core/Objects.h"
#include "showroom/DataAsset.h"

void PlayAutoCreate::Start() {
    auto catalogue = engine::SceneObject::FindWithTag("Data")->GetComponent<DataAsset>();
    auto car = engine::Instantiate(catalogue->Auto, engine::Vec3::zero, engine::kIdentityRotation);
    car->SetActive(true);
    GameControler->SetActive(true);
}
