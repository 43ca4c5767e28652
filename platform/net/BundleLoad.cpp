#include "platform/net/BundleLoad.h"

#include "platform/core/BackgroundThreads.h"

namespace engine {

BundleLoad::BundleLoad(Fetch fetch, BundleChecks checks) : state_(std::make_shared<State>()) {
    worker_ = std::thread([state = state_, fetch = std::move(fetch), checks = std::move(checks)] {
        Run(*state, fetch, checks);
        state->ready.store(true, std::memory_order_release);
    });
}

BundleLoad::~BundleLoad() {
    if (ready())
        worker_.join();
    else
        BackgroundThreads::Adopt(std::move(worker_));
}

void BundleLoad::Run(State& state, const Fetch& fetch, const BundleChecks& checks) {
    BundleFailure failure;
    const std::optional<std::vector<uint8_t>> bytes = fetch(failure);
    if (!bytes) {
        state.failure = std::move(failure);
        return;
    }
    auto bundle = AssetBundle::LoadFromMemory(*bytes, &failure);
    if (!bundle) {
        state.failure = std::move(failure);
        return;
    }
    for (const std::string& name : checks.templates)
        if (!bundle->HasTemplate(name)) {
            state.failure = {BundleError::MissingTemplate, "it has no template \"" + name + "\""};
            return;
        }
    for (const std::string& name : checks.materials)
        if (!bundle->HasMaterial(name)) {
            state.failure = {BundleError::MissingMaterial, "it has no material \"" + name + "\""};
            return;
        }
    if (checks.keep) state.keepError = checks.keep(*bytes);
    state.bundle = std::move(bundle);
}

}  // namespace engine
