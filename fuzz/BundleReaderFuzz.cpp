// libFuzzer target for the car bundle reader, images included: any bytes either give a
// bundle whose every template can be made, or are refused with a reason of one line, without a
// crash, a leak or undefined behaviour. `make fuzz` builds and runs it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/net/AssetBundle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Engine world(std::make_shared<engine::ManualClock>());
    engine::BundleFailure failure;
    const auto bundle =
        engine::AssetBundle::LoadFromMemory(std::span<const uint8_t>(data, size), &failure);
    if (!bundle) {
        // A refusal always says why, on one line.
        if (failure.reason.empty() || failure.reason.find('\n') != std::string::npos)
            __builtin_trap();
        return 0;
    }
    for (const std::string& name : bundle->templateNames())
        if (!bundle->LoadTemplate(name))
            __builtin_trap();  // a bundle that loads has no failures left
    bundle->Unload(true);
    return 0;
}
