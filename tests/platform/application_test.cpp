/*
 * Checks the process-wide state behind Application: which URLs reach the opener, who hears focus
 * and quit, the screen area and the platform's name. The state is static, so the fixture resets it
 * around each test. URL tests install a lambda as the opener and count its calls beside the errors
 * in LogCapture, so a refusal must be both silent to the opener and logged.
 */
#include "engine/platform/application.h"

#include <gtest/gtest.h>

#include "log_capture.h"

namespace {

using eng::Application;

class ApplicationTest : public testing::Test {
protected:
    void SetUp() override { Application::reset_for_tests(); }
    // An opener or listener left behind would hold references to locals of a test that has ended.
    void TearDown() override { Application::reset_for_tests(); }
};

TEST_F(ApplicationTest, OpensOnlyTheAllowedSchemes) {
    std::vector<std::string> opened;
    Application::set_url_opener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // Schemes match in any letter case. A listed scheme is not enough: "https:example.com" lacks
    // the slashes, "mailto:" has nothing after it, and a space or line break refuses the whole
    // URL.
    const struct {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://example.com/page?x=1", true},
        {"HTTP://example.com", true},
        {"market://details?id=com.studio.skiffrun", true},
        {"mailto:help@example.com?subject=Skiffrun%20help", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan#Intent;end", false},
        {"https:example.com", false},
        {"https://exa mple.com", false},
        {"https://example.com/\n--flag", false},
        {"example.com", false},
        {"", false},
        {"mailto:", false},
    };
    for (const auto& c : cases) {
        // A new capture and an emptied list make the counts below belong to this URL alone.
        LogCapture log;
        opened.clear();
        EXPECT_EQ(Application::open_url(c.url), c.opens) << c.url;
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.url;
        EXPECT_EQ(log.errors.size(), c.opens ? 0u : 1u) << c.url;
    }
}

TEST_F(ApplicationTest, OpenerFailureIsReported) {
    Application::set_url_opener([](const std::string&) { return false; });
    LogCapture log;
    EXPECT_FALSE(Application::open_url("https://example.com"));
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(ApplicationTest, FocusListenersHearOnlyChangesAndCanBeRemoved) {
    std::vector<bool> heard;
    int quits = 0;
    const int id = Application::add_focus_listener([&](bool f) { heard.push_back(f); });
    Application::add_quit_listener([&] { ++quits; });
    Application::notify_focus(true);  // already focused
    Application::notify_focus(false);
    Application::notify_focus(false);
    Application::notify_focus(true);
    // Later changes still update the state without a listener: the last notify_focus(false) is not
    // heard, yet has_focus() ends false.
    Application::remove_listener(id);
    Application::notify_focus(false);
    Application::notify_quit();
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(Application::has_focus());
}

TEST_F(ApplicationTest, SafeAreaIsTheWholeScreenUntilNarrowed) {
    Application::set_screen(1080, 2340, 420.0f);
    const auto whole = Application::safe_area();
    EXPECT_EQ(whole.width, 1080.0f);
    EXPECT_EQ(whole.height, 2340.0f);
    Application::set_safe_area({0.0f, 90.0f, 1080.0f, 2200.0f});
    EXPECT_EQ(Application::safe_area().y, 90.0f);
}

TEST_F(ApplicationTest, PlatformNameMatchesItsPredicates) {
    const std::string name = Application::platform_name();
    // Comparing the two booleans tests both directions: the predicate must also be false under
    // another name.
    EXPECT_EQ(Application::is_android(), name == "Android");
    EXPECT_EQ(Application::is_ios(), name == "IPhonePlayer");
#ifdef __linux__
    EXPECT_EQ(name, "LinuxPlayer");
#endif
    EXPECT_FALSE(Application::device_model().empty());
    EXPECT_FALSE(Application::operating_system().empty());
}

}  // namespace
