/*
 * Holds an exclusive flock through one open descriptor: while fd_ is open the folder is claimed,
 * and closing it gives the claim up. Acquire changes fd_ only after the new lock is won.
 */
#include "app/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace app {

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) close(fd_);  // closing lets go of the lock
}

DataFolderLock::Result DataFolderLock::Acquire(const std::string& folder, std::string& error) {
    std::error_code ec;
    // A failure here is not reported by itself; it shows when the open below fails.
    std::filesystem::create_directories(folder, ec);
    const std::string file = (std::filesystem::path(folder) / "munchlane.lock").string();
    // Close-on-exec keeps a launched program from inheriting the descriptor and with it the lock.
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot make the lock file " + file + ": " + std::strerror(errno);
        return Result::Unavailable;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close may change errno.
        const int why = errno;
        close(fd);
        if (why == EWOULDBLOCK) return Result::InUse;
        error = "cannot lock " + file + ": " + std::strerror(why);
        return Result::Unavailable;
    }
    if (fd_ >= 0) close(fd_);
    fd_ = fd;
    return Result::Locked;
}

}  // namespace app
