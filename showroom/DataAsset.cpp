#include "showroom/DataAsset.h"

#include "platform/core/SharedState.h"
#include "profile/StaticVar.h"

engine::Ref<DataAsset> DataAsset::instance;

namespace {
const engine::SharedState shared([] { DataAsset::instance = nullptr; });
}  // namespace

void DataAsset::OnCreate() {
    instance = this;
    StaticVar::moreWheels = moreWheels;
}
