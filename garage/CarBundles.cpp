#include "garage/CarBundles.h"

#include "platform/core/Log.h"
#include "platform/core/SharedState.h"

CarBundles::Loader CarBundles::loader_;

namespace {
// Every engine starts with the build's own loader: none yet.
const engine::SharedState shared([] { CarBundles::SetLoader(nullptr); });
}  // namespace

std::shared_ptr<CarBundleRequest> CarBundles::Request(const Order& order) {
    if (loader_) return loader_(order);
    // No bundle loader in this build: the request fails at once and nothing is downloaded.
    auto failed = std::make_shared<CarBundleRequest>();
    failed->error = "car bundles cannot be downloaded in this build";
    failed->done = true;
    return failed;
}

bool CarBundles::Delivered(const Order& order, const CarBundleRequest& request) {
    std::string missing;
    if (!request.error.empty())
        missing = request.error;
    else if (!request.carTemplate)
        missing = "no template " + order.templateName + ".prefab";
    else if (!order.materialName.empty() && !request.material)
        missing = "no material " + order.materialName;
    if (missing.empty()) return true;
    engine::Log("Car bundle " + order.url + " could not be loaded: " + missing);
    return false;
}
