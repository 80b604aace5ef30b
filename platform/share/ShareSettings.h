#pragma once
#include <string>
#include <string_view>

// The publisher's links for the default share text, read on first use from the resource
// "share/settings"; the shipped file holds placeholders.
struct ShareSettings {
    std::string shortLinkBase;      // the package id's last part and "_ph" follow it
    std::string appStoreChinaLink;  // shared instead where the system language is Simplified Chinese

    static const ShareSettings& Current();
    // Unknown keys are logged and skipped.
    static ShareSettings Parse(std::string_view text, std::string_view sourceName);
};
