#include "shell/TInit.h"

#include "platform/core/Log.h"
#include "platform/core/Objects.h"
#include "platform/core/SharedState.h"
#include "platform/storage/Prefs.h"

engine::Ref<TInit> TInit::Instance;

namespace {
const engine::SharedState shared([] { TInit::Instance = nullptr; });
}  // namespace

void TInit::OnCreate() {
    if (Instance && Instance.get() != this) {
        engine::Destroy(engine::Ref<engine::SceneObject>(sceneObject()));
        return;
    }
    Instance = this;
    engine::KeepAcrossLoads(engine::Ref<engine::SceneObject>(sceneObject()));
}

bool TInit::Consented() {
    // No answer yet counts as no: nothing is sent before the player agrees.
    return engine::Prefs::GetInt(kConsentKey, 0) == 1;
}

void TInit::InitAttribution() {
    // A later copy on its way out starts nothing.
    if (Instance.get() != this) return;
    auto& client = attributionClient.get();
    client = engine::AttributionClient::ForKey(attributionKey);
    client->SetAppStore(engine::AppStore::GooglePlay);
    client->SetOptIn(Consented());
    client->Connect();
    engine::Log(std::string(engine::AttributionClient::kName) + " initialized successfully");
}

void TInit::OnApplicationPause(bool paused) {
    auto& client = attributionClient.get();
    if (paused || !client) return;
    client->Connect();
    engine::Log(std::string(engine::AttributionClient::kName) + " reconnect on resume");
}

void TInit::Update() {
    auto& client = attributionClient.get();
    if (!client || client->optedIn() == Consented()) return;
    client->SetOptIn(Consented());
    // Consent given later starts the sessions from here.
    if (client->optedIn()) client->Connect();
}
