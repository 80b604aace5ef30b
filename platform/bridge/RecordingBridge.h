#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/bridge/ObjectModelBridge.h"

namespace bridge {

// A bridge for tests: records every call, keeps what the activity was asked to show and what
// the media store was asked to keep, and runs a test's cue when the share sheet would open
// (to hand focus back, say).
class RecordingBridge final : public ObjectModelBridge {
  public:
    std::vector<ObjectRef> startedChoosers;
    std::vector<std::pair<ByteArray, std::string>> insertedImages;  // PNG bytes, title
    std::string insertedImageUri = "content://media/external/images/media/1";
    std::function<void()> onStartActivity;

  protected:
    void StartActivity(const ObjectRef& chooser) override;
    std::string InsertImage(const ByteArray& png, const std::string& title) override;
};

}  // namespace bridge
