#include "showroom/StoredLook.h"

#include <string>

#include "platform/core/Log.h"

std::optional<size_t> StoredLook::Entry(int stored, size_t count, int none, std::string_view what,
                                        int car) {
    if (stored == none) return std::nullopt;
    if (stored >= 0 && static_cast<size_t>(stored) < count) return static_cast<size_t>(stored);
    engine::Log("Car " + std::to_string(car) + ": stored " + std::string(what) + " " +
                std::to_string(stored) + " is not one of the " + std::to_string(count) +
                "; showing none");
    return std::nullopt;
}
