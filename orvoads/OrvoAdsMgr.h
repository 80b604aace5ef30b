#pragma once
#include "orvoads/OrvoAdsIconPosition.h"

// The in-house cross-promotion ad manager: one per process, made on first use. Requests only
// note what is wanted; the ad view carries them out later, once it exists.
class OrvoAdsMgr {
  public:
    static OrvoAdsMgr& Instance();

    OrvoAdsMgr(const OrvoAdsMgr&) = delete;
    OrvoAdsMgr& operator=(const OrvoAdsMgr&) = delete;

    void ShowIcon(OrvoAdsIconPosition position);
    void ShowInsert();
    void ShowReward();
    void CloseIcon();
    void CloseInsert();
    void CloseReward();

    // The pending requests, as the next carry-out pass will see them.
    bool waitingIcon() const { return waitShowIcon; }
    OrvoAdsIconPosition waitingIconPosition() const { return waitShowIconPos; }
    bool waitingInsert() const { return waitShowInsert; }
    bool waitingReward() const { return waitShowReward; }

  private:
    OrvoAdsMgr() = default;

    bool waitShowIcon = false;
    OrvoAdsIconPosition waitShowIconPos = OrvoAdsIconPosition::Top;
    bool waitShowInsert = false;
    bool waitShowReward = false;
};
