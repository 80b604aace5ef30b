/*
 * Keeps one live runtime object that advances pending ad loads in real time and puts banners and
 * overlays under itself. Ad units register through Track when a load begins, and Update ticks them
 * until they leave the Loading state; what a finished load triggers may come straight back here to
 * make a banner or track another load. The list holds weak references, so releasing an ad's last
 * handle ends its load without a report.
 */
#include "platform/adnetwork/AdNetworkRuntime.h"

#include "engine/core/Debug.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "platform/adnetwork/AdOverlay.h"
#include "platform/adnetwork/AdUnit.h"
#include "platform/adnetwork/RewardBasedVideoAd.h"

namespace adnetwork {

ENGINE_REGISTER_COMPONENT(AdNetworkRuntime)

void AdNetworkRuntime::Describe(engine::TypeBuilder<AdNetworkRuntime>& type) {
    type.Field("bannerTemplate", &AdNetworkRuntime::bannerTemplate)
        .Field("overlayTemplate", &AdNetworkRuntime::overlayTemplate)
        .Field("canvasPixelsPerPoint", &AdNetworkRuntime::canvasPixelsPerPoint);
}

namespace {
engine::Ref<AdNetworkRuntime>& Live() {
    return engine::Services::ValueOf<AdNetworkRuntime, engine::Ref<AdNetworkRuntime>>();
}
}

AdNetworkRuntime& AdNetworkRuntime::Get() {
    if (AdNetworkRuntime* live = Live().get()) return *live;
    engine::GameObject* root = nullptr;
    if (auto tmpl = engine::Resources::Load<engine::Template>("templates/ui/AdNetwork"); tmpl && tmpl->root) {
        root = engine::Instantiate(*tmpl->root);
    } else {
        engine::Debug::LogError(
            "Ad network: template \"templates/ui/AdNetwork\" is missing; ads load but never draw");
    }
    // A bare object has null template fields, so MakeBanner then returns null and ShowOverlay
    // reports a close at once, while loads still finish as usual.
    if (!root) root = engine::GameObject::Create("AdNetwork");
    root->DontDestroyOnLoad();
    AdNetworkRuntime* runtime = root->GetComponent<AdNetworkRuntime>();
    if (!runtime) runtime = root->AddComponent<AdNetworkRuntime>();
    Live() = runtime;
    return *runtime;
}

void AdNetworkRuntime::Awake() {
    // The network is not the game: its loads and its full-screen ads go on while an ad holds
    // the game (they stop with it while the app is in the background).
    gameObject()->SetRunsWhileSuspended(true);
}

void AdNetworkRuntime::Update() {
    // Loads started by a notification are ticked from the next frame on.
    const std::vector<std::weak_ptr<AdUnit>> units = units_;
    // The walk uses the copy because Tick can run listeners that call Track, and growing units_
    // during the loop would invalidate its iterators.
    for (const auto& weak : units)
        if (auto unit = weak.lock()) unit->Tick(engine::Time::realDeltaTime());
    // The state is read after the ticks: a unit that began a new load from its own notification is
    // Loading again and stays listed, while finished and released ones drop out.
    std::erase_if(units_, [](const std::weak_ptr<AdUnit>& weak) {
        auto unit = weak.lock();
        return !unit || unit->state() != AdUnit::State::Loading;
    });
}

// A load restarted while its unit is still listed must not add it twice: two ticks a frame would
// end a 1 second load after about half a second.
void AdNetworkRuntime::Track(std::weak_ptr<AdUnit> unit) {
    auto locked = unit.lock();
    for (const auto& known : units_)
        if (known.lock() == locked) return;
    units_.push_back(std::move(unit));
}

RewardBasedVideoAd& AdNetworkRuntime::rewardBasedVideo() {
    // Shared ownership is needed here, since loads and overlays reach the video through
    // weak_from_this. Listeners stay on this one object from load to load.
    if (!rewarded_) rewarded_ = std::make_shared<RewardBasedVideoAd>();
    return *rewarded_;
}

engine::GameObject* AdNetworkRuntime::MakeBanner(AdSize size, AdPosition position) {
    if (!bannerTemplate.get()) return nullptr;
    engine::GameObject* strip = engine::Instantiate(*bannerTemplate, gameObject());
    strip->transform().hasRect = true;
    engine::RectData& rect = strip->transform().rect;
    // Anchor and pivot share this edge, 0 for the bottom and 1 for the top, so the strip lies
    // flush against it and extends inwards.
    const float edge = position == AdPosition::Bottom ? 0.0f : 1.0f;
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, edge};
    rect.anchoredPosition = {0.0f, 0.0f};
    // Points become canvas pixels: a 320 by 50 banner at 2 pixels per point is 640 by 100.
    rect.sizeDelta = {size.width * canvasPixelsPerPoint, size.height * canvasPixelsPerPoint};
    return strip;
}

// An empty onClosed is allowed. Without a template the reported time is 0, so a rewarded video
// earns nothing unless rewardSeconds is 0 as well.
void AdNetworkRuntime::ShowOverlay(OverlayKind kind, OverlayClosed onClosed) {
    if (!overlayTemplate.get()) {
        // Nothing can be drawn: the ad counts as closed at once.
        if (onClosed) onClosed(0.0f);
        return;
    }
    engine::GameObject* object = engine::Instantiate(*overlayTemplate, gameObject());
    if (AdOverlay* overlay = object->GetComponent<AdOverlay>()) overlay->Open(kind, std::move(onClosed));
}

}  // namespace adnetwork
