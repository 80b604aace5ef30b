#include "engine/net/NetWorker.h"

#include <curl/curl.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Services.h"
#include "engine/net/Transfer.h"

namespace engine {
namespace {

using TransferPtr = std::shared_ptr<Transfer>;

struct State {
    std::mutex mutex;
    std::condition_variable finishedSignal;
    std::vector<TransferPtr> incoming;
    std::vector<TransferPtr> cancels;
    std::deque<TransferPtr> finished;
    std::vector<TransferPtr> nextFrameLocals;  // local reads the next Poll does itself
    bool localsOnNextFrame = false;
    int pending = 0;
    bool stopping = false;
    CURLM* multi = nullptr;
    std::thread worker;

    ~State() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        if (multi) curl_multi_wakeup(multi);
        if (worker.joinable()) worker.join();
        if (multi) curl_multi_cleanup(multi);
    }
};

State& S() { return Services::Current().Get<State>(); }

void Finished(State& s, const TransferPtr& t) {
    std::lock_guard lock(s.mutex);
    if (t->stage == Transfer::Stage::Cancelled) return;
    t->stage = Transfer::Stage::Finished;
    s.finished.push_back(t);
    s.finishedSignal.notify_all();
}

// Worker thread: one libcurl multi handle for every remote transfer; local files are read
// between waits. Only libcurl and the transfers' own fields are touched here.
// The worker is handed its Engine's state: which Engine is current is the main thread's business.
void WorkerLoop(State& s) {
    std::map<CURL*, TransferPtr> active;
    while (true) {
        std::vector<TransferPtr> incoming, cancels;
        {
            std::lock_guard lock(s.mutex);
            if (s.stopping) break;
            incoming.swap(s.incoming);
            cancels.swap(s.cancels);
        }
        for (const TransferPtr& t : cancels) {
            for (auto it = active.begin(); it != active.end(); ++it) {
                if (it->second != t) continue;
                curl_multi_remove_handle(s.multi, it->first);
                curl_easy_cleanup(it->first);
                t->Discard();
                active.erase(it);
                break;
            }
        }
        for (const TransferPtr& t : incoming) {
            {
                std::lock_guard lock(s.mutex);
                if (t->stage != Transfer::Stage::Queued) continue;  // cancelled, or taken by a sync wait
                t->stage = Transfer::Stage::Running;
            }
            if (t->source == Transfer::Source::LocalFile) {
                t->ReadLocal();
                Finished(s, t);
                continue;
            }
            CURL* easy = curl_easy_init();
            if (!easy || !t->SetUp(easy)) {
                if (!easy) t->Fail(WebRequestResult::ConnectionError, "cannot start a transfer");
                if (easy) curl_easy_cleanup(easy);
                Finished(s, t);
                continue;
            }
            curl_multi_add_handle(s.multi, easy);
            active[easy] = t;
        }

        int running = 0;
        curl_multi_perform(s.multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(s.multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* easy = msg->easy_handle;
            const CURLcode code = msg->data.result;
            auto it = active.find(easy);
            TransferPtr t = it->second;
            active.erase(it);
            t->Finish(code, easy);
            curl_multi_remove_handle(s.multi, easy);
            curl_easy_cleanup(easy);
            Finished(s, t);
        }
        curl_multi_poll(s.multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& [easy, t] : active) {
        curl_multi_remove_handle(s.multi, easy);
        curl_easy_cleanup(easy);
        t->Discard();
    }
}

}  // namespace

void NetWorker::Submit(std::shared_ptr<Transfer> transfer) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    ++s.pending;
    if (transfer->source == Transfer::Source::Failed) {
        // Refused before it started: handed over at the next frame like any other outcome.
        transfer->stage = Transfer::Stage::Finished;
        s.finished.push_back(std::move(transfer));
        s.finishedSignal.notify_all();
        return;
    }
    if (s.localsOnNextFrame && transfer->source == Transfer::Source::LocalFile) {
        s.nextFrameLocals.push_back(std::move(transfer));
        return;
    }
    if (!s.multi) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        s.multi = curl_multi_init();
        s.worker = std::thread(WorkerLoop, std::ref(s));
    }
    s.incoming.push_back(std::move(transfer));
    curl_multi_wakeup(s.multi);
}

void NetWorker::Cancel(const std::shared_ptr<Transfer>& transfer) {
    // A handle that outlives its Engine's worker (held by an object going after it) has
    // nothing left to cancel.
    State* found = Services::Current().Find<State>();
    if (!found) return;
    State& s = *found;
    std::lock_guard lock(s.mutex);
    if (transfer->delivered || transfer->stage == Transfer::Stage::Cancelled) return;
    if (transfer->stage != Transfer::Stage::Finished) --s.pending;
    const bool running = transfer->stage == Transfer::Stage::Running;
    transfer->stage = Transfer::Stage::Cancelled;
    if (running && transfer->source == Transfer::Source::Remote) {
        s.cancels.push_back(transfer);
        curl_multi_wakeup(s.multi);
    }
    for (auto it = s.finished.begin(); it != s.finished.end(); ++it) {
        if (*it != transfer) continue;
        --s.pending;
        s.finished.erase(it);
        break;
    }
}

void NetWorker::FinishLocalNow(const std::shared_ptr<Transfer>& transfer) {
    State& s = S();
    std::unique_lock lock(s.mutex);
    if (transfer->delivered) return;
    if (transfer->stage == Transfer::Stage::Queued) {
        // Read it here: the worker may be busy, and this wait must not depend on it.
        transfer->stage = Transfer::Stage::Running;
        lock.unlock();
        if (transfer->source == Transfer::Source::LocalFile) transfer->ReadLocal();
        lock.lock();
        transfer->stage = Transfer::Stage::Finished;
    } else {
        // The worker is reading it: file reads never wait for the frame thread.
        s.finishedSignal.wait(lock, [&] { return transfer->stage != Transfer::Stage::Running; });
        for (auto it = s.finished.begin(); it != s.finished.end(); ++it)
            if (*it == transfer) {
                s.finished.erase(it);
                break;
            }
    }
    --s.pending;
    transfer->delivered = true;
}

void NetWorker::SetLocalReadsOnTheNextFrame(bool onNextFrame) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.localsOnNextFrame = onNextFrame;
}

void NetWorker::Poll() {
    State& s = S();
    std::vector<TransferPtr> locals;
    {
        std::lock_guard lock(s.mutex);
        locals.swap(s.nextFrameLocals);
    }
    for (const TransferPtr& t : locals) {
        {
            std::lock_guard lock(s.mutex);
            if (t->stage != Transfer::Stage::Queued) continue;  // cancelled, or taken by a sync wait
            t->stage = Transfer::Stage::Running;
        }
        t->ReadLocal();
        Finished(s, t);
    }
    std::unique_lock lock(s.mutex);
    if (s.finished.empty()) return;
    // Made only when there is something to hand over: even an empty deque allocates.
    std::deque<TransferPtr> ready;
    ready.swap(s.finished);
    s.pending -= static_cast<int>(ready.size());
    lock.unlock();
    for (const TransferPtr& t : ready) t->delivered = true;
}

bool NetWorker::WaitForResults(std::chrono::milliseconds timeout) {
    State& s = S();
    std::unique_lock lock(s.mutex);
    return s.finishedSignal.wait_for(lock, timeout, [&] { return !s.finished.empty(); });
}

int NetWorker::pending() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.pending;
}

}  // namespace engine
