/*
 * Runs Download against a local HTTP server and files in a temporary folder, and checks what the
 * handle reports afterwards. Most tests set an answer, start a transfer and step the engine,
 * because a result the worker has read reaches its handle in a frame; StartSync and
 * WaitForCompletion do without the frame for local files. Failures also end as done handles, with
 * an error and no text, so waiting loops finish. A transfer lasts only while its handle is held
 * and not disposed.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "NetFixture.h"
#include "Waiter.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/net/Download.h"
#include "engine/render/Texture.h"

using engine::Download;

namespace {

class DownloadTest : public NetFixture {};

// The length is given because the literal contains a zero byte: without it the string would end
// after the first 4 of its 13 bytes, and nothing would show that a body survives a zero in the
// middle.
const std::string kBinary("\x89PNG\0\x01\xff\xfe tail", 13);

TEST_F(DownloadTest, RemoteTextAndBinaryBodiesArriveWhole) {
    server.Set("/text", LocalHttpServer::Text(200, "toffee\nline two"));
    server.Set("/bin", LocalHttpServer::Text(200, kBinary, "application/octet-stream"));
    auto text = Download::Start(server.Url("/text"));
    auto bin = Download::Start(server.Url("/bin"));
    ASSERT_TRUE(RunUntilDone(text));
    ASSERT_TRUE(RunUntilDone(bin));
    EXPECT_EQ(text->text(), "toffee\nline two");
    EXPECT_EQ(text->error(), "");
    EXPECT_EQ(text->responseCode(), 200);
    EXPECT_EQ(bin->bytes(), kBinary);
}

TEST_F(DownloadTest, ResultsAreHandedOverOnlyAtTheStartOfAFrame) {
    TempDir::Write(dir.File("cfg.xml"), "<cfg/>");
    auto d = Download::Start("file://" + dir.File("cfg.xml"));
    // Waits for the worker without stepping a frame, which holds open the gap between read and
    // handed over so that it can be checked.
    ASSERT_TRUE(engine::NetWorker::WaitForResults(std::chrono::seconds(5)));
    EXPECT_FALSE(d->isDone()) << "read by the worker, not yet handed over";
    EXPECT_EQ(d->text(), "");
    engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(d->isDone());
    EXPECT_EQ(d->text(), "<cfg/>");
}

struct FailureCase {
    const char* name;
    LocalHttpServer::Answer answer;
    // Looked for anywhere in the error. An empty part is found in any string, so such a case rests
    // on the check that the error is not empty.
    const char* errorPart;
};

class DownloadFailures : public DownloadTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(DownloadFailures, EndDoneWithEmptyTextAndAnError) {
    server.Set("/x", GetParam().answer);
    auto d = Download::Start(server.Url("/x"));
    ASSERT_TRUE(RunUntilDone(d));
    EXPECT_EQ(d->text(), "") << "a failed download has no text";
    EXPECT_FALSE(d->error().empty());
    EXPECT_NE(d->error().find(GetParam().errorPart), std::string::npos) << d->error();
    EXPECT_EQ(d->texture(), nullptr);
}

// SetUp caps bodies at 1 << 20 bytes (1 MiB), so the 8 MiB and 2 MiB answers both go over. The 404
// and 500 answers carry a body, which must not appear as text.
INSTANTIATE_TEST_SUITE_P(
    Server, DownloadFailures,
    ::testing::Values(
        FailureCase{"NotFound", LocalHttpServer::Text(404, "missing page"), "HTTP 404"},
        FailureCase{"ServerError", LocalHttpServer::Text(500, "oops"), "HTTP 500"},
        FailureCase{"Garbage", LocalHttpServer::Garbage("\x01\x02 not http at all\r\n\r\n"), ""},
        FailureCase{"ClosedMidBody", LocalHttpServer::ClosedMidBody("only half", 100), ""},
        FailureCase{"BodyOverTheCap", LocalHttpServer::Huge(8 << 20), "larger than"},
        FailureCase{"DeclaredOverTheCap", LocalHttpServer::Text(200, std::string(2 << 20, 'a')),
                    "larger than"},
        FailureCase{"RedirectToAFile", LocalHttpServer::Redirect(302, "file:///etc/passwd"), "file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DownloadTest, RedirectsAreFollowedBetweenWebUrls) {
    server.Set("/old", LocalHttpServer::Redirect(301, "/new"));
    server.Set("/new", LocalHttpServer::Text(200, "moved here"));
    auto d = Download::Start(server.Url("/old"));
    ASSERT_TRUE(RunUntilDone(d));
    EXPECT_EQ(d->text(), "moved here");
}

TEST_F(DownloadTest, AStallingServerTimesOutAndNothingHangs) {
    // 300 ms is well under the ten seconds RunUntilDone allows, so the transfer's own limit ends
    // the wait and not the test's deadline.
    SetLimits(300, 1 << 20);
    server.Set("/stall", LocalHttpServer::Stall());
    auto d = Download::Start(server.Url("/stall"));
    ASSERT_TRUE(RunUntilDone(d));
    EXPECT_NE(d->error().find("timed out"), std::string::npos) << d->error();
    EXPECT_EQ(d->text(), "");
}

TEST_F(DownloadTest, LocalUrlsReadFromDisk) {
    TempDir::Write(dir.File("cfg.xml"), "<cfg/>");
    std::filesystem::create_directories(dir.File("assets/OrvoAds"));
    TempDir::Write(dir.File("assets/OrvoAds/cfg.xml"), "<packaged/>");
    // This file sits beside the assets folder, where both "../" cases would lead if followed:
    // assets/OrvoAds/../../secret.txt is this file. Because it exists, those cases have to fail by
    // refusal and not as a missing file.
    TempDir::Write(dir.File("secret.txt"), "outside the assets");
    struct Case {
        std::string url;
        std::string text;
        std::string errorPart;
    };
    const std::vector<Case> cases = {
        {"file://" + dir.File("cfg.xml"), "<cfg/>", ""},
        {"file://localhost" + dir.File("cfg.xml"), "<cfg/>", ""},
        {"file://" + dir.File("missing.xml"), "", "no such file"},
        {"file://" + dir.path().string(), "", "no such file"},
        {"jar:file:///data/app/base.apk!/assets/OrvoAds/cfg.xml", "<packaged/>", ""},
        {"jar:file:///data/app/base.apk!/assets/OrvoAds/none.xml", "", "no such file"},
        {"jar:file:///data/app/base.apk!/assets/../secret.txt", "", "refused asset path"},
        {"jar:file:///data/app/base.apk!/assets/OrvoAds/../../secret.txt", "", "refused asset path"},
        {"jar:file:///data/app/base.apk!/classes.dex", "", "not a path under the assets"},
        {"ftp://127.0.0.1/x", "", "unsupported URL"},
        {"", "", "unsupported URL"},
    };
    // Handles are stored in the order of cases, so one index pairs them; letting one go would stop
    // its transfer.
    std::vector<std::shared_ptr<Download>> downloads;
    for (const Case& c : cases) downloads.push_back(Download::Start(c.url));
    for (size_t i = 0; i < cases.size(); ++i) {
        ASSERT_TRUE(RunUntilDone(downloads[i])) << cases[i].url;
        EXPECT_EQ(downloads[i]->text(), cases[i].text) << cases[i].url;
        // An empty errorPart marks a case that must succeed, so the error itself has to be empty;
        // a search for an empty part would pass with any error.
        if (cases[i].errorPart.empty())
            EXPECT_EQ(downloads[i]->error(), "") << cases[i].url;
        else
            EXPECT_NE(downloads[i]->error().find(cases[i].errorPart), std::string::npos)
                << cases[i].url << ": " << downloads[i]->error();
    }
}

TEST_F(DownloadTest, ASyncWaitOnAFileNeedsNoFrame) {
    TempDir::Write(dir.File("cfg.xml"), "<cfg ver=\"1\"/>");
    auto d = Download::StartSync("file://" + dir.File("cfg.xml"));
    EXPECT_TRUE(d->isDone());
    EXPECT_EQ(d->text(), "<cfg ver=\"1\"/>");

    auto missing = Download::StartSync("file://" + dir.File("none.xml"));
    EXPECT_TRUE(missing->isDone()) << "done on failure too, so a wait never spins forever";
    EXPECT_FALSE(missing->error().empty());

    // One the worker has already read but not handed over: the wait takes it, and the next
    // frame's hand-over does not see it again.
    auto read = Download::Start("file://" + dir.File("cfg.xml"));
    ASSERT_TRUE(engine::NetWorker::WaitForResults(std::chrono::seconds(5)));
    EXPECT_TRUE(read->WaitForCompletion());
    EXPECT_EQ(read->text(), "<cfg ver=\"1\"/>");
    EXPECT_EQ(engine::NetWorker::pending(), 0);
}

TEST_F(DownloadTest, ASyncWaitRefusesRemoteUrls) {
    // The stalling answer gives the refusal its meaning: a wait that was let through would block
    // here until the time limit.
    server.Set("/cfg", LocalHttpServer::Stall());
    auto d = Download::StartSync(server.Url("/cfg"));
    EXPECT_TRUE(d->isDone());
    EXPECT_EQ(d->text(), "");
    EXPECT_NE(d->error().find("cannot be waited for"), std::string::npos) << d->error();
    EXPECT_TRUE(engine::Debug::CapturedContains("cannot be waited for", engine::Debug::Level::Error));
}

TEST_F(DownloadTest, ImagesDecodeIntoTextures) {
    // The sides are unequal so that a swapped width and height would be noticed.
    engine::Texture2D picture(3, 2);
    picture.SetPixel(0, 0, engine::Color(1, 0, 0, 1));
    const auto png = picture.EncodeToPNG();
    server.Set("/icon.png", LocalHttpServer::Text(200, std::string(png.begin(), png.end()), "image/png"));
    server.Set("/notimage", LocalHttpServer::Text(200, "plain words"));
    auto icon = Download::Start(server.Url("/icon.png"));
    auto words = Download::Start(server.Url("/notimage"));
    ASSERT_TRUE(RunUntilDone(icon));
    ASSERT_TRUE(RunUntilDone(words));
    auto texture = icon->texture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 2);
    EXPECT_EQ(texture->GetPixel(0, 0), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(icon->texture(), texture) << "decoded once";
    EXPECT_EQ(words->texture(), nullptr);
    EXPECT_TRUE(engine::Debug::CapturedContains("no image in", engine::Debug::Level::Error));

    icon->Dispose();
    EXPECT_EQ(icon->text(), "");
}

// The handle is taken by value, so the routine keeps the transfer alive while suspended; seen is a
// reference, and the caller's string must outlive the routine.
engine::Routine AwaitDownload(std::shared_ptr<Download> d, std::string& seen) {
    co_await engine::WaitDone(d);
    seen = d->text();
}

TEST_F(DownloadTest, ARoutineWaitsForADownload) {
    server.Set("/remote.txt", LocalHttpServer::Text(200, "remote text"));
    auto* probe = engine::GameObject::Create("menu")->AddComponent<Waiter>();
    std::string seen = "nothing yet";
    auto d = Download::Start(server.Url("/remote.txt"));
    probe->StartCoroutine(AwaitDownload(d, seen));
    engine.Step(1.0f / 60.0f);
    ASSERT_TRUE(RunUntilDone(d));
    // One more frame, so the check does not depend on the routine resuming in the same frame as
    // the hand-over.
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(seen, "remote text");
}

TEST_F(DownloadTest, ReleasingAHandleStopsItsTransfer) {
    server.Set("/stall", LocalHttpServer::Stall());
    auto kept = Download::Start(server.Url("/stall"));
    // The temporary handle dies at the end of the statement, so this transfer is released without
    // Dispose; both ways must bring pending to 0 with no frame stepped.
    Download::Start(server.Url("/stall"));  // dropped at once
    kept->Dispose();
    EXPECT_TRUE(kept->isDone()) << "a released handle never leaves a waiter spinning";
    EXPECT_EQ(engine::NetWorker::pending(), 0);
}

}  // namespace
