/*
 * Checks how the host picks the preferred language from the locale environment variables, how a
 * locale identifier is cut to its language code, and which device settings a default-constructed
 * DeviceSettings holds.
 */
#include "host/window/DeviceSettings.h"

#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using testsupport::ScopedEnv;

TEST(DeviceSettingsTest, TakesTheLanguageFromTheFirstSetLocaleVariable) {
    struct Case {
        std::optional<std::string> language, all, messages, lang;
        const char* preferred;
    };
    // The variables are searched in the order LANGUAGE, LC_ALL, LC_MESSAGES, LANG. An empty
    // LANGUAGE, or one whose first colon-separated entry is empty (":en"), is passed over. Only
    // the first entry of a list counts ("ja:en" gives "ja"). A found value is kept whole
    // ("ko_KR.UTF-8"). C and POSIX locales stop the search with "en", and so does finding nothing.
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, "ko_KR.UTF-8", "ko_KR.UTF-8"},
        {"ja:en", std::nullopt, std::nullopt, "ko_KR.UTF-8", "ja"},
        {"", "fr_FR.UTF-8", "de_DE", "ko_KR", "fr_FR.UTF-8"},
        {":en", std::nullopt, "ja_JP", std::nullopt, "ja_JP"},
        {std::nullopt, "C.UTF-8", std::nullopt, "ko", "en"},
        {std::nullopt, std::nullopt, std::nullopt, "POSIX", "en"},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, "en"},
    };
    for (const Case& c : cases) {
        ScopedEnv language("LANGUAGE", c.language);
        ScopedEnv all("LC_ALL", c.all);
        ScopedEnv messages("LC_MESSAGES", c.messages);
        ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(host::preferredLanguageFromEnvironment(), c.preferred);
    }
}

// The identifier is cut at the first '_', '-', '.' or '@'. A bare code such as "ja" comes back
// unchanged.
TEST(DeviceSettingsTest, CutsALocaleIdentifierToItsLanguageCode) {
    EXPECT_EQ(host::languageCodeOf("ko_KR.UTF-8"), "ko");
    EXPECT_EQ(host::languageCodeOf("pt-BR"), "pt");
    EXPECT_EQ(host::languageCodeOf("sr@latin"), "sr");
    EXPECT_EQ(host::languageCodeOf("ja"), "ja");
}

TEST(DeviceSettingsTest, DefaultsToALandscapePadAtScaleOneInA4By3Window) {
    const host::DeviceSettings defaults;
    EXPECT_EQ(defaults.idiom, host::DeviceIdiom::PAD);
    EXPECT_EQ(defaults.screenScale, 1.0f);
    EXPECT_EQ(defaults.statusBarOrientation, host::orientation::kLandscapeRight);
    // The 4:3 shape is checked by cross-multiplying, which stays exact in integers: for 1024 x
    // 768, 3072 == 3072.
    EXPECT_EQ(defaults.windowWidthPixels * 3, defaults.windowHeightPixels * 4);
}

} // namespace
