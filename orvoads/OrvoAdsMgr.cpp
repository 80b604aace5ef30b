/*
 * Runs the ads from start-up to showing. Init makes the view, then has the three item lists
 * filled, either after installing the packaged folder or straight from the installed one. From
 * then on the Show calls only set flags; the view's frame event reaches OnUpdate, which has a
 * random item loaded into the view for each flag and raises the opened event. Closings and rewards
 * come back through the handlers CreateView attached. Insert and reward ads share one full screen,
 * and the view's isReward tells which kind it holds.
 */
#include "orvoads/OrvoAdsMgr.h"

#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Services.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Texture.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "orvoads/OrvoAdsCatalogue.h"
#include "orvoads/OrvoAdsUI.h"
#include "orvoads/OrvoAdsUnpacker.h"
#include "orvoads/ResLoader.h"

using engine::Application;
using engine::RuntimePlatform;

namespace {

constexpr const char* kUseVersionKey = "OrvoAdsUseVer";

// The path operator drops the folder when subPath is absolute, so callers must pass a relative
// one.
std::string Join(const std::string& folder, const std::string& subPath) {
    return (std::filesystem::path(folder) / subPath).string();
}

}  // namespace

OrvoAdsMgr::OrvoAdsMgr() = default;
OrvoAdsMgr::~OrvoAdsMgr() = default;

OrvoAdsMgr& OrvoAdsMgr::Instance() { return engine::Services::Current().Get<OrvoAdsMgr>(); }

OrvoAdsUI* OrvoAdsMgr::view() const { return orvoAdsUI.get(); }

void OrvoAdsMgr::Init(const std::string& adsId) {
    if (inited) return;
    _adsId = adsId;
    // A view left from an earlier attempt that threw is used again, not made twice.
    if (!orvoAdsUI) CreateView();
    if (NeedReUPack())
        UnPackAppAsset();
    else
        ReadData();
    // Reached only when nothing threw. An absent or failed installation still counts as started:
    // no items were read, so requests come to nothing during this run.
    inited = true;
}

void OrvoAdsMgr::CreateView() {
    const auto tmpl = engine::Resources::Load<engine::Template>(ORVO_ADS_DIR_NAME);
    OrvoAdsUI* original = tmpl && tmpl->root ? tmpl->root->GetComponent<OrvoAdsUI>() : nullptr;
    if (!original) {
        engine::Debug::LogError(
            "OrvoAds: no view template \"OrvoAds\" with an OrvoAdsUI at its root; no ad can show");
        return;
    }
    OrvoAdsUI* ui = engine::Instantiate(*original);
    orvoAdsUI = ui;
    if (!ui) return;
    // The handlers hold a bare `this`, so the manager must live as long as the view can call them.
    ui->OnReward.Set([this] { OnReward(); });
    ui->OnIconClose.Add([this] { OnIconAdClosed.Raise(this); });
    ui->OnInsertClose.Add([this] { OnInsertAdClosed.Raise(this); });
    ui->OnRewardClose.Add([this] { OnRewardAdClosed.Raise(this); });
    ui->OnUpdate.Add([this] { OnUpdate(); });
}

void OrvoAdsMgr::ShowIcon(OrvoAdsIconPosition position) {
    waitShowIcon = true;
    waitShowIconPos = position;
}

void OrvoAdsMgr::ShowInsert() { waitShowInsert = true; }

void OrvoAdsMgr::ShowReward() { waitShowReward = true; }

void OrvoAdsMgr::CloseIcon() {
    waitShowIcon = false;
    if (OrvoAdsUI* ui = orvoAdsUI.get()) ui->IconClose();
}

void OrvoAdsMgr::CloseInsert() {
    waitShowInsert = false;
    // The full screen is shared, so closing an insert ad must leave a reward ad alone; CloseReward
    // makes the opposite test.
    if (OrvoAdsUI* ui = orvoAdsUI.get(); ui && !ui->isReward) ui->FullScreenClose(false);
}

void OrvoAdsMgr::CloseReward() {
    waitShowReward = false;
    if (OrvoAdsUI* ui = orvoAdsUI.get(); ui && ui->isReward) ui->FullScreenClose(false);
}

// Each _Show call clears its flag first, whatever comes of it: a request that cannot be met is
// dropped, raises no event and is not tried again next frame. With insert and reward both pending,
// the reward is started second and isReward ends true.
void OrvoAdsMgr::OnUpdate() {
    if (waitShowIcon && _ShowIcon(waitShowIconPos)) OnIconAdOpened.Raise(this);
    if (waitShowInsert && _ShowInsert()) OnInsertAdOpened.Raise(this);
    if (waitShowReward && _ShowReward()) OnRewardOpened.Raise(this);
}

void OrvoAdsMgr::OnReward() { OnAdRewarded.Raise(this); }

void OrvoAdsMgr::OnIconClose() { OnIconAdClosed.Raise(this); }

