// The web server's address: the default, the settings file's line, TURNKICK_WEB_SERVER for one
// run, and what is refused (one log line, the address before it kept).

#include "host/services/WebServerSettings.h"

#include "tests/support/CapturedLog.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(WebServerSettings, TheFileAndThenTheEnvironmentChooseTheAddressAndABadOneIsLoggedAndIgnored) {
    struct Case {
        const char* file;  // null: no file
        std::optional<std::string> environment;
        const char* address;
        // A substring that exactly one logged line must contain.
        const char* complaint;  // null: nothing logged
    };
    const Case cases[] = {
        {nullptr, std::nullopt, host::kDefaultWebServerAddress, nullptr},
        {"# mine\naddress = https://games.example.test/\n", std::nullopt, "https://games.example.test", nullptr},
        {"address = HTTP://127.0.0.1:8080//", std::nullopt, "HTTP://127.0.0.1:8080", nullptr},
        {"address = https://games.example.test/base\n", std::string(" http://other.example.test "),
         "http://other.example.test", nullptr},
        {"address = file:///etc/passwd\n", std::nullopt, host::kDefaultWebServerAddress, "line 1 is not"},
        {"server = https://games.example.test\n", std::nullopt, host::kDefaultWebServerAddress, "line 1 is not"},
        {"address = https://games.example.test\n", std::string("javascript:alert(1)"), "https://games.example.test",
         "TURNKICK_WEB_SERVER=javascript:alert(1) is not an http or https address"},
        {nullptr, std::string("https://"), host::kDefaultWebServerAddress, "is not an http or https address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.file ? c.file : "(no file)") << " / "
                                        << c.environment.value_or("(unset)"));
        const testsupport::TempDir folder;
        // Without file text, only the path is made; the read then meets a missing file and must
        // not complain.
        const std::string path = c.file ? folder.write(host::kWebServerSettingsFileName, c.file)
                                        : folder.file(host::kWebServerSettingsFileName);
        // The variable is set or cleared only for the lifetime of this object, which is one
        // iteration.
        const testsupport::ScopedEnv environment(host::kWebServerSettingVariable, c.environment);
        // Captures only what the read logs, since the file and the variable are already in place.
        testsupport::CapturedLog log;
        EXPECT_EQ(host::readWebServerAddress(path), c.address);
        // Each complaint carries the "Web server:" prefix, so there is exactly one such line when
        // a complaint is expected and none otherwise.
        EXPECT_EQ(log.linesContaining("Web server:"), c.complaint ? 1u : 0u) << log.text();
        if (c.complaint) {
            EXPECT_EQ(log.linesContaining(c.complaint), 1u) << log.text();
        }
    }
}

TEST(WebServerSettings, TakesOnlyHttpAndHttpsAddressesWithAHostAndNoSpaces) {
    const struct {
        const char* text;
        const char* address;  // null: refused
    } kCases[] = {
        {"https://a.example", "https://a.example"},
        {"Https://a.example/news/", "Https://a.example/news"},
        {"http://a.example:81/x?y=1", "http://a.example:81/x?y=1"},
        {"https:///popup", nullptr},
        {"https://", nullptr},
        {"https:/a.example", nullptr},
        {"ftp://a.example", nullptr},
        {"a.example", nullptr},
        {"https://a example", nullptr},
        {"https://a.example/\tx", nullptr},
        {"", nullptr},
    };
    for (const auto& c : kCases) {
        // A sentinel that shows whether a refused address left the output untouched.
        std::string address = "unchanged";
        EXPECT_EQ(host::acceptWebServerAddress(c.text, address), c.address != nullptr) << c.text;
        EXPECT_EQ(address, c.address ? c.address : "unchanged") << c.text;
    }
}

} // namespace
