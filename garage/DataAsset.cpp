#include "garage/DataAsset.h"

#include "profile/StaticVar.h"

engine::Ref<DataAsset> DataAsset::instance;

void DataAsset::OnCreate() {
    instance = this;
    StaticVar::moreWheels = moreWheels;
}
