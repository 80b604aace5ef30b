#pragma once
#include <memory>
#include <string>

#include "engine/net/Download.h"

// Synchronous reads of the ad folder's files (the catalogue, image creatives). Only local
// files can be waited for: any other URL comes back done at once with an error, so no frame
// ever waits on the network.
class ResLoader {
  public:
    // The handle of a finished download of `path`.
    static std::shared_ptr<engine::Download> DownloadSync(const std::string& path);
    // Waits on the calling thread until the handle is done.
    static void YieldToStop(const std::shared_ptr<engine::Download>& handle);
};
