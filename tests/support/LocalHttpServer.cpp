/*
 * Serves scripted HTTP replies on the loopback interface, with one thread per connection. The
 * factory functions build an Answer, Set files it under a path, and AcceptLoop hands each accepted
 * socket to a thread running Serve, which reads one request, logs it, looks up its path and acts
 * on the answer's kind. One mutex guards the answers, logs, client list and stop flag. A path is
 * looked up when its request arrives, so Set has to come first.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace {

// Loops because send may take only part of the data. MSG_NOSIGNAL turns writing to a client that
// hung up into an error return instead of a SIGPIPE, which would end the test program.
bool SendAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

}  // namespace

LocalHttpServer::Answer LocalHttpServer::Text(int status, std::string body, std::string type) {
    Answer a;
    a.status = status;
    a.body = std::move(body);
    a.headers = {{"Content-Type", std::move(type)}};
    return a;
}

LocalHttpServer::Answer LocalHttpServer::Redirect(int status, std::string location) {
    Answer a = Text(status, "moved");
    a.headers.emplace_back("Location", std::move(location));
    return a;
}

LocalHttpServer::Answer LocalHttpServer::Stall() {
    Answer a;
    a.kind = Answer::Kind::Stall;
    return a;
}

LocalHttpServer::Answer LocalHttpServer::Garbage(std::string bytes) {
    Answer a;
    a.kind = Answer::Kind::Raw;
    a.body = std::move(bytes);
    return a;
}

// Given "abc" and 10, the client reads a head promising ten bytes, gets three, then sees the
// connection close. It goes out as Raw because Respond works the length out from the body.
LocalHttpServer::Answer LocalHttpServer::ClosedMidBody(std::string sent, std::size_t declaredLength) {
    Answer a;
    a.kind = Answer::Kind::Raw;
    a.body = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(declaredLength) +
             "\r\nConnection: close\r\n\r\n" + sent;
    a.declaredLength = declaredLength;
    return a;
}

LocalHttpServer::Answer LocalHttpServer::Huge(std::size_t bytes) {
    Answer a;
    a.kind = Answer::Kind::Stream;
    a.streamBytes = bytes;
    return a;
}

LocalHttpServer::LocalHttpServer() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname below reads back which one.
    addr.sin_port = 0;
    ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listenFd_, 64);
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    if (::pipe2(wakePipe_, O_CLOEXEC) != 0) wakePipe_[0] = wakePipe_[1] = -1;
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

LocalHttpServer::~LocalHttpServer() {
    {
        // Flag and shutdowns share one lock, so a new connection is either already listed here or
        // dropped by AcceptLoop when it sees stopping_. The shutdowns wake threads blocked in recv
        // or send. The lock must be released before the joins, because Serve takes it to finish.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        for (int fd : clients_) ::shutdown(fd, SHUT_RDWR);
    }
    stopSignal_.notify_all();
    if (wakePipe_[1] >= 0) (void)!::write(wakePipe_[1], "x", 1);
    // Joined first, so that workers_ can no longer grow while the next line walks it.
    acceptor_.join();
    for (auto& w : workers_) w.join();
    ::close(listenFd_);
    ::close(wakePipe_[0]);
    ::close(wakePipe_[1]);
}

void LocalHttpServer::Set(const std::string& path, Answer answer) {
    std::lock_guard lock(mutex_);
    answers_[path] = std::move(answer);
}

std::string LocalHttpServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

int LocalHttpServer::Hits(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
}

std::vector<std::string> LocalHttpServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void LocalHttpServer::AcceptLoop() {
    while (true) {
        // Polling the pipe too lets the destructor end a wait that has no timeout.
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) continue;
        if (fds[1].revents) return;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard lock(mutex_);
        if (stopping_) {
            ::close(fd);
            return;
        }
        clients_.push_back(fd);
        workers_.emplace_back([this, fd] { Serve(fd); });
    }
}

void LocalHttpServer::Serve(int fd) {
    std::string head;
    char buf[4096];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        head.append(buf, static_cast<size_t>(n));
    }
    // The path lies between the first two spaces: "GET /a HTTP/1.1" gives "/a". With fewer than
    // two spaces it is empty, and the request is still logged and counted.
    const size_t sp1 = head.find(' ');
    const size_t sp2 = sp1 == std::string::npos ? sp1 : head.find(' ', sp1 + 1);
    const std::string path = sp2 == std::string::npos ? std::string() : head.substr(sp1 + 1, sp2 - sp1 - 1);

    Answer answer = Text(404, "not found");
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(head);
        ++hits_[path];
        // Copied, so the lock is not held during a slow send.
        if (auto it = answers_.find(path); it != answers_.end()) answer = it->second;
    }
    switch (answer.kind) {
        case Answer::Kind::Respond: {
            std::string out =
                "HTTP/1.1 " + std::to_string(answer.status) + " " + Reason(answer.status) + "\r\n";
            for (const auto& [name, value] : answer.headers) out += name + ": " + value + "\r\n";
            out += "Content-Length: " + std::to_string(answer.body.size()) + "\r\nConnection: close\r\n\r\n";
            SendAll(fd, out + answer.body);
            break;
        }
        case Answer::Kind::Raw:
            SendAll(fd, answer.body);
            break;
        case Answer::Kind::Stream: {
            if (!SendAll(
                    fd,
                    "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n\r\n"))
                break;
            const std::string chunk(65536, 'z');
            // The last piece is cut to fit: 100000 bytes go out as 65536 and then 34464.
            for (size_t sent = 0; sent < answer.streamBytes;) {
                const size_t n = std::min(chunk.size(), answer.streamBytes - sent);
                if (!SendAll(fd, std::string_view(chunk).substr(0, n))) break;
                sent += n;
            }
            break;
        }
        case Answer::Kind::Stall: {
            std::unique_lock lock(mutex_);
            // Waiting releases the mutex, so other connections are still served meanwhile.
            stopSignal_.wait(lock, [&] { return stopping_; });
            break;
        }
    }
    std::lock_guard lock(mutex_);
    // Unlisted before the close and under the same lock: a closed descriptor's number can be
    // reused, and the destructor must not shut down whatever holds it next.
    clients_.erase(std::remove(clients_.begin(), clients_.end(), fd), clients_.end());
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
}
