#pragma once
#include <chrono>
#include <memory>

namespace engine {

struct Transfer;

// The one background thread that carries every transfer: remote ones on a libcurl multi
// handle, local file reads between its waits. Finished transfers wait in a queue until the
// frame thread polls at the start of a frame; no game code ever runs on the worker.
class NetWorker {
  public:
    static void Submit(std::shared_ptr<Transfer> transfer);
    // Stops a transfer that has not finished; it ends as "aborted" and is never handed over.
    static void Cancel(const std::shared_ptr<Transfer>& transfer);
    // Completes a local transfer on the calling thread (reading it here if the worker has not
    // begun) and hands it over at once; used by synchronous waits.
    static void FinishLocalNow(const std::shared_ptr<Transfer>& transfer);

    // Frame thread: hands finished transfers over to their handles (done flags, results).
    static void Poll();
    // Headless runs: local files are read by the next Poll on the frame thread instead of the
    // worker, so that a run gives the same frames whatever the machine's load.
    static void SetLocalReadsOnTheNextFrame(bool onNextFrame);
    // Blocks until a finished transfer waits for Poll or the time runs out (tests, shutdown).
    static bool WaitForResults(std::chrono::milliseconds timeout);
    // Transfers submitted and not yet handed over.
    static int pending();
};

}  // namespace engine
