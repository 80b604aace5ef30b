#pragma once
#include <string>
#include <vector>

#include "localization/LocalizedTextUI.h"

// A localized text that keeps every text the manager and the life cycle hand it.
class SpyText : public LocalizedTextUI {
  public:
    void SetText(const std::string& str) override {
        received.push_back(str);
        LocalizedTextUI::SetText(str);
    }
    std::vector<std::string> received;
};
