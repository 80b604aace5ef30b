#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "engine/Engine.h"
#include "engine/net/NetLimits.h"
#include "engine/net/NetWorker.h"
#include "support/LocalHttpServer.h"
#include "support/TempDir.h"

// A running engine, a local server and short network limits; every transfer is over (handed
// over or stopped) when a test ends.
class NetFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Steps frames until the handle is done; the worker is waited for between frames, so a
    // test takes as long as its transfers and no longer. Fails after ten seconds.
    template <class H>
    bool RunUntilDone(const std::shared_ptr<H>& handle) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!handle->isDone()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            engine::NetWorker::WaitForResults(std::chrono::milliseconds(50));
            engine.Step(1.0f / 60.0f);
        }
        return true;
    }
    // Waits until no transfer is left running or waiting for a hand-over.
    bool Settle();

    void SetLimits(long totalTimeoutMs, std::int64_t maxBodyBytes);
    // Its own data and assets folders under dir; links are only recorded.
    static engine::EngineSettings Settings(const TempDir& dir);

    LocalHttpServer server;
    TempDir dir;
    engine::Engine engine{Settings(dir)};
};
