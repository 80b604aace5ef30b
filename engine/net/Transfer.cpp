/*
 * Takes one fetch from its settings to its outcome. For a remote fetch SetUp() prepares the easy
 * handle, libcurl passes the body to OnBody() piece by piece, and Finish() combines libcurl's
 * code, the HTTP status and the flags left by OnBody() into a result, then keeps or removes the
 * temporary file. ReadLocal() does a local fetch in one step. The handle keeps pointers to this
 * object, its error buffer and its header list, so the transfer must outlive the handle's use of
 * them.
 */
#include "engine/net/Transfer.h"

#include <curl/curl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace fs = std::filesystem;

Transfer::~Transfer() {
    Discard();
    // libcurl uses the list without copying it, so it is freed only when the transfer itself goes.
    if (headers_) curl_slist_free_all(headers_);
}

void Transfer::Fail(WebRequestResult kind, std::string message) {
    result = kind;
    error = std::move(message);
}

bool Transfer::SetUp(CURL* easy) {
    if (!filePath.empty()) {
        // The body lands beside its final name and is renamed over it only on success, so a
        // failed request never leaves a half file under that name.
        std::string pattern = filePath + ".XXXXXX";
        // mkstemp creates the file and writes the chosen name into pattern, replacing the six X
        // characters.
        const int fd = mkstemp(pattern.data());
        if (fd < 0) {
            Fail(WebRequestResult::ConnectionError, "cannot write " + filePath + ": " + std::strerror(errno));
            return false;
        }
        tempPath_ = pattern;
        // The stream takes over the descriptor, so closing out_ closes both.
        out_ = fdopen(fd, "wb");
    }
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // Only web schemes, also where a redirect points: no file:// or other scheme via Location.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // With a limit of 0 libcurl does not follow at all, and the 3xx answer itself becomes the
    // result instead of a "too many redirects" error.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, redirectLimit > 0 ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, redirectLimit);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    // Stops a declared oversize body at once; bodies of unknown size are cut in OnBody.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    // Keeps libcurl from using signals for its timeouts, which does not work reliably off the main
    // thread.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, curlError_);
    // Lets whoever holds only the easy handle get back to its transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    // A header name with nothing after the colon tells libcurl to leave that header out.
    if (!expectContinue) headers_ = curl_slist_append(headers_, "Expect:");
    if (headers_) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers_);
    return true;
}

std::size_t Transfer::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    const std::size_t n = size * count;
    // The check comes before storing, so the cap is never passed: with a cap of 100 and 90
    // received, a piece of 10 is taken and a piece of 11 is refused whole.
    if (t->received_ + static_cast<std::int64_t>(n) > t->limits.maxBodyBytes) {
        t->overCap_ = true;
        return 0;  // libcurl ends the transfer with a write error
    }
    t->received_ += static_cast<std::int64_t>(n);
    if (t->out_) {
        if (std::fwrite(data, 1, n, t->out_) != n) {
            t->writeFailed_ = true;
            return 0;
        }
    } else {
        t->body.append(data, n);
    }
    return n;
}

void Transfer::Finish(int curlCode, CURL* easy) {
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &responseCode);
    const auto code = static_cast<CURLcode>(curlCode);
    // The error buffer is filled only for some failures; otherwise the general text for the code
    // is used.
    const std::string detail = curlError_[0] ? curlError_ : curl_easy_strerror(code);
    // overCap_ and writeFailed_ are tested before the general codes, because both reach here as
    // the same libcurl write error and would lose their own message.
    if (overCap_ || code == CURLE_FILESIZE_EXCEEDED) {
        Fail(WebRequestResult::ConnectionError,
             "body larger than " + std::to_string(limits.maxBodyBytes) + " bytes, cut");
    } else if (writeFailed_) {
        Fail(WebRequestResult::ConnectionError, "cannot write " + filePath);
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        Fail(WebRequestResult::Timeout, "timed out: " + detail);
    } else if (code == CURLE_TOO_MANY_REDIRECTS) {
        Fail(WebRequestResult::ProtocolError, detail);
    } else if (code != CURLE_OK) {
        Fail(WebRequestResult::ConnectionError, detail);
    } else if (responseCode >= 400) {
        Fail(WebRequestResult::ProtocolError, "HTTP " + std::to_string(responseCode));
    } else {
        result = WebRequestResult::Success;
    }

    if (!out_) return;
    // fflush passes the buffered bytes to the kernel and fsync puts them on disk. Both come before
    // the rename, so the final name does not point to data that is still unwritten.
    const bool flushed = std::fflush(out_) == 0 && fsync(fileno(out_)) == 0;
    CloseFile();
    std::error_code ec;
    // Only a 2xx body is the file asked for; a redirect or error page never replaces it.
    const bool keep = result == WebRequestResult::Success && responseCode / 100 == 2;
    if (keep && flushed) fs::rename(tempPath_, filePath, ec);
    if (keep && (!flushed || ec)) Fail(WebRequestResult::ConnectionError, "cannot write " + filePath);
    // Also reached when the flush or the rename failed, since Fail() has just changed the result.
    // An unfollowed 302 keeps Success, but its body is removed here.
    if (!keep || result != WebRequestResult::Success) fs::remove(tempPath_, ec);
    tempPath_.clear();
}

void Transfer::CloseFile() {
    if (out_) std::fclose(out_);
    out_ = nullptr;
}

// Can be called repeatedly: after the first call, or after Finish(), there is no stream and no
// temporary name left to act on.
void Transfer::Discard() {
    CloseFile();
    if (tempPath_.empty()) return;
    std::error_code ec;
    fs::remove(tempPath_, ec);
    tempPath_.clear();
}

void Transfer::ReadLocal() {
    std::error_code ec;
    if (!fs::is_regular_file(localPath, ec)) {
        Fail(WebRequestResult::ConnectionError, "no such file: " + localPath);
        return;
    }
    std::ifstream in(localPath, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    // Tests the input stream, not ss: an empty file sets the fail bit on ss alone, and so counts
    // as a success with an empty body.
    if (!in) {
        Fail(WebRequestResult::ConnectionError, "cannot read " + localPath);
        return;
    }
    body = ss.str();
    result = WebRequestResult::Success;
}

}  // namespace engine
