/*
 * Copies files by reading each one whole into memory and writing it back through a temporary file
 * and a rename. Install gets the creative paths from the catalogue, resolves each against the
 * package and hands it to CopyOne, which makes the target folder first. Failures travel up as
 * false with the reason in the caller's error string. A copy that stops midway leaves the
 * creatives already written, while the target's catalogue is still the former one, if it had one.
 */
#include "orvoads/OrvoAdsUnpacker.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Debug.h"
#include "orvoads/OrvoAdsCatalogue.h"

namespace fs = std::filesystem;

namespace {

// An empty file counts as read: inserting nothing sets the fail flag on the output stream, while
// only the input is tested. On failure bytes keeps its old content.
bool ReadWhole(const std::string& file, std::string& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) return false;
    bytes = std::move(out).str();
    return true;
}

// write may accept only part of the data: if 4096 of 10000 bytes go through, the next round asks
// for the other 5904. An interrupted call is repeated, and a result of 0 counts as failure so the
// loop cannot spin.
bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool CopyOne(const std::string& from, const std::string& to, std::string& error) {
    std::string bytes;
    if (!ReadWhole(from, bytes)) return error = "cannot read " + from, false;
    std::error_code ec;
    // Folders that already exist are no error here, so creatives may share one.
    fs::create_directories(fs::path(to).parent_path(), ec);
    if (ec) return error = "cannot make the folder of " + to + ": " + ec.message(), false;
    return OrvoAdsUnpacker::WriteFileAtomically(to, bytes, error);
}

}  // namespace

bool OrvoAdsUnpacker::WriteFileAtomically(const std::string& file, const std::string& bytes,
                                          std::string& error) {
    // mkstemp replaces the six X in place, and staying in the target's folder keeps the rename
    // within one file system. The file is created for its owner alone, and the rename keeps that
    // mode.
    std::string temp = file + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return error = "cannot write " + file + ": " + std::strerror(errno), false;
    // The data must be on disk before the rename, or a crash could leave the final name on
    // incomplete content.
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved now because close may overwrite errno.
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temp.c_str(), file.c_str()) != 0) {
        error = "cannot write " + file + ": " + std::strerror(written && closed ? errno : writeErrno);
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder's entry.
    const std::string folder = fs::path(file).parent_path().string();
    // A bare file name has no parent path, hence ".". Failure to sync the folder is not reported,
    // as the file is already in place.
    if (const int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY); dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool OrvoAdsUnpacker::Install(const std::string& fromFolder, const std::string& toFolder,
                              std::string& error) {
    const std::string catalogueFile = fromFolder + "/cfg.xml";
    std::string catalogue;
    if (!ReadWhole(catalogueFile, catalogue)) return error = "no packaged catalogue " + catalogueFile, false;
    const engine::Parsed<std::vector<std::string>> paths = OrvoAdsCatalogue::CreativePaths(catalogue);
    if (!paths) return error = "packaged " + paths.error().text(), false;
    for (const std::string& path : *paths) {
        const auto source = OrvoAdsCatalogue::CreativeFile(fromFolder, path);
        if (!source) {
            engine::Debug::LogWarning("OrvoAds: the package has no creative \"" + path + "\"; not installed");
            continue;
        }
        // The catalogue's relative path is kept below the target, so the copied catalogue still
        // fits its creatives.
        if (!CopyOne(*source, toFolder + "/" + path, error)) return false;
    }
    return CopyOne(catalogueFile, toFolder + "/cfg.xml", error);
}
