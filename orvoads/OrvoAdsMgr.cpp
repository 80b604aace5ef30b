#include "orvoads/OrvoAdsMgr.h"

OrvoAdsMgr& OrvoAdsMgr::Instance() {
    // Lives until the process ends; nothing owns it.
    static OrvoAdsMgr* instance = new OrvoAdsMgr();
    return *instance;
}

void OrvoAdsMgr::ShowIcon(OrvoAdsIconPosition position) {
    waitShowIcon = true;
    waitShowIconPos = position;
}

void OrvoAdsMgr::ShowInsert() { waitShowInsert = true; }

void OrvoAdsMgr::ShowReward() { waitShowReward = true; }

void OrvoAdsMgr::CloseIcon() { waitShowIcon = false; }

void OrvoAdsMgr::CloseInsert() { waitShowInsert = false; }

void OrvoAdsMgr::CloseReward() { waitShowReward = false; }
