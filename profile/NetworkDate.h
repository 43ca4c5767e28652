#pragma once
// The date as a web server tells it, for the daily reward: asked once for the whole run, in
// the background, so no frame ever waits for the network. Later readings are the server's
// answer moved on by the engine's real-time clock (monotonic, so turning the device clock
// gives nothing). A request that fails leaves no date; the next Ask tries again.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

class NetworkDate {
public:
    // Starts asking `url` for its "Date" header, unless a date is in or a request is on its
    // way. `limit` bounds the whole request; after it there is no date from this one.
    static void Ask(const std::string& url, std::chrono::milliseconds limit);
    // Whether a request is on its way; moves it on first. Every frame moves it on as well,
    // so the answer is timed when it comes, whoever waits for it.
    static bool Waiting();
    // Seconds since 1970-01-01 00:00:00 GMT now, or nullopt while no server has answered
    // with a readable date.
    static std::optional<int64_t> Now();
};
