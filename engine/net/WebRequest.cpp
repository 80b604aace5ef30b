/*
 * Presents one GET to its caller. Send() copies the settings into a Transfer shared with
 * NetWorker, and the getters read the outcome from it, but only once delivered is set; until then
 * they report a request in progress with empty values.
 */
#include "engine/net/WebRequest.h"

#include "engine/net/NetWorker.h"
#include "engine/net/Transfer.h"

namespace engine {
namespace {
// The getters return references, so the empty answer needs storage that outlives the call.
const std::string kEmpty;
}  // namespace

WebRequest::WebRequest(std::string url) : url_(std::move(url)), transfer_(std::make_shared<Transfer>()) {}

WebRequest::~WebRequest() {
    if (sent_) NetWorker::Cancel(transfer_);
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(url)));
}

void WebRequest::SetDownloadToMemory() { filePath_.clear(); }
void WebRequest::SetDownloadToFile(std::string path) { filePath_ = std::move(path); }

void WebRequest::Send() {
    if (sent_) return;
    sent_ = true;
    Transfer& t = *transfer_;
    t.url = url_;
    t.filePath = filePath_;
    // libcurl takes -1 as no limit, so negative values become 0, which means do not follow.
    t.redirectLimit = redirectLimit < 0 ? 0 : redirectLimit;
    t.expectContinue = useHttpContinue;
    // The timeout can only shorten the overall limit: 60 becomes 60000 ms and applies only if that
    // is less.
    if (timeout > 0 && timeout * 1000L < t.limits.totalTimeoutMs) t.limits.totalTimeoutMs = timeout * 1000L;
    if (url_.rfind("http://", 0) != 0 && url_.rfind("https://", 0) != 0) {
        t.source = Transfer::Source::Failed;
        // A failed transfer is still submitted, so its error arrives the same way as other
        // results.
        t.Fail(WebRequestResult::ConnectionError, "unsupported URL: " + url_);
    }
    NetWorker::Submit(transfer_);
}

void WebRequest::Abort() {
    if (!sent_ || transfer_->delivered) return;
    NetWorker::Cancel(transfer_);
    // The worker may still hold the old transfer, so the aborted outcome goes into a new one and
    // isDone() is true at once.
    transfer_ = std::make_shared<Transfer>();
    transfer_->Fail(WebRequestResult::ConnectionError, "aborted");
    transfer_->delivered = true;
}

bool WebRequest::isDone() const { return transfer_->delivered; }
WebRequestResult WebRequest::result() const {
    return transfer_->delivered ? transfer_->result : WebRequestResult::InProgress;
}
long WebRequest::responseCode() const { return transfer_->delivered ? transfer_->responseCode : 0; }
const std::string& WebRequest::error() const { return transfer_->delivered ? transfer_->error : kEmpty; }
const std::string& WebRequest::text() const { return transfer_->delivered ? transfer_->body : kEmpty; }

}  // namespace engine
