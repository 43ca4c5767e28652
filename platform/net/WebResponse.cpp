/*
 * Looks up a header in the order received; lengths must match before strncasecmp, since a
 * string_view need not end in a null.
 */
#include "platform/net/WebResponse.h"

#include <strings.h>

namespace engine {

std::optional<std::string> WebResponse::GetResponseHeader(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0)
            return value;
    }
    return std::nullopt;
}

}  // namespace engine
