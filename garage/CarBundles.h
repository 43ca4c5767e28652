#pragma once
// Downloadable car bundles, as the garage sees them: ask for a car by its bundle's address
// and template name, co_await the request, then take the car template (and, when asked
// for, one material) from it. How a bundle is fetched, cached and read is the loader's
// business. Every new engine starts with the build's own loader, on the engine's bundles
// (platform/net: cached by URL and version, else downloaded); tests may set their own, and
// without any each request fails at once, saying so.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/Material.h"

// One bundle download in flight. Once isDone(), either carTemplate is set (with material,
// when one was asked for) and the bundle itself has been released, keeping what was loaded
// from it, or error says why nothing came.
class CarBundleRequest : public engine::AsyncOperation {
public:
    engine::Ref<engine::SceneObject> carTemplate;
    std::shared_ptr<engine::Material> material;
    std::string error;
    bool done = false;

    bool isDone() override { return done; }
};

class CarBundles {
public:
    struct Order {
        std::string url;
        uint32_t version = 0;      // the cache version; there is no checksum
        std::string templateName;  // loaded as templateName + ".prefab"
        std::string materialName;  // empty: no material wanted
    };
    using Loader = std::function<std::shared_ptr<CarBundleRequest>(const Order&)>;

    static void SetLoader(Loader loader) { loader_ = std::move(loader); }
    static std::shared_ptr<CarBundleRequest> Request(const Order& order);

    // True when the finished request brought all that the order asked for; otherwise logs
    // why not, as one line, and tells it in *why.
    static bool Delivered(const Order& order, const CarBundleRequest& request,
                          std::string* why = nullptr);
    // Logs, as one line, that the order's bundle is refused for `why`.
    static void Refused(const Order& order, const std::string& why);

private:
    static Loader loader_;
};
