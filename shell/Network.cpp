#include "shell/Network.h"

#include "platform/core/SceneObject.h"
#include "platform/device/Device.h"

void Network::FixedUpdate() {
    panelNetwork->SetActive(!engine::Device::IsInternetReachable());
}
