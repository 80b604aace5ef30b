#pragma once
#include <string>

// One creative of one advertised app, as the catalogue names it. Made only by the catalogue
// reader and never changed afterwards.
struct OrvoAdsItem {
    enum class AdsContentType : int { img = 0, video = 1 };

    std::string id;              // the app entry's "id"
    std::string sourceFilePath;  // URL of the creative file in the ad folder
    AdsContentType type = AdsContentType::img;
    int showTime = 0;      // seconds: full-screen countdown, or latest close-button time of an icon
    int canCloseTime = 0;  // seconds until the close button shows; negative: no timed showing
    std::string jumpUrl;   // the app's link for the platform the game runs on
};
