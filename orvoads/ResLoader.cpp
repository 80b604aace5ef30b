/*
 * Starts a download and blocks until it is done; a null or finished handle returns at once.
 */
#include "orvoads/ResLoader.h"

std::shared_ptr<engine::Download> ResLoader::DownloadSync(const std::string& path) {
    auto handle = engine::Download::Start(path);
    YieldToStop(handle);
    return handle;
}

void ResLoader::YieldToStop(const std::shared_ptr<engine::Download>& handle) {
    if (handle && !handle->isDone()) handle->WaitForCompletion();
}
