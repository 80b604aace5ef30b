// Feeds arbitrary bytes to a transfer as the server's whole answer: status line, headers,
// chunked or compressed bodies, cut-offs. The transfer must end with a verdict that agrees
// with what it kept: never still running, a success only with a non-error status, an error
// text with every failure, never more body than the cap.
#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "engine/net/Transfer.h"

namespace {

// A server on 127.0.0.1 that answers every connection with the current input and then
// closes its sending side.
class ScriptedServer {
  public:
    ScriptedServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(listener_, 16);
        socklen_t len = sizeof addr;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        std::thread([this] { AcceptLoop(); }).detach();
    }
    int port() const { return port_; }
    void SetAnswer(const std::uint8_t* data, std::size_t size) {
        std::lock_guard lock(mutex_);
        answer_.assign(reinterpret_cast<const char*>(data), size);
    }

  private:
    void AcceptLoop() {
        while (true) {
            const int fd = accept(listener_, nullptr, nullptr);
            if (fd < 0) continue;
            std::string answer;
            {
                std::lock_guard lock(mutex_);
                answer = answer_;
            }
            std::thread([fd, answer] { Answer(fd, answer); }).detach();
        }
    }
    static void Answer(int fd, const std::string& answer) {
        for (std::size_t sent = 0; sent < answer.size();) {
            const ssize_t n = send(fd, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
        shutdown(fd, SHUT_WR);
        // Read the request away until the client hangs up, so closing sends no reset that
        // could cut the answer short.
        timeval limit{3, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        char sink[4096];
        while (recv(fd, sink, sizeof sink, 0) > 0) {
        }
        close(fd);
    }

    int listener_ = -1;
    int port_ = 0;
    std::mutex mutex_;
    std::string answer_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    static ScriptedServer server;
    if (!initialised || size > 60000) return 0;
    server.SetAnswer(data, size);

    engine::Transfer transfer;
    transfer.url = "http://127.0.0.1:" + std::to_string(server.port()) + "/answer";
    transfer.limits.connectTimeoutMs = 1000;
    transfer.limits.totalTimeoutMs = 2000;
    transfer.limits.maxBodyBytes = 16 * 1024;
    transfer.redirectLimit = size % 2 ? 3 : 0;

    CURL* easy = curl_easy_init();
    if (transfer.SetUp(easy)) {
        curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
        transfer.Finish(curl_easy_perform(easy), easy);
    }
    curl_easy_cleanup(easy);

    using engine::WebRequestResult;
    if (transfer.result == WebRequestResult::InProgress) __builtin_trap();
    if (transfer.result == WebRequestResult::Success &&
        (transfer.responseCode >= 400 || !transfer.error.empty()))
        __builtin_trap();
    if (transfer.result != WebRequestResult::Success && transfer.error.empty()) __builtin_trap();
    if (static_cast<std::int64_t>(transfer.body.size()) > transfer.limits.maxBodyBytes) __builtin_trap();
    return 0;
}
