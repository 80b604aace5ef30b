/*
 * Runs the download helper against a real HTTP server on this machine and checks what reaches its
 * callbacks and its target files. Requests proceed in real time while callbacks are delivered as
 * the world is stepped, so the fixture alternates between waiting for the network worker and
 * running a frame. Every finished request is appended to one list, which the tests inspect
 * afterwards. The cases cover success, error statuses, redirects, a server that never answers and
 * a scene change in mid-download.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/net/NetWorker.h"
#include "engine/scene/SceneManager.h"
#include "platform/DownLoad.h"
#include "tests/share/ShareWorld.h"
#include "tests/support/LocalHttpServer.h"

namespace fs = std::filesystem;
using engine::WebRequest;
using engine::WebRequestResult;

namespace {

class DownLoadTest : public ::testing::Test {
  protected:
    // Frames until `count` callbacks came or ten seconds of wall time passed; the worker is
    // waited for between frames.
    bool RunUntilCalled(size_t count) {
        // The steady clock is not moved by changes to the system time. The limit turns a callback
        // that never comes into a failed assertion instead of an endless loop.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (finished.size() < count) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            engine::NetWorker::WaitForResults(std::chrono::milliseconds(50));
            world.engine().Step(1.0f / 60.0f);
        }
        return true;
    }
    DownLoad::ActionResult Collect() {
        return [this](const std::shared_ptr<WebRequest>& r) { finished.push_back(r); };
    }

    // Declared before the world and therefore destroyed after it, so the server is still there
    // while the world shuts its requests down.
    LocalHttpServer server;
    ShareWorld world;
    std::vector<std::shared_ptr<WebRequest>> finished;
};

TEST_F(DownLoadTest, FetchesToMemoryAndToAFileWithTheFixedSettings) {
    server.Set("/a.txt", LocalHttpServer::Text(200, "alpha"));
    // The explicit length is needed because the data begins with a zero byte: built from the bare
    // literal, the string would be empty.
    server.Set("/b.bin", LocalHttpServer::Text(200, std::string("\x00\x01\x02", 3), "application/octet-stream"));
    const std::string file = world.dir().File("b.bin");
    DownLoad::Instance()->DownloadFile(server.Url("/a.txt"), Collect());
    DownLoad::Instance()->DownloadFile(server.Url("/b.bin"), file, Collect());
    ASSERT_TRUE(RunUntilCalled(2));
    for (const auto& r : finished) {
        EXPECT_EQ(r->result(), WebRequestResult::Success) << r->url();
        EXPECT_EQ(r->responseCode(), 200) << r->url();
        EXPECT_EQ(r->timeout, 60);
        EXPECT_EQ(r->redirectLimit, 0);
        EXPECT_FALSE(r->useHttpContinue);
        EXPECT_FALSE(r->chunkedTransfer);
    }
    // Both downloads run at once and may finish in either order, so the one kept in memory is
    // picked by its address and not by its index.
    const auto memory = finished[0]->url() == server.Url("/a.txt") ? finished[0] : finished[1];
    EXPECT_EQ(memory->text(), "alpha");
    EXPECT_EQ(TempDir::Read(file), std::string("\x00\x01\x02", 3));
    EXPECT_EQ(DownLoad::Instance()->gameObject()->name, "DownLoad");
}

TEST_F(DownLoadTest, ErrorsAndRedirectsReachTheCallbackAndLeaveTheFileAsItWas) {
    struct Case {
        const char* path;
        LocalHttpServer::Answer answer;
        long status;
        WebRequestResult result;
    };
    const std::vector<Case> cases = {
        {"/missing", LocalHttpServer::Text(404, "no such page"), 404, WebRequestResult::ProtocolError},
        {"/moved", LocalHttpServer::Redirect(302, "/elsewhere"), 302, WebRequestResult::Success},
        {"/broken", LocalHttpServer::Text(500, "oops"), 500, WebRequestResult::ProtocolError},
    };
    server.Set("/elsewhere", LocalHttpServer::Text(200, "followed"));
    for (const Case& c : cases) {
        // Each case looks at element 0 and waits for one callback, so results of the case before
        // must be gone.
        finished.clear();
        server.Set(c.path, c.answer);
        const std::string file = world.dir().File("kept.txt");
        // The file exists beforehand, so an error page written over it, such as "no such page",
        // would show up as changed content.
        TempDir::Write(file, "the old copy");
        DownLoad::Instance()->DownloadFile(server.Url(c.path), file, Collect());
        ASSERT_TRUE(RunUntilCalled(1)) << c.path;
        EXPECT_EQ(finished[0]->responseCode(), c.status) << c.path;
        EXPECT_EQ(finished[0]->result(), c.result) << c.path;
        EXPECT_EQ(TempDir::Read(file), "the old copy") << c.path;
        std::vector<fs::path> left;
        for (const auto& e : fs::directory_iterator(world.dir().path())) left.push_back(e.path().filename());
        EXPECT_EQ(std::count(left.begin(), left.end(), fs::path("kept.txt")), 1) << c.path;
    }
    EXPECT_EQ(server.Hits("/elsewhere"), 0) << "no redirect is followed";
}

TEST_F(DownLoadTest, ManyRunAtOnceAndAStalledServerEndsAsATimeout) {
    server.Set("/stall", LocalHttpServer::Stall());
    for (int i = 0; i < 5; ++i) server.Set("/n" + std::to_string(i), LocalHttpServer::Text(200, std::to_string(i)));
    DownLoad* helper = DownLoad::Instance();
    // One second lets the stalled request time out well within the ten seconds that RunUntilCalled
    // allows.
    helper->timeout = 1;
    helper->DownloadFile(server.Url("/stall"), Collect());
    for (int i = 0; i < 5; ++i) helper->DownloadFile(server.Url("/n" + std::to_string(i)), Collect());
    ASSERT_TRUE(RunUntilCalled(6));
    // The stalled request was started first but must be reported last. If downloads waited for one
    // another, the five quick ones would come after it.
    EXPECT_EQ(finished.back()->url(), server.Url("/stall"));
    EXPECT_EQ(finished.back()->result(), WebRequestResult::Timeout);
}

TEST_F(DownLoadTest, ASceneChangeStopsUnfinishedDownloadsWithoutACallback) {
    server.Set("/stall", LocalHttpServer::Stall());
    DownLoad::Instance()->DownloadFile(server.Url("/stall"), Collect());
    // Lets a frame pass with the download under way before the scene is changed.
    world.engine().Step(1.0f / 60.0f);
    ASSERT_TRUE(world.engine().scenes().LoadSceneList());
    engine::SceneManager::LoadScene("empty");
    world.Run(0.1f);
    EXPECT_EQ(world.engine().world().FindObjectOfType<DownLoad>(true), nullptr);
    // Network work follows the wall clock, not the stepped time, so frames are run for 300 ms of
    // real time to give a stray callback the chance to arrive.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (std::chrono::steady_clock::now() < deadline) world.Run(0.02f);
    EXPECT_TRUE(finished.empty());
    EXPECT_NE(DownLoad::Instance(), nullptr) << "the next use makes a fresh helper";
}

}  // namespace
