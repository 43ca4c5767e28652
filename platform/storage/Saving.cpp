#include "platform/storage/Saving.h"

#include <mutex>

#include "platform/core/SharedState.h"
#include "platform/storage/AtomicFile.h"

namespace engine {
namespace {

std::mutex mutex;
std::optional<std::string> refusal;  // set for the process, by whoever starts the game
std::optional<std::string> failure;  // of this run: the last write that failed

const SharedState shared([] {
    std::lock_guard lock(mutex);
    failure.reset();
});

}  // namespace

void Saving::Refuse(std::optional<std::string> why) {
    std::lock_guard lock(mutex);
    refusal = std::move(why);
}

bool Saving::Write(const std::filesystem::path& path, std::span<const uint8_t> data,
                   std::string* error) {
    {
        std::lock_guard lock(mutex);
        if (refusal) {
            if (error) *error = *refusal;
            return false;
        }
    }
    std::string why;
    const bool written = WriteFileAtomic(path, data, &why);
    std::lock_guard lock(mutex);
    if (written) {
        failure.reset();
    } else {
        failure = why;
        if (error) *error = std::move(why);
    }
    return written;
}

bool Saving::Write(const std::filesystem::path& path, std::string_view data, std::string* error) {
    return Write(path, std::span(reinterpret_cast<const uint8_t*>(data.data()), data.size()),
                 error);
}

std::optional<std::string> Saving::Problem() {
    std::lock_guard lock(mutex);
    return refusal ? refusal : failure;
}

void Saving::Report(std::string why) {
    std::lock_guard lock(mutex);
    failure = std::move(why);
}

}  // namespace engine
