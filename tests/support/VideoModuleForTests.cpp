// Tests run in their own programs, away from the game's executable: videos play through the
// video module of this build tree.
#include "engine/video/VideoModule.h"

namespace {

const bool kVideoModuleSet = (engine::VideoModule::SetCandidates({MUNCHLANE_VIDEO_MODULE}), true);

}  // namespace
