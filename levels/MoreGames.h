#pragma once
// A button that opens a web address in the system's browser.
#include <string>

#include "platform/core/Behaviour.h"

class MoreGames : public engine::Behaviour {
public:
    // Only web and store links are handed on; anything else is refused and logged.
    void URL_Open(const std::string& URL);
};
