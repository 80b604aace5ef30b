#pragma once
#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

// An HTTP server on 127.0.0.1 (a free port) that tests start themselves. Each path gets a
// scripted answer; a path without one gets 404. Every connection is closed after its answer.
class LocalHttpServer {
  public:
    struct Answer {
        enum class Kind { Respond, Stall, Raw, Stream };
        Kind kind = Kind::Respond;
        int status = 200;
        std::string body;  // Respond: the body; Raw: the bytes sent as they are
        std::vector<std::pair<std::string, std::string>> headers;
        std::size_t declaredLength = 0;  // Raw with a head: the Content-Length it claims
        std::size_t streamBytes = 0;     // Stream: bytes sent with no length, then close
    };
    static Answer Text(int status, std::string body, std::string type = "text/plain");
    static Answer Redirect(int status, std::string location);
    static Answer Stall();                     // reads the request, never answers
    static Answer Garbage(std::string bytes);  // anything but HTTP, then close
    // A 200 head claiming declaredLength bytes, then only `sent` of them, then close.
    static Answer ClosedMidBody(std::string sent, std::size_t declaredLength);
    // A 200 with no Content-Length whose body runs for `bytes` bytes.
    static Answer Huge(std::size_t bytes);

    LocalHttpServer();
    ~LocalHttpServer();  // closes every connection, stalled ones too
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    void Set(const std::string& path, Answer answer);
    std::string Url(std::string_view path) const;
    int port() const { return port_; }
    int Hits(const std::string& path) const;
    // The request heads received so far, as they came.
    std::vector<std::string> Requests() const;

  private:
    void AcceptLoop();
    void Serve(int fd);

    int listenFd_ = -1;
    int port_ = 0;
    int wakePipe_[2] = {-1, -1};
    mutable std::mutex mutex_;
    std::condition_variable stopSignal_;
    bool stopping_ = false;
    std::map<std::string, Answer> answers_;
    std::map<std::string, int> hits_;
    std::vector<std::string> requests_;
    std::vector<int> clients_;
    std::vector<std::thread> workers_;
    std::thread acceptor_;
};
