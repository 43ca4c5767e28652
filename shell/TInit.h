#pragma once
// Keeps the game's one install-attribution client for the whole run: starts it with the
// store and the player's consent, and connects it again whenever the game comes back to
// the foreground. The first scene's copy stays across scene loads; later copies go.
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Fresh.h"
#include "platform/net/AttributionClient.h"

class TInit : public engine::Behaviour {
public:
    static engine::Ref<TInit> Instance;
    // The preference the settings menu shows: 1 when the player agreed to attribution, 0
    // (the default) when not.
    static constexpr std::string_view kConsentKey = "AnalyticsConsent";

    std::string attributionKey;  // the application key of the attribution service

    TInit() { Invokable("InitAttribution", &TInit::InitAttribution); }

    void OnCreate() override;
    // Bound in the scene: obtains the client, sets the store, applies the consent, connects.
    void InitAttribution();
    void OnApplicationPause(bool paused) override;
    // Follows the consent preference while the game runs, so a withdrawal in the settings
    // stops sending at once.
    void Update() override;

    // The client once InitAttribution has run, else null.
    const std::shared_ptr<engine::AttributionClient>& client() const {
        return attributionClient.get();
    }
    static bool Consented();

private:
    engine::Fresh<std::shared_ptr<engine::AttributionClient>> attributionClient;
};
