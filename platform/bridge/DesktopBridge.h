#pragma once
#include <filesystem>
#include <string>

#include "platform/bridge/ObjectModelBridge.h"

namespace bridge {

// What "share" means on a desktop: the text goes to the clipboard, the picture is saved in
// the player's pictures folder and opened in the image viewer, a short note says so on
// screen, and focus comes back at once, as after a phone's share sheet.
class DesktopBridge final : public ObjectModelBridge {
  protected:
    void StartActivity(const ObjectRef& chooser) override;
    std::string InsertImage(const ByteArray& png, const std::string& title) override;

  private:
    // The last picture this bridge saved itself (the media-store route): not copied again.
    std::filesystem::path lastSaved_;
};

}  // namespace bridge
