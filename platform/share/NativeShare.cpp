/*
 * Supplies the default share text and a single shared component on top of the Android share
 * routes. The text is settled once: a value already held in the shared slot wins, then the text
 * set in the scene, then one built from the package id and language. Start links both outcome
 * callbacks to OnShared, so listeners hear that a share ended but not how.
 */
#include "platform/share/NativeShare.h"

#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "platform/share/ShareSettings.h"

ENGINE_REGISTER_COMPONENT(NativeShare)

engine::Ref<NativeShare>& NativeShare::_instance() {
    return engine::Services::ValueOf<NativeShare, engine::Ref<NativeShare>>();
}

void NativeShare::Describe(engine::TypeBuilder<NativeShare>& type) {
    type.Inherit<NativeShareAndroid>()
        .Field("IOS_shareDefaultText", &NativeShare::IOS_shareDefaultText)
        .Op("ShareDefault", &NativeShare::ShareDefault)
        .Op("ShareText", &NativeShare::ShareTextByName);
}

NativeShare* NativeShare::Instance() {
    if (NativeShare* found = _instance().get()) return found;
    engine::World* world = engine::World::Current();
    NativeShare* share = world ? world->FindObjectOfType<NativeShare>() : nullptr;
    if (!share) share = engine::GameObject::Create("NativeShare")->AddComponent<NativeShare>();
    _instance() = engine::Ref<NativeShare>(share);
    return share;
}

// Uses the last dotted part of the package id: "com.example.game" gives the short link base
// followed by "game_ph". An id without a dot is used whole.
std::string NativeShare::BuildDefaultText(const std::string& packageId, bool simplifiedChinese) {
    const ShareSettings& settings = ShareSettings::Current();
    if (simplifiedChinese) return settings.appStoreChinaLink;
    const size_t dot = packageId.rfind('.');
    return settings.shortLinkBase + (dot == std::string::npos ? packageId : packageId.substr(dot + 1)) + "_ph";
}

// Computed when first needed rather than at scene start only, so that a share made right
// after Instance(), or with a text set in the scene, never goes out without it.
void NativeShare::EnsureDefaultText() {
    // Tests whether a value is present, not whether it has content, so an empty string stored here
    // also counts as set.
    if (default_sharetext()) return;
    if (IOS_shareDefaultText.empty()) {
        const bool simplified =
            engine::Application::systemLanguage() == engine::SystemLanguage::ChineseSimplified;
        IOS_shareDefaultText = BuildDefaultText(engine::Application::identifier(), simplified);
    }
    default_sharetext() = IOS_shareDefaultText;
}

void NativeShare::Start() {
    EnsureDefaultText();
    // Captures this component, and assigning it below replaces handlers set on the two callbacks
    // before Start.
    auto raise = [this](const std::string&) {
        if (OnShared) OnShared();
    };
    onShareSuccess = raise;
    onShareCancel = raise;
}

void NativeShare::ShareDefault() { _ShareDefault(); }

void NativeShare::ShareText(std::optional<std::string> text) { _ShareText(std::move(text)); }
