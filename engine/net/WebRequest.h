#pragma once
#include <memory>
#include <string>

namespace engine {

struct Transfer;

// How a web request ended.
enum class WebRequestResult {
    InProgress,
    Success,          // an answer arrived with a status below 400 (a 3xx too when not followed)
    ConnectionError,  // no answer: refused, unknown host, broken mid-body, garbage, body over the cap
    ProtocolError,    // the server answered with a status of 400 or more, or too many redirects
    Timeout,          // the request's timeout (or the overall limit) ran out
};

// A GET request to memory or to a file, with the settings a caller can choose.
//   auto r = WebRequest::Get(url);  r->timeout = 60;  r->redirectLimit = 0;  r->Send();
//   co_await WaitDone(r);  if (r->result() == WebRequestResult::Success) use(r->text());
// Any number may run at once. Destroying the last reference stops the transfer silently, so a
// routine that owns the request ends it when its owner dies. Results arrive on the frame thread
// at the start of a frame.
class WebRequest {
  public:
    static std::shared_ptr<WebRequest> Get(std::string url);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Settings, read by Send().
    bool useHttpContinue = false;  // off: no "Expect: 100-continue" handshake
    bool chunkedTransfer = false;  // off: request bodies (none for GET) are never chunked
    int redirectLimit = 32;        // 0: a 3xx answer is itself the result, with its status
    int timeout = 0;  // seconds for the whole request, within the overall limit (NetLimits); 0: that limit

    // Keeps the body in memory (the default).
    void SetDownloadToMemory();
    // Writes the body to this file, created or overwritten only when the request succeeds: the
    // bytes go to a temporary file beside it that is renamed over it at the end.
    void SetDownloadToFile(std::string path);

    void Send();   // once; later calls are ignored
    void Abort();  // stops a running request; it ends as a connection error "aborted"

    const std::string& url() const { return url_; }
    bool isDone() const;
    WebRequestResult result() const;
    long responseCode() const;
    const std::string& error() const;
    const std::string& text() const;  // memory target only
    const std::string& bytes() const { return text(); }
    const std::string& downloadPath() const { return filePath_; }

  private:
    explicit WebRequest(std::string url);
    std::string url_;
    std::string filePath_;
    bool sent_ = false;
    std::shared_ptr<Transfer> transfer_;
};

}  // namespace engine
