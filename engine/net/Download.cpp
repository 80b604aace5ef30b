/*
 * Wraps one Transfer shared with the network worker and shows its outcome once it is delivered.
 * The constructor sorts the URL into local, remote or refused, and Start submits it. Until
 * delivered is set the worker may still be writing to the transfer, so the getters return empty or
 * zero values before then. Ending a handle early replaces the transfer rather than changing the
 * one in use.
 */
#include "engine/net/Download.h"

#include <SDL_image.h>

#include "engine/core/Debug.h"
#include "engine/net/LocalUrl.h"
#include "engine/net/NetWorker.h"
#include "engine/net/Transfer.h"
#include "engine/platform/Application.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Gives error() and text() something lasting to refer to when there is no result to return.
const std::string kEmpty;

bool IsRemote(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

Download::Download(std::string url) : url_(std::move(url)), transfer_(std::make_shared<Transfer>()) {
    Transfer& t = *transfer_;
    t.url = url_;
    t.redirectLimit = t.limits.maxRedirects;
    if (LocalUrl::IsLocal(url_)) {
        Parsed<std::string> path = LocalUrl::ToPath(url_, Application::streamingAssetsPath());
        if (path) {
            t.source = Transfer::Source::LocalFile;
            t.localPath = std::move(path).value();
        } else {
            // A URL that cannot be used is not reported here: the failed transfer is submitted
            // like the others, and its error shows up at delivery.
            t.source = Transfer::Source::Failed;
            t.Fail(WebRequestResult::ConnectionError, path.error().text());
        }
    } else if (!IsRemote(url_)) {
        t.source = Transfer::Source::Failed;
        t.Fail(WebRequestResult::ConnectionError, "unsupported URL: " + url_);
    }
}

Download::~Download() { NetWorker::Cancel(transfer_); }

std::shared_ptr<Download> Download::Start(std::string url) {
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<Download> d(new Download(std::move(url)));
    NetWorker::Submit(d->transfer_);
    return d;
}

std::shared_ptr<Download> Download::StartSync(std::string url) {
    auto d = Start(std::move(url));
    d->WaitForCompletion();
    return d;
}

bool Download::WaitForCompletion() {
    if (!transfer_->delivered) {
        if (transfer_->source == Transfer::Source::Remote) {
            // The frame thread would wait for a hand-over that only the next frame brings.
            EndWith("a remote download cannot be waited for: " + url_);
            // EndWith has put a new transfer in place, so this logs the message just given to it.
            Debug::LogError("Download: " + transfer_->error);
        } else {
            // Refused URLs come this way too; already finished, they are marked delivered without
            // a wait.
            NetWorker::FinishLocalNow(transfer_);
        }
    }
    return transfer_->result == WebRequestResult::Success;
}

bool Download::isDone() const { return transfer_->delivered; }

const std::string& Download::error() const { return transfer_->delivered ? transfer_->error : kEmpty; }

const std::string& Download::text() const {
    const bool ok = transfer_->delivered && transfer_->result == WebRequestResult::Success;
    return ok ? transfer_->body : kEmpty;
}

long Download::responseCode() const { return transfer_->delivered ? transfer_->responseCode : 0; }

std::shared_ptr<Texture2D> Download::texture() {
    if (textureTried_ || !isDone()) return texture_;
    // Set before decoding, so a failure is logged once and later calls just return null. Asking
    // before the download is done does not count as the one try.
    textureTried_ = true;
    const std::string& data = text();
    // SDL reads straight from the body without copying it, so the body must stay unchanged until
    // decoding ends. The final 1 makes SDL_image close the stream.
    SDL_Surface* surface =
        data.empty() ? nullptr
                     : IMG_Load_RW(SDL_RWFromConstMem(data.data(), static_cast<int>(data.size())), 1);
    if (!surface) {
        Debug::LogError("Download: no image in " + url_ +
                        (error().empty() ? std::string() : " (" + error() + ")"));
        return nullptr;
    }
    texture_ = std::make_shared<Texture2D>(surface);
    return texture_;
}

void Download::EndWith(std::string message) {
    NetWorker::Cancel(transfer_);
    // The worker may still hold the cancelled transfer, so the error goes into a fresh one. That
    // one is never submitted, which is why delivered is set by hand.
    transfer_ = std::make_shared<Transfer>();
    transfer_->Fail(WebRequestResult::ConnectionError, std::move(message));
    transfer_->delivered = true;
}

void Download::Dispose() {
    // Swapping with an empty string gives the memory back, where clear() could keep the buffer.
    // The handle stays done and its result is kept.
    if (transfer_->delivered)
        std::string().swap(transfer_->body);
    else
        EndWith("released before it was done");
    texture_.reset();
}

}  // namespace engine
