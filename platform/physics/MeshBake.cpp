/*
 * Bakes at once on the main thread, or on a worker that pushes a request, polls until it is
 * served, builds the shape from the copied data and pushes the result back. The request's atomic
 * state decides between served and given up.
 */
#include "platform/physics/MeshBake.h"

#include <chrono>

#include "platform/physics/MeshBakery.h"

namespace engine {

namespace {
constexpr auto kMainThreadWait = std::chrono::seconds(2);
constexpr auto kPoll = std::chrono::milliseconds(1);
}  // namespace

bool MeshBake::Run(const std::function<bool()>& cancelled) const {
    if (!channel_) return false;
    BakeChannel& channel = *channel_;
    auto called = [&] { return cancelled && cancelled(); };
    if (std::this_thread::get_id() == channel.mainThread)
        return channel.bakery && !called() && channel.bakery->BakeNow(id_, convex_);

    if (channel.closed.load(std::memory_order_acquire)) return false;
    auto request = std::make_shared<BakeRequest>();
    request->id = id_;
    channel.requests.Push(request);
    const auto deadline = std::chrono::steady_clock::now() + kMainThreadWait;
    while (request->state.load(std::memory_order_acquire) != BakeRequest::kServed) {
        if (called() || channel.closed.load(std::memory_order_acquire) ||
            std::chrono::steady_clock::now() >= deadline) {
            int waiting = BakeRequest::kWaiting;
            // Just one side can move the state out of kWaiting. If the main thread got there
            // first, this exchange fails and the loop ends with the request served.
            if (request->state.compare_exchange_strong(waiting, BakeRequest::kGivenUp,
                                                       std::memory_order_acq_rel))
                return false;
            continue;  // served meanwhile
        }
        std::this_thread::sleep_for(kPoll);
    }
    // Reading kServed with acquire makes the main thread's earlier write of data visible here.
    std::shared_ptr<MeshData> data = std::move(request->data);
    if (!data || called()) return false;
    auto baked = BakedMesh::Build(std::move(*data), convex_);
    baked->byBake = true;
    channel.results.Push(std::move(baked));
    return true;
}

}  // namespace engine
