#pragma once
#include <string>

namespace app {

// One copy of the game per data folder: an exclusive lock (flock) on "munchlane.lock" in it,
// held until the process ends, so that two copies never save over each other's preferences
// (a second copy's save would lower the first one's best score). The kernel lets go of the
// lock when the process dies, however it ends.
class DataFolderLock {
  public:
    enum class Result { Locked, InUse, Unavailable };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // InUse: another process holds the folder. Unavailable: no lock file can be made there
    // (error says why); the game can still run, but nothing guards the folder.
    Result Acquire(const std::string& folder, std::string& error);

  private:
    int fd_ = -1;
};

}  // namespace app
