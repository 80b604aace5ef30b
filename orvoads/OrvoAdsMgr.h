#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "orvoads/OrvoAdsIconPosition.h"
#include "orvoads/OrvoAdsItem.h"
#include "orvoads/OrvoAdsMgrEvent.h"

class OrvoAdsUI;
namespace engine {
class Services;
class Texture2D;
}

// The in-house cross-promotion ad manager: one per Engine, made on first use. It reads the
// ad catalogue, and turns requests into ads: a request only notes what is wanted, and the ad
// view, which Init makes from the "OrvoAds" template, carries it out at the end of its next
// frame through OnUpdate. Its seven events tell listeners what happened.
class OrvoAdsMgr {
  public:
    static constexpr const char* ORVO_ADS_DIR_NAME = "OrvoAds";

    static OrvoAdsMgr& Instance();

    OrvoAdsMgr(const OrvoAdsMgr&) = delete;
    OrvoAdsMgr& operator=(const OrvoAdsMgr&) = delete;

    // Start-up, once per process: makes and wires the view, installs the packaged ad folder
    // when the stored version differs, else reads the catalogue. A catalogue that cannot be
    // read raises OrvoAdsReadError and leaves the manager not started (a later Init reads
    // again, appending).
    void Init(const std::string& adsId);

    void ShowIcon(OrvoAdsIconPosition position);
    void ShowInsert();
    void ShowReward();
    void CloseIcon();
    void CloseInsert();
    void CloseReward();
    // Carries out the pending requests; the view calls it at the end of its frame.
    void OnUpdate();
    void OnReward();
    void OnIconClose();

    // Catalogue and installation.
    bool NeedReUPack() const;
    // Copies the packaged ad folder into the persistent data folder and, once every file is
    // in place, stores the version under "OrvoAdsUseVer" and reads the catalogue. False (with
    // a log line, and the version unwritten) when a copy fails.
    bool UnPackAppAsset();
    void ReadData();
    static std::string GetPersistentDataPath(const std::string& subPath);
    static std::string GetAppAssetsPath(const std::string& subPath);
    static std::string GetTemporaryCachePath(const std::string& subPath);
    static std::string GetWWWLocalPath(const std::string& path);

    std::vector<OrvoAdsItem> iconAdsItems;
    std::vector<OrvoAdsItem> insertAdsItems;
    std::vector<OrvoAdsItem> rewardAdsItems;

    OrvoAdsMgrEvent OnAdRewarded;
    OrvoAdsMgrEvent OnIconAdClosed;
    OrvoAdsMgrEvent OnInsertAdClosed;
    OrvoAdsMgrEvent OnRewardAdClosed;
    OrvoAdsMgrEvent OnIconAdOpened;
    OrvoAdsMgrEvent OnInsertAdOpened;
    OrvoAdsMgrEvent OnRewardOpened;

    // The pending requests, as the next carry-out pass will see them.
    bool waitingIcon() const { return waitShowIcon; }
    OrvoAdsIconPosition waitingIconPosition() const { return waitShowIconPos; }
    bool waitingInsert() const { return waitShowInsert; }
    bool waitingReward() const { return waitShowReward; }
    bool isInited() const { return inited; }
    OrvoAdsUI* view() const;

  private:
    friend class engine::Services;
    OrvoAdsMgr();
    ~OrvoAdsMgr();

    void CreateView();
    bool _ShowIcon(OrvoAdsIconPosition position);
    bool _ShowInsert();
    bool _ShowReward();
    // Shows a random creative of the list full screen; false when there is none to show.
    bool ShowFullScreen(const std::vector<OrvoAdsItem>& list);
    const OrvoAdsItem* Pick(const std::vector<OrvoAdsItem>& list) const;
    // The decoded picture of an image creative, or null with a log line.
    static std::shared_ptr<engine::Texture2D> LoadImage(const OrvoAdsItem& item);

    engine::Ref<OrvoAdsUI> orvoAdsUI;
    bool inited = false;
    std::string _adsId;
    bool waitShowIcon = false;
    OrvoAdsIconPosition waitShowIconPos = OrvoAdsIconPosition::Top;
    bool waitShowInsert = false;
    bool waitShowReward = false;
};
