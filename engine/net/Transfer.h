#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/net/NetLimits.h"
#include "engine/net/WebRequest.h"

typedef void CURL;
struct curl_slist;

namespace engine {

// One fetch as the network worker carries it: what to fetch and how (set on the frame thread
// before it is submitted), then the outcome (written by the worker, read on the frame thread
// once handed over). Shared by the legacy downloader and web requests.
struct Transfer {
    enum class Source { Remote, LocalFile, Failed };
    enum class Stage { Queued, Running, Finished, Cancelled };

    // What to fetch.
    Source source = Source::Remote;
    std::string url;
    std::string localPath;  // LocalFile
    std::string filePath;   // Remote: write the body here instead of memory
    NetLimits limits = NetLimits::Get();
    long redirectLimit = 10;  // 0: a 3xx answer is the result
    bool expectContinue = false;

    // The outcome.
    WebRequestResult result = WebRequestResult::InProgress;
    long responseCode = 0;
    std::string error;
    std::string body;

    // Bookkeeping of the worker (under its lock) and of the frame thread (delivered).
    Stage stage = Stage::Queued;
    bool delivered = false;

    // Configures a libcurl easy handle for this transfer; false (with error set) if the target
    // file cannot be opened.
    bool SetUp(CURL* easy);
    // Takes libcurl's verdict: classifies it, closes the target file and renames it into
    // place on success, removes it otherwise.
    void Finish(int curlCode, CURL* easy);
    // Stops without a verdict: the temporary file goes away.
    void Discard();
    // Reads a local file (any thread).
    void ReadLocal();
    void Fail(WebRequestResult kind, std::string message);

    ~Transfer();

  private:
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
    void CloseFile();

    std::int64_t received_ = 0;
    bool overCap_ = false;
    bool writeFailed_ = false;
    std::FILE* out_ = nullptr;
    std::string tempPath_;
    curl_slist* headers_ = nullptr;
    char curlError_[256] = {};
};

}  // namespace engine
