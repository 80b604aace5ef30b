/*
 * Runs web requests against a local HTTP server and checks the result, status code, body and error
 * that the caller sees. A test first sets the server's answer for a path, then sends the request
 * and runs the engine until it is done, and only then reads the outcome. Further tests cover
 * downloads to a file, requests awaited in routines, and requests that are aborted or lose their
 * owner.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "NetFixture.h"
#include "Waiter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/net/WebRequest.h"

using engine::WebRequest;
using engine::WebRequestResult;
using Answer = LocalHttpServer::Answer;

namespace {

class WebRequestTest : public NetFixture {
  protected:
    // The limits are set before Send, which starts the request. A request that does not finish
    // fails the test here but is still returned, so the caller's own checks also run.
    std::shared_ptr<WebRequest> Fetch(const std::string& path, int redirectLimit = 32, int timeout = 0) {
        auto r = WebRequest::Get(server.Url(path));
        r->redirectLimit = redirectLimit;
        r->timeout = timeout;
        r->Send();
        EXPECT_TRUE(RunUntilDone(r)) << path;
        return r;
    }
    // Files in the test folder other than the ones named: a failed request leaves none.
    std::vector<std::string> FilesBeside(const std::string& name) {
        std::vector<std::string> out;
        // Looks at the top level only. The order of the entries is not specified, which does not
        // matter for a comparison with an empty list.
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            if (e.path().filename() != name) out.push_back(e.path().filename().string());
        return out;
    }
};

struct Case {
    const char* name;
    Answer answer;
    int redirectLimit;
    WebRequestResult result;
    long code;
    // Null leaves the body unchecked, while "" demands an empty one.
    const char* text;
};

class WebRequestOutcomes : public WebRequestTest, public ::testing::WithParamInterface<Case> {};

// Each case sets its own answer at /x and fetches it. /target and /loop are set for all cases, so
// that the redirecting ones have somewhere to lead.
TEST_P(WebRequestOutcomes, ReachTheCallerAsTheyCame) {
    const Case& c = GetParam();
    server.Set("/x", c.answer);
    server.Set("/target", LocalHttpServer::Text(200, "target body"));
    // Redirects to itself, so following it uses up a redirect limit of any size.
    server.Set("/loop", LocalHttpServer::Redirect(302, "/loop"));
    auto r = Fetch("/x", c.redirectLimit);
    EXPECT_EQ(r->result(), c.result) << r->error();
    EXPECT_EQ(r->responseCode(), c.code);
    if (c.text) {
        EXPECT_EQ(r->text(), c.text);
    }
    // An error text must be there exactly when the result is not Success.
    EXPECT_EQ(r->error().empty(), c.result == WebRequestResult::Success) << r->error();
}

// An HTTP error status is a ProtocolError and keeps its body. At limit zero the redirect itself is
// the answer, so 302 counts as Success, whereas running out of redirects is a ProtocolError. A
// transfer that breaks off is a ConnectionError but keeps a status that had already arrived, so
// ClosedMidBody reports 200 and Garbage reports 0. The Binary body is built with an explicit
// length because it starts with a zero byte, where a plain C string would end.
INSTANTIATE_TEST_SUITE_P(
    Server, WebRequestOutcomes,
    ::testing::Values(Case{"Text", LocalHttpServer::Text(200, "hello"), 32, WebRequestResult::Success, 200,
                           "hello"},
                      Case{"Binary", LocalHttpServer::Text(200, std::string("\0\1\2\xff", 4)), 32,
                           WebRequestResult::Success, 200, nullptr},
                      Case{"NotFoundKeepsItsBody", LocalHttpServer::Text(404, "no such page"), 32,
                           WebRequestResult::ProtocolError, 404, "no such page"},
                      Case{"ServerError", LocalHttpServer::Text(500, "oops"), 32,
                           WebRequestResult::ProtocolError, 500, "oops"},
                      Case{"RedirectNotFollowedAtLimitZero", LocalHttpServer::Redirect(302, "/target"), 0,
                           WebRequestResult::Success, 302, "moved"},
                      Case{"RedirectFollowed", LocalHttpServer::Redirect(301, "/target"), 5,
                           WebRequestResult::Success, 200, "target body"},
                      Case{"TooManyRedirects", LocalHttpServer::Redirect(302, "/loop"), 3,
                           WebRequestResult::ProtocolError, 302, nullptr},
                      Case{"RedirectToAFileRefused", LocalHttpServer::Redirect(302, "file:///etc/hostname"),
                           5, WebRequestResult::ConnectionError, 302, ""},
                      Case{"Garbage", LocalHttpServer::Garbage("SSH-2.0-nothing like http\r\n\r\n"), 32,
                           WebRequestResult::ConnectionError, 0, nullptr},
                      Case{"ClosedMidBody", LocalHttpServer::ClosedMidBody("12345", 5000), 32,
                           WebRequestResult::ConnectionError, 200, nullptr},
                      Case{"BodyOverTheCap", LocalHttpServer::Huge(8 << 20), 32,
                           WebRequestResult::ConnectionError, 200, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebRequestTest, BinaryBodiesKeepEveryByte) {
    std::string bytes;
    // Since 7 and 256 have no common factor, each run of 256 bytes holds every byte value once,
    // zero included. 70000 bytes is also more than one 64 KiB block, so a body lost or cut at such
    // a border would show.
    for (int i = 0; i < 70000; ++i) bytes += static_cast<char>(i * 7 % 256);
    server.Set("/blob", LocalHttpServer::Text(200, bytes, "application/octet-stream"));
    EXPECT_EQ(Fetch("/blob")->bytes(), bytes);
}

TEST_F(WebRequestTest, ARedirectAtLimitZeroIsNotFollowed) {
    server.Set("/old", LocalHttpServer::Redirect(302, "/new"));
    auto r = Fetch("/old", 0);
    EXPECT_EQ(r->responseCode(), 302);
    // The status alone could not prove that nothing more was sent, so the server's own count for
    // the target is checked.
    EXPECT_EQ(server.Hits("/new"), 0);
}

TEST_F(WebRequestTest, AStallingServerEndsAsATimeout) {
    server.Set("/stall", LocalHttpServer::Stall());
    // The last argument is the timeout. It must be set, as this server does not finish its answer.
    auto r = Fetch("/stall", 0, 1);
    EXPECT_EQ(r->result(), WebRequestResult::Timeout) << r->error();
    // No status was received, so the code stays 0, as it does for a garbage answer.
    EXPECT_EQ(r->responseCode(), 0);
}

TEST_F(WebRequestTest, NoContinueHandshakeIsAsked) {
    server.Set("/a", LocalHttpServer::Text(200, "ok"));
    Fetch("/a");
    const auto heads = server.Requests();
    ASSERT_EQ(heads.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // request begins with exactly this line.
    EXPECT_EQ(heads[0].rfind("GET /a HTTP/1.1\r\n", 0), 0u) << heads[0];
    EXPECT_EQ(heads[0].find("Expect:"), std::string::npos);
    EXPECT_EQ(heads[0].find("Transfer-Encoding"), std::string::npos);
}

// The same target file is used for two good downloads and then for three that fail in different
// ways: cut off in mid-body, answered in full with a 404, and timed out. The file must change with
// the first two and stay as it is through the rest.
TEST_F(WebRequestTest, AFileTargetIsCreatedOrOverwrittenOnlyOnSuccess) {
    const std::string file = dir.File("creative.png");
    server.Set("/first", LocalHttpServer::Text(200, "first version"));
    server.Set("/second", LocalHttpServer::Text(200, "second"));
    server.Set("/cut", LocalHttpServer::ClosedMidBody("partial bytes", 9000));
    server.Set("/missing", LocalHttpServer::Text(404, "not here"));
    server.Set("/stall", LocalHttpServer::Stall());
    auto toFile = [&](const std::string& path, int timeout = 0) {
        auto r = WebRequest::Get(server.Url(path));
        r->SetDownloadToFile(file);
        r->timeout = timeout;
        r->Send();
        EXPECT_TRUE(RunUntilDone(r));
        // This holds for failures too: a 404 body that text() would give for a request in memory
        // is not there when a file is the target.
        EXPECT_EQ(r->text(), "") << "the body went to the file";
        return r->result();
    };
    EXPECT_EQ(toFile("/first"), WebRequestResult::Success);
    EXPECT_EQ(TempDir::Read(file), "first version");
    EXPECT_EQ(toFile("/second"), WebRequestResult::Success);
    // The second body is shorter than the first, so a write over the old bytes without cutting the
    // file would leave a tail and fail here.
    EXPECT_EQ(TempDir::Read(file), "second") << "overwritten, not appended";

    EXPECT_EQ(toFile("/cut"), WebRequestResult::ConnectionError);
    EXPECT_EQ(toFile("/missing"), WebRequestResult::ProtocolError);
    EXPECT_EQ(toFile("/stall", 1), WebRequestResult::Timeout);
    EXPECT_EQ(TempDir::Read(file), "second") << "failed requests leave the old file whole";
    // Checked after all five downloads, so a leftover from any of them would show.
    EXPECT_EQ(FilesBeside("creative.png"), std::vector<std::string>{}) << "and no temporary files";

    // The server's answer is good here, so the failure can come only from the target folder that
    // does not exist. It is reported as a ConnectionError, and the error text is what tells it
    // from a network fault.
    auto r = WebRequest::Get(server.Url("/first"));
    r->SetDownloadToFile(dir.File("no/such/folder/x.bin"));
    r->Send();
    ASSERT_TRUE(RunUntilDone(r));
    EXPECT_EQ(r->result(), WebRequestResult::ConnectionError);
    EXPECT_NE(r->error().find("cannot write"), std::string::npos) << r->error();
}

// The request is taken by value, so the routine keeps it alive while suspended. The counter is a
// reference and must outlive the routine.
engine::Routine FetchInRoutine(std::shared_ptr<WebRequest> r, int& callbacks) {
    r->Send();
    co_await engine::WaitDone(r);
    // Reached only when the routine is resumed after the request is done. A routine destroyed
    // while waiting never counts.
    ++callbacks;
}

// Each of the eight rounds starts two stalled requests for owner, one in memory and one to a file,
// and one quick request for other. That makes 24 at once, of which 16 cannot finish by themselves.
TEST_F(WebRequestTest, ManyRunAtOnceAndDestroyingTheOwnerStopsThemSilently) {
    server.Set("/quick", LocalHttpServer::Text(200, "quick"));
    server.Set("/stall", LocalHttpServer::Stall());
    auto* owner = engine::GameObject::Create("DownLoad")->AddComponent<Waiter>();
    auto* other = engine::GameObject::Create("other")->AddComponent<Waiter>();
    int ownerCallbacks = 0, otherCallbacks = 0;
    const std::string file = dir.File("never.bin");
    for (int i = 0; i < 8; ++i) {
        owner->StartCoroutine(FetchInRoutine(WebRequest::Get(server.Url("/stall")), ownerCallbacks));
        auto toFile = WebRequest::Get(server.Url("/stall"));
        toFile->SetDownloadToFile(file);
        owner->StartCoroutine(FetchInRoutine(toFile, ownerCallbacks));
        other->StartCoroutine(FetchInRoutine(WebRequest::Get(server.Url("/quick")), otherCallbacks));
    }
    // Ends as soon as the eight quick requests are through. The frame limit bounds the wait to
    // about 600 times 20 ms, or 12 seconds, so a request that hangs fails the test instead of
    // blocking it.
    for (int frame = 0; frame < 600 && otherCallbacks < 8; ++frame) {
        engine::NetWorker::WaitForResults(std::chrono::milliseconds(20));
        engine.Step(1.0f / 60.0f);
    }
    EXPECT_EQ(otherCallbacks, 8);
    EXPECT_EQ(engine::NetWorker::pending(), 16) << "the stalled ones still run";

    engine::Destroy(owner->gameObject());
    // One frame is run so that the destruction and the stopping of the routines have taken effect
    // before the checks.
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(engine::NetWorker::pending(), 0) << "stopped with their routines";
    EXPECT_EQ(ownerCallbacks, 0);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(WebRequestTest, AbortEndsARunningRequest) {
    server.Set("/stall", LocalHttpServer::Stall());
    auto r = WebRequest::Get(server.Url("/stall"));
    r->Send();
    r->Abort();
    // The request is done straight after Abort, with no frame run in between. Its result is the
    // same as for a lost connection, and only the error text "aborted" tells them apart.
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(r->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(r->error(), "aborted");

    // The refusal arrives as a finished request with an error, like any other failure, and none of
    // the file's content reaches the body.
    auto bad = WebRequest::Get("file:///etc/hostname");
    bad->Send();
    ASSERT_TRUE(RunUntilDone(bad));
    EXPECT_EQ(bad->result(), WebRequestResult::ConnectionError) << "web requests are for web URLs only";
    EXPECT_EQ(bad->text(), "");
}

}  // namespace
