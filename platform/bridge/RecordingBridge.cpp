/*
 * Stores what reaches the two platform hooks and answers with a preset URI, so nothing leaves the
 * process.
 */
#include "platform/bridge/RecordingBridge.h"

namespace bridge {

void RecordingBridge::StartActivity(const ObjectRef& chooser) {
    startedChoosers.push_back(chooser);
    if (onStartActivity) onStartActivity();
}

std::string RecordingBridge::InsertImage(const ByteArray& png, const std::string& title) {
    insertedImages.emplace_back(png, title);
    return insertedImageUri;
}

}  // namespace bridge
