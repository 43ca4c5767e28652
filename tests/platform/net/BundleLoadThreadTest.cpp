// A bundle read on a worker: the main thread only polls, takes what the worker made once it
// is ready, and may drop the load at any time without waiting for it.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "BundleTestSupport.h"
#include "platform/net/BundleLoad.h"
#include "platform/testing/TestWorld.h"

namespace {

using engine::BundleError;
using engine::BundleLoad;

const std::vector<uint8_t>& CarBytes() {
    static const std::vector<uint8_t> bytes = [] {
        engine::TestWorld world;  // the car is put together from scene objects
        return bundletest::WriteCar(bundletest::MakeCar());
    }();
    return bytes;
}

BundleLoad::Fetch Bytes(std::vector<uint8_t> bytes) {
    return [bytes](engine::BundleFailure&) { return std::optional(bytes); };
}

void AwaitReady(const BundleLoad& load) {
    while (!load.ready())
        std::this_thread::yield();
}

// What the worker makes: a bundle whose checks pass, kept once; else the first failure, and
// nothing kept.
TEST(BundleLoadThreads, TheWorkerReadsChecksAndKeepsOnlyAGoodBundle) {
    struct Case {
        const char* what;
        BundleLoad::Fetch fetch;
        std::vector<std::string> templates, materials;
        BundleError kind;
    };
    const Case cases[] = {
        {"a good car", Bytes(CarBytes()), {"Car.prefab"}, {"ColorAuto"}, BundleError::None},
        {"no such template", Bytes(CarBytes()), {"Van.prefab"}, {}, BundleError::MissingTemplate},
        {"no such material", Bytes(CarBytes()), {}, {"Chrome"}, BundleError::MissingMaterial},
        {"no bundle", Bytes({1, 2, 3}), {}, {}, BundleError::NotGltf},
        {"nothing fetched",
         [](engine::BundleFailure& f) {
             f = {BundleError::Damaged, "it cannot be read"};
             return std::optional<std::vector<uint8_t>>();
         },
         {},
         {},
         BundleError::Damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::atomic<int> kept{0};
        std::atomic<size_t> keptBytes{0};
        engine::BundleChecks checks{c.templates, c.materials, [&](std::span<const uint8_t> bytes) {
                                        ++kept;
                                        keptBytes = bytes.size();
                                        return std::optional<std::string>("disk full");
                                    }};
        BundleLoad load(c.fetch, checks);
        AwaitReady(load);
        EXPECT_EQ(load.failure().kind, c.kind) << load.failure().reason;
        const bool good = c.kind == BundleError::None;
        EXPECT_EQ(bool(load.bundle()), good);
        EXPECT_EQ(kept.load(), good ? 1 : 0);
        if (good) {
            EXPECT_EQ(keptBytes.load(), CarBytes().size());
            EXPECT_EQ(load.keepError(), "disk full");
            EXPECT_TRUE(load.bundle()->HasTemplate("Car.prefab"));
        }
    }
}

// Dropped while the worker is still fetching: the drop does not wait, and the worker skips
// the rest of it (no reading, no keeping) and lets go of what the load held.
TEST(BundleLoadThreads, ALoadDroppedMidwayIsLetGoWithoutWaiting) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> started{false}, kept{false};
    auto held = std::make_shared<int>(0);  // what the load holds
    const std::weak_ptr<int> heldByLoad = held;
    const std::vector<uint8_t> car = CarBytes();
    auto load = std::make_unique<BundleLoad>(
        [&started, released, car, held = std::move(held)](engine::BundleFailure&) {
            started = true;
            released.wait();
            return std::optional(car);
        },
        engine::BundleChecks{{"Car.prefab"}, {}, [&kept](std::span<const uint8_t>) {
                                 kept = true;
                                 return std::optional<std::string>();
                             }});
    while (!started)
        std::this_thread::yield();
    load.reset();  // the worker is blocked: this must not wait for it
    release.set_value();
    while (!heldByLoad.expired())
        std::this_thread::yield();
    EXPECT_FALSE(kept);

    // The worker goes on with the next load.
    BundleLoad next(Bytes(CarBytes()), {{"Car.prefab"}, {}, {}});
    AwaitReady(next);
    EXPECT_TRUE(next.bundle());
}

}  // namespace
