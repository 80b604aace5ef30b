/*
 * Brackets each network test: log capture and default limits are set before it, and afterwards
 * frames are stepped until no transfer is pending, with a failure if that takes over ten seconds.
 */
#include "NetFixture.h"

#include "engine/core/Debug.h"
#include "engine/platform/Application.h"

engine::EngineSettings NetFixture::Settings(const TempDir& dir) {
    engine::EngineSettings settings;
    settings.application.dataDir = dir.File("data");
    settings.application.assetsDir = dir.File("assets");
    settings.application.openUrlsForReal = false;
    return settings;
}

void NetFixture::SetUp() {
    engine::Debug::StartCapture();
    SetLimits(5000, 1 << 20);
}

void NetFixture::TearDown() {
    EXPECT_TRUE(Settle()) << "a transfer was left running";
    engine::Debug::StopCapture();
}

void NetFixture::SetLimits(long totalTimeoutMs, std::int64_t maxBodyBytes) {
    engine::NetLimits limits;
    limits.connectTimeoutMs = 2000;
    limits.totalTimeoutMs = totalTimeoutMs;
    limits.maxBodyBytes = maxBodyBytes;
    engine::NetLimits::Set(limits);
}

bool NetFixture::Settle() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (engine::NetWorker::pending() > 0) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        // Waiting alone would not empty the count: a result the worker has read stays pending
        // until a Step hands it over.
        engine::NetWorker::WaitForResults(std::chrono::milliseconds(20));
        engine.Step(1.0f / 60.0f);
    }
    return true;
}
