#pragma once
#include <string>
#include <string_view>

#include "engine/core/Parsed.h"

// The publisher's links for the default share text, read on first use from the resource
// "share/settings"; the shipped file holds placeholders.
struct ShareSettings {
    std::string shortLinkBase;      // the package id's last part and "_ph" follow it
    std::string appStoreChinaLink;  // shared instead where the system language is Simplified Chinese

    static const ShareSettings& Current();
    // Always gives settings; unknown keys are skipped and reported.
    static engine::Parsed<ShareSettings> Parse(std::string_view text, std::string_view sourceName);
};
