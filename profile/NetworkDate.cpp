#include "profile/NetworkDate.h"

#include <cmath>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/SharedState.h"
#include "platform/core/Time.h"
#include "platform/net/WebRequest.h"
#include "profile/HttpDate.h"

namespace {

struct State {
    std::shared_ptr<engine::WebRequestOperation> request;  // on its way
    std::optional<int64_t> answer;                         // the server's date, when it came
    double answeredAt = 0;                                 // the real time it came at
    engine::Engine* polling = nullptr;                     // the engine that moves it on
};
State state;

const engine::SharedState shared([] { state = State{}; });

// Takes the answer once the request is done.
void Poll() {
    if (!state.request || !state.request->isDone()) return;
    const engine::WebResponse response = state.request->response();
    state.request.reset();
    if (response.isNetworkError() || response.isHttpError()) return;
    const auto header = response.GetResponseHeader("Date");
    if (!header) return;
    if (const auto seconds = HttpDate::Parse(*header)) {
        state.answer = *seconds;
        state.answeredAt = engine::Time::realtimeSinceStartup();
    }
}

}  // namespace

void NetworkDate::Ask(const std::string& url, std::chrono::milliseconds limit) {
    if (state.answer || state.request) return;
    state.request = engine::WebRequest::Get(url).SetTimeout(limit).SendAsync();
    if (engine::Engine* engine = engine::Engine::currentOrNull();
        engine && state.polling != engine) {
        engine->Attach(engine::Phase::Input, "NetworkDate", Poll);
        state.polling = engine;
    }
    Poll();
}

bool NetworkDate::Waiting() {
    Poll();
    return state.request != nullptr;
}

std::optional<int64_t> NetworkDate::Now() {
    if (!state.answer) return std::nullopt;
    const double since = engine::Time::realtimeSinceStartup() - state.answeredAt;
    return *state.answer + static_cast<int64_t>(std::floor(since));
}
