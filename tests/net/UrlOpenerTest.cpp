/*
 * Checks which links given to Application::OpenURL are passed on to the desktop and which are only
 * recorded. The fixture puts in a handler that notes each URL instead of opening it, and captures
 * the log so that messages can be checked. A test first chooses through OpenForReal whether links
 * may be opened, then calls OpenURL and compares the record, the log and what the handler got.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/Debug.h"
#include "engine/net/UrlOpener.h"
#include "engine/platform/Application.h"

using engine::Application;
using engine::Debug;
using engine::UrlOpener;

namespace {

class UrlOpenerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::StartCapture();
        UrlOpener::SetHandler([this](const std::string& url) {
            reachedDesktop.push_back(url);
            return true;
        });
    }
    void TearDown() override { Debug::StopCapture(); }
    // Configures the application with default settings except for this one, so call it before
    // OpenURL.
    void OpenForReal(bool forReal) {
        engine::ApplicationSettings s;
        s.openUrlsForReal = forReal;
        Application::Configure(s);
    }
    engine::Engine e;  // the handler and settings are this test's
    std::vector<std::string> reachedDesktop;
};

struct SchemeCase {
    const char* url;
    bool opens;
};

class Schemes : public UrlOpenerTest, public ::testing::WithParamInterface<SchemeCase> {};

// A link that is refused still goes into openedURLs and the log. What sets it apart is that the
// handler is not called and a "not opened" warning appears.
TEST_P(Schemes, OnlyWebAndMailLinksReachTheDesktop) {
    OpenForReal(true);
    // Taken first so that the check counts only the entry this call adds.
    const size_t before = Application::openedURLs().size();
    Application::OpenURL(GetParam().url);
    ASSERT_EQ(Application::openedURLs().size(), before + 1) << "every call is recorded";
    EXPECT_EQ(Application::openedURLs().back(), GetParam().url);
    EXPECT_TRUE(Debug::CapturedContains(std::string("OpenURL ") + GetParam().url));
    EXPECT_EQ(reachedDesktop.size(), GetParam().opens ? 1u : 0u);
    EXPECT_EQ(Debug::CapturedContains("not opened", Debug::Level::Warning), !GetParam().opens);
}

// The scheme is matched without regard to case, as the HTTPS row shows. Having the right scheme is
// not enough: "https:" with nothing after it is refused, and so is a good address followed by a
// line break. An address without a scheme is refused rather than completed.
INSTANTIATE_TEST_SUITE_P(
    Cases, Schemes,
    ::testing::Values(SchemeCase{"https://example.org/app", true}, SchemeCase{"http://example.org/", true},
                      SchemeCase{"HTTPS://EXAMPLE.ORG/", true}, SchemeCase{"mailto:team@example.org", true},
                      SchemeCase{"market://details?id=com.munchlane.game", false},
                      SchemeCase{"file:///etc/passwd", false}, SchemeCase{"javascript:alert(1)", false},
                      SchemeCase{"https://example.org/\nsecond line", false}, SchemeCase{"https:", false},
                      SchemeCase{"", false}, SchemeCase{"example.org", false}));

// The link is of a kind that opens in the cases above, so the setting alone keeps it from the
// handler.
TEST_F(UrlOpenerTest, HeadlessRunsRecordLinksWithoutOpeningThem) {
    OpenForReal(false);
    Application::OpenURL("https://example.org/more");
    EXPECT_EQ(Application::openedURLs().back(), "https://example.org/more");
    EXPECT_TRUE(reachedDesktop.empty());
}

}  // namespace
