#include "garage/CarBundles.h"

#include "platform/core/Log.h"
#include "platform/core/SharedState.h"
#include "platform/net/AssetBundleDownload.h"

CarBundles::Loader CarBundles::loader_;

namespace {

// A car order fetched through the engine's bundles: from the cache when it holds the
// bundle of that URL and version, else downloaded. Once done, the template and the
// material are taken and the bundle is released, keeping them.
class EngineCarBundleRequest : public CarBundleRequest {
public:
    explicit EngineCarBundleRequest(const CarBundles::Order& order) {
        engine::BundleDownloadOptions options;
        options.templates = {order.templateName + ".prefab"};
        if (!order.materialName.empty()) options.materials = {order.materialName};
        download_ = engine::AssetBundleDownload::Start(order.url, order.version, options);
        templateName_ = options.templates.front();
        materialName_ = order.materialName;
    }

    bool isDone() override {
        if (!done && download_->isDone()) Finish();
        return done;
    }
    float progress() override { return done ? 1.0f : download_->progress(); }

private:
    void Finish() {
        done = true;
        if (!download_->succeeded()) {
            error = download_->failure().reason;
            return;
        }
        const std::shared_ptr<engine::AssetBundle>& bundle = download_->bundle();
        carTemplate = bundle->LoadTemplate(templateName_);
        if (!materialName_.empty()) material = bundle->LoadMaterial(materialName_);
        bundle->Unload(false);
        download_.reset();
    }

    std::shared_ptr<engine::AssetBundleDownload> download_;
    std::string templateName_, materialName_;
};

// Every engine starts with the build's own loader: the engine's bundles.
const engine::SharedState shared([] {
    CarBundles::SetLoader([](const CarBundles::Order& order) -> std::shared_ptr<CarBundleRequest> {
        return std::make_shared<EngineCarBundleRequest>(order);
    });
});

}  // namespace

std::shared_ptr<CarBundleRequest> CarBundles::Request(const Order& order) {
    if (loader_) return loader_(order);
    // No bundle loader: the request fails at once and nothing is downloaded.
    auto failed = std::make_shared<CarBundleRequest>();
    failed->error = "car bundles cannot be downloaded in this build";
    failed->done = true;
    return failed;
}

bool CarBundles::Delivered(const Order& order, const CarBundleRequest& request, std::string* why) {
    std::string missing;
    if (!request.error.empty())
        missing = request.error;
    else if (!request.carTemplate)
        missing = "no template " + order.templateName + ".prefab";
    else if (!order.materialName.empty() && !request.material)
        missing = "no material " + order.materialName;
    if (missing.empty()) return true;
    Refused(order, missing);
    if (why) *why = missing;
    return false;
}

void CarBundles::Refused(const Order& order, const std::string& why) {
    engine::Log("Car bundle " + order.url + " could not be loaded: " + why);
}
