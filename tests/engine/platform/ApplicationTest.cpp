/*
 * Tests how the platform Application reads the host's device settings and URL launcher. Its
 * language and language code come from the preferred-language string, and its target platform
 * comes from the device idiom. Its run starts the shared frame driver only after a launch that
 * succeeds, and openURL passes only web addresses to the opener. The fixture takes a copy of the
 * host device settings when it is built. After each test it puts them back, clears the URL
 * launcher and destroys the shared DirectorCaller, so no test sees another's settings or a driver
 * left running.
 */
#include "engine/platform/Application.h"

#include "engine/platform/DirectorCaller.h"
#include "host/window/DeviceSettings.h"
#include "host/window/UrlOpener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Application;
using engine::LanguageType;

// An application whose launch answers as told and counts its calls.
class LaunchingApplication : public Application {
public:
    // Fixes the answer every launch gives; launchCalls lets a test check how many times run asked
    // for it.
    explicit LaunchingApplication(bool launches) : launches_(launches) {}
    bool applicationDidFinishLaunching() override {
        ++launchCalls;
        return launches_;
    }
    int launchCalls = 0;

private:
    bool launches_;
};

// The device settings put back after each test.
class ApplicationTest : public ::testing::Test {
protected:
    void TearDown() override {
        host::deviceSettings() = saved;
        host::setUrlLauncher(nullptr);
        engine::DirectorCaller::destroy();
    }

    // Copied when the fixture is built, before the test body changes any setting, so TearDown has
    // the values to restore.
    const host::DeviceSettings saved = host::deviceSettings();
};

TEST_F(ApplicationTest, ReadsTheLanguageFromThePreferredLanguagesCode) {
    struct Case {
        const char* preferred;
        LanguageType language;
        const char* code;
    };
    // Only the language part before '-', '_' or '.' counts. "sv" has no language of its own and
    // falls back to ENGLISH, yet its code stays "sv". Upper-case "KO" matches no language and
    // keeps its case in the code. "fil-PH" yields the code "fi", so the code holds at most two
    // characters.
    const Case cases[] = {
        {"ko-KR", LanguageType::KOREAN, "ko"},       {"ko_KR.UTF-8", LanguageType::KOREAN, "ko"},
        {"ja-JP", LanguageType::JAPANESE, "ja"},     {"ja", LanguageType::JAPANESE, "ja"},
        {"en-US", LanguageType::ENGLISH, "en"},      {"sv", LanguageType::ENGLISH, "sv"},
        {"zh-Hans", LanguageType::CHINESE, "zh"},    {"pt-BR", LanguageType::PORTUGUESE, "pt"},
        {"nb_NO", LanguageType::NORWEGIAN, "nb"},    {"bg", LanguageType::BULGARIAN, "bg"},
        {"KO", LanguageType::ENGLISH, "KO"},         {"fil-PH", LanguageType::ENGLISH, "fi"},
    };
    // One application serves every case: each call reads the settings as they are now, not as they
    // were at construction.
    Application application;
    for (const Case& c : cases) {
        host::deviceSettings().preferredLanguage = c.preferred;
        EXPECT_EQ(application.getCurrentLanguage(), c.language) << c.preferred;
        EXPECT_STREQ(application.getCurrentLanguageCode(), c.code) << c.preferred;
    }
}

TEST_F(ApplicationTest, ReportsThePadOrPhoneByTheDeviceIdiom) {
    Application application;
    host::deviceSettings().idiom = host::DeviceIdiom::PAD;
    EXPECT_EQ(application.getTargetPlatform(), Application::Platform::OS_IPAD);
    host::deviceSettings().idiom = host::DeviceIdiom::PHONE;
    EXPECT_EQ(application.getTargetPlatform(), Application::Platform::OS_IPHONE);
}

TEST_F(ApplicationTest, StartsTheFrameDriverOnlyWhenTheLaunchSucceeds) {
    {
        LaunchingApplication failing(false);
        // run returns 0 even when the launch fails, so only launchCalls and the driver state tell
        // the outcomes apart.
        EXPECT_EQ(failing.run(), 0);
        EXPECT_EQ(failing.launchCalls, 1);
        EXPECT_FALSE(engine::DirectorCaller::sharedDirectorCaller()->isRunning());
    }
    LaunchingApplication launching(true);
    // The failing application has gone out of scope by now, and getInstance points at the one
    // still alive.
    EXPECT_EQ(Application::getInstance(), &launching);
    EXPECT_EQ(launching.run(), 0);
    EXPECT_TRUE(engine::DirectorCaller::sharedDirectorCaller()->isRunning());
    launching.setAnimationInterval(0.25);
    // The 0.25 second interval reaches the driver multiplied by 60, as 15.
    EXPECT_EQ(engine::DirectorCaller::sharedDirectorCaller()->getInterval(), 15);
}

TEST_F(ApplicationTest, OpensOnlyWebAddressesAsOneArgumentOfTheOpener) {
    std::vector<std::vector<std::string>> launched;
    host::setUrlLauncher([&](const std::vector<std::string>& arguments) {
        launched.push_back(arguments);
        return true;
    });
    Application application;
    // The whole address, space and semicolon included, must pass as a single argument, and the
    // scheme check ignores case, as "HTTP" shows.
    EXPECT_TRUE(application.openURL("https://example.org/a b;rm -rf ~"));
    EXPECT_TRUE(application.openURL("HTTP://example.org"));
    // Other schemes, a leading dash, an address without a scheme and the empty string each return
    // false without reaching the launcher.
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "-x http://a", "example.org", ""}) {
        EXPECT_FALSE(application.openURL(refused)) << refused;
    }
    // Only the two accepted addresses reached the launcher.
    ASSERT_EQ(launched.size(), 2u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "https://example.org/a b;rm -rf ~"}));
}

} // namespace
