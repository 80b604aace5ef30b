#pragma once
#include <memory>
#include <string>

namespace engine {

class Texture2D;
struct Transfer;

// The legacy downloader: a handle made from a URL that fetches it in the background.
//   auto d = Download::Start("file:///path/cfg.xml");  co_await WaitDone(d);  d->text();
// file:// URLs and "jar:file://...!/assets/<path>" (the read-only assets folder) are read from
// disk; http:// and https:// go through the network worker. Results arrive on the frame thread
// at the start of a frame; until then isDone() is false. isDone() is also set on failure, and
// then text() and bytes() are empty and error() says why.
class Download {
  public:
    static std::shared_ptr<Download> Start(std::string url);
    // Starts a download and waits for it on the calling thread. Only local URLs can be waited
    // for: a remote URL is refused and comes back done with an error.
    static std::shared_ptr<Download> StartSync(std::string url);

    ~Download();  // an unfinished transfer is stopped
    Download(const Download&) = delete;
    Download& operator=(const Download&) = delete;

    // Blocks until a local download is done (the frame thread may call it: file reads never
    // need the frame). A remote download is cancelled and ends with an error. True on success.
    bool WaitForCompletion();

    const std::string& url() const { return url_; }
    bool isDone() const;
    const std::string& error() const;  // empty on success
    const std::string& text() const;   // the body as it came (UTF-8 expected)
    const std::string& bytes() const { return text(); }
    long responseCode() const;  // 0 for local files
    // The body decoded as an image (PNG, JPEG, ...), made once on first use on the frame thread;
    // null, with a log line, when the download failed or the bytes are no image.
    std::shared_ptr<Texture2D> texture();

    // Releases the body and the texture now; a transfer still running is stopped.
    void Dispose();

  private:
    explicit Download(std::string url);
    // Stops the transfer and ends the handle, done, with this error.
    void EndWith(std::string message);
    std::string url_;
    std::shared_ptr<Transfer> transfer_;
    std::shared_ptr<Texture2D> texture_;
    bool textureTried_ = false;
};

}  // namespace engine
