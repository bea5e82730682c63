#include "app/logging/BasicAnalytics.h"

#include <gtest/gtest.h>

#include <clocale>
#include <stdexcept>

#include "platform/base/Exceptions.h"

using namespace Ostrel;
using namespace std::chrono_literals;

namespace {

struct Analytics : ::testing::Test {
    ManualClock clock;
    std::optional<std::string> userId;
    BasicAnalytics analytics{"https://site.test/",
                             "MyIRAFVEd2aImaq7zN3u_w",
                             AppVariantType::Standalone,
                             "1.2.3",
                             "Debian 12",
                             false,
                             [this](PublicEventData& data) { data.UserId = userId; },
                             &clock,
                             "en-US"};
    std::vector<std::string> sent;
    Subscription subscription =
        analytics.SendRequested().Subscribe([this](const std::string& json) { sent.push_back(json); });

    std::string Prefix(const std::string& userPart = "") const {
        return "{\"client_id\":\"MyIRAFVEd2aImaq7zN3u_w\"" + userPart +
               ",\"user_properties\":{\"app_version\":{\"value\":\"1.2.3\"},\"app_variant\":{\"value\":\"Standalone\"},"
               "\"app_lang\":{\"value\":\"en-US\"},\"os_name\":{\"value\":\"Debian 12\"}},\"events\":[{\"name\":";
    }
};

} // namespace

TEST_F(Analytics, SignedOutRecordHasNoUserIdAndCustomEventsOnlyTheSessionParameters) {
    clock.Advance(1500us);
    analytics.Custom("opened_panel");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], Prefix() + "\"opened_panel\",\"params\":{\"session_id\":\"" + analytics.SessionId() +
                           "\",\"engagement_time_msec\":1.5}}]}");
}

TEST_F(Analytics, PageEventsAppendTheLocationToTheSiteAndCarryTheUser) {
    userId = "user-7";
    clock.Advance(2s);
    analytics.PageView("Home", "home");
    analytics.Launch("Start", "start?x=1");
    ASSERT_EQ(sent.size(), 2u);
    std::string params = "\"params\":{\"session_id\":\"" + analytics.SessionId() + "\",\"engagement_time_msec\":2000,";
    EXPECT_EQ(sent[0], Prefix(",\"user_id\":\"user-7\"") + "\"page_view\"," + params +
                           "\"page_title\":\"Home\",\"page_location\":\"https://site.test/home\"}}]}");
    EXPECT_NE(sent[1].find("\"name\":\"launch\""), std::string::npos);
    EXPECT_NE(sent[1].find("\"page_location\":\"https://site.test/start?x=1\"}"), std::string::npos);
}

TEST_F(Analytics, EveryStringIsEscaped) {
    userId = "a\"b";
    analytics.Login("pass\"word\\");
    analytics.OpenURL("https://x.test/\"}]");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(sent[0].find("\"user_id\":\"a\\\"b\""), std::string::npos);
    EXPECT_NE(sent[0].find("\"method\":\"pass\\\"word\\\\\"}"), std::string::npos);
    EXPECT_NE(sent[1].find("\"page_location\":\"https://x.test/\\\"}]\"}"), std::string::npos);
}

TEST_F(Analytics, ExceptionDescriptionIsEscapedAndFatalIsALiteral) {
    analytics.Exception(InvalidOperationException("bad \"thing\"\nnext <line> & é"), false);
    ASSERT_EQ(sent.size(), 1u);
    const std::string& json = sent[0];
    EXPECT_TRUE(json.ends_with(",\"fatal\":false}}]}")) << json;
    auto description = json.substr(json.find("\"description\":\""));
    EXPECT_NE(description.find("bad \\\"thing\\\"\\nnext \\u003Cline\\u003E \\u0026 \\u00E9"), std::string::npos)
        << description;
}

TEST_F(Analytics, DebugModeAndNamedEvents) {
    BasicAnalytics debug("https://site.test/", "id", AppVariantType::Beta, "1", "os", true, nullptr, &clock, "fa-IR");
    std::string json = debug.Build("first_visit", {});
    EXPECT_NE(json.find("\"engagement_time_msec\":0,\"debug_mode\":true}"), std::string::npos) << json;
    EXPECT_NE(json.find("\"app_variant\":{\"value\":\"Beta\"}"), std::string::npos);

    analytics.TutorialBegin();
    analytics.FirstVisit();
    analytics.SignUp("google");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_NE(sent[0].find("\"name\":\"tutorial_begin\""), std::string::npos);
    EXPECT_NE(sent[1].find("\"name\":\"first_visit\""), std::string::npos);
    EXPECT_NE(sent[2].find("\"name\":\"sign_up\",\"params\":{"), std::string::npos);
    EXPECT_NE(sent[2].find(",\"method\":\"google\"}"), std::string::npos);
}

TEST_F(Analytics, EngagementTimeIgnoresTheLocaleAndSessionDigitsStayBelowNine) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    std::string saved = previous ? previous : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8"); // may be missing; the invariant form must hold either way
    clock.Advance(std::chrono::microseconds(2250));
    std::string json = analytics.Build("x", {});
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_NE(json.find("\"engagement_time_msec\":2.25"), std::string::npos) << json;

    for (int i = 0; i < 50; ++i) {
        BasicAnalytics another("s/", "c", AppVariantType::Standalone, "v", "o", false, nullptr, &clock, "en-US");
        ASSERT_EQ(another.SessionId().size(), 10u);
        for (char c : another.SessionId()) ASSERT_TRUE(c >= '0' && c <= '8') << another.SessionId();
    }
}

TEST_F(Analytics, NothingIsSentWithoutASubscriber) {
    subscription.Reset();
    analytics.Custom("dropped");
    EXPECT_TRUE(sent.empty());
}