const OrvoAdsItem* OrvoAdsMgr::Pick(const std::vector<OrvoAdsItem>& list) const {
    // An empty list has no index to draw. The pointer returned below reaches into the list, so it
    // must not be kept once the list can grow.
    if (list.empty()) return nullptr;
    return &list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

std::shared_ptr<engine::Texture2D> OrvoAdsMgr::LoadImage(const OrvoAdsItem& item) {
    auto handle = ResLoader::DownloadSync(item.sourceFilePath);
    auto texture = handle->texture();
    handle->Dispose();
    if (!texture)
        engine::Debug::LogError("OrvoAds: the image " + item.sourceFilePath + " does not decode; ad dropped");
    return texture;
}

bool OrvoAdsMgr::_ShowIcon(OrvoAdsIconPosition position) {
    waitShowIcon = false;
    OrvoAdsUI* ui = orvoAdsUI.get();
    const OrvoAdsItem* item = Pick(iconAdsItems);
    if (!item || !ui) return false;
    const auto show = static_cast<float>(item->showTime);
    const auto canClose = static_cast<float>(item->canCloseTime);
    if (item->type == OrvoAdsItem::AdsContentType::video) {
        ui->PlayIconVideo(item->sourceFilePath, show, canClose);
    } else {
        // The image is decoded before the view is touched, so a failure leaves whatever is showing
        // as it was.
        auto texture = LoadImage(*item);
        if (!texture) return false;
        ui->PlayIconImage(std::move(texture), show, canClose);
    }
    ui->SetIconPosition(position);
    // The link is copied into the handler, which runs on a later touch, when `item` may no longer
    // be valid.
    ui->OnIconGoto.Set([url = item->jumpUrl] { Application::OpenURL(url); });
    return true;
}

bool OrvoAdsMgr::ShowFullScreen(const std::vector<OrvoAdsItem>& list) {
    OrvoAdsUI* ui = orvoAdsUI.get();
    const OrvoAdsItem* item = Pick(list);
    if (!item || !ui) return false;
    const auto show = static_cast<float>(item->showTime);
    const auto canClose = static_cast<float>(item->canCloseTime);
    if (item->type == OrvoAdsItem::AdsContentType::video) {
        ui->PlayFullScreenVideo(item->sourceFilePath, show, canClose);
    } else {
        auto texture = LoadImage(*item);
        if (!texture) return false;
        ui->PlayFullScreenImage(std::move(texture), show, canClose);
    }
    ui->OnFullScreenGoto.Set([url = item->jumpUrl] { Application::OpenURL(url); });
    return true;
}

bool OrvoAdsMgr::_ShowInsert() {
    waitShowInsert = false;
    if (!ShowFullScreen(insertAdsItems)) return false;
    // Set only after a successful start: a request that failed must not relabel an ad already on
    // the full screen.
    orvoAdsUI->isReward = false;
    return true;
}

bool OrvoAdsMgr::_ShowReward() {
    waitShowReward = false;
    if (!ShowFullScreen(rewardAdsItems)) return false;
    orvoAdsUI->isReward = true;
    return true;
}

// Any difference counts, so going back to an older version installs again too: stored "1.3"
// against running "1.2" gives true.
bool OrvoAdsMgr::NeedReUPack() const {
    return engine::PlayerPrefs::GetString(kUseVersionKey, "") != Application::version();
}

bool OrvoAdsMgr::UnPackAppAsset() {
    // A build may ship no ads at all: that is worth a warning, not an error.
    const std::string packaged = GetAppAssetsPath(std::string(ORVO_ADS_DIR_NAME) + "/cfg.xml");
    if (!std::filesystem::is_regular_file(packaged)) {
        engine::Debug::LogWarning("OrvoAds: this build has no ad folder (" + packaged + "); no ads to show");
        return false;
    }
    std::string error;
    if (!OrvoAdsUnpacker::Install(GetAppAssetsPath(ORVO_ADS_DIR_NAME),
                                  GetPersistentDataPath(ORVO_ADS_DIR_NAME), error)) {
        engine::Debug::LogError("OrvoAds: the ad folder was not installed (" + error +
                                "); trying again next start");
        return false;
    }
    // Written only once the install succeeded, so a failure leaves the old value and the next
    // start tries again. It comes before ReadData, which may throw: by then the files are in place
    // and need no second copy.
    engine::PlayerPrefs::SetString(kUseVersionKey, Application::version());
    engine::PlayerPrefs::Save();
    engine::Debug::Log("OrvoAds: ad folder installed for version " + Application::version());
    ReadData();
    return true;
}

void OrvoAdsMgr::ReadData() {
    const std::string url =
        GetWWWLocalPath(GetPersistentDataPath(std::string(ORVO_ADS_DIR_NAME) + "/cfg.xml"));
    auto handle = ResLoader::DownloadSync(url);
    if (!handle->error().empty()) throw OrvoAdsReadError("cannot read " + url + ": " + handle->error());
    // The text is copied out because it is still parsed after the handle has been disposed.
    const std::string text = handle->text();
    handle->Dispose();
    OrvoAdsCatalogue::Context context;
    context.adsId = _adsId;
    context.iOS = Application::platform() == RuntimePlatform::IPhonePlayer;
    context.adsDir = GetPersistentDataPath(ORVO_ADS_DIR_NAME);
    context.toUrl = [](const std::string& file) { return GetWWWLocalPath(file); };
    OrvoAdsCatalogue::Read(text, context, {iconAdsItems, insertAdsItems, rewardAdsItems});
}

std::string OrvoAdsMgr::GetPersistentDataPath(const std::string& subPath) {
    return Join(Application::persistentDataPath(), subPath);
}

std::string OrvoAdsMgr::GetAppAssetsPath(const std::string& subPath) {
    return Join(Application::streamingAssetsPath(), subPath);
}

std::string OrvoAdsMgr::GetTemporaryCachePath(const std::string& subPath) {
    return Join(Application::temporaryCachePath(), subPath);
}

std::string OrvoAdsMgr::GetWWWLocalPath(const std::string& path) {
    if (Application::platform() == RuntimePlatform::Android &&
        (path.starts_with("jar") || path.starts_with("file")))
        return path;
    return "file://" + path;
}
