#pragma once
// Buttons that open a web page, or the game's own page in the app store, in the system's
// link handler.
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"

class URL : public engine::Behaviour {
public:
    // The store's web host: --store-host on the command line (SetStoreHost), else
    // $CRUMPLE_STORE_HOST, else "play.google.com". A value that is not a plain host name
    // (letters, digits, '-' and '.', an optional ":port") is ignored with a log line, so a
    // setting cannot change the path or the query of the address.
    static std::string StoreHost();
    static void SetStoreHost(std::string host);
    // The game's store page: https://<host>/store/apps/details?id=<application identifier>.
    static std::string StorePage();

    // Only web and store links are handed on; anything else is refused and logged.
    void URL_Open(const std::string& address);
    void APP_Page_Open();
};
