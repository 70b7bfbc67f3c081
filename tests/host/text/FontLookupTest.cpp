// Font lookup: the game's fonts by stem, fontconfig's families and the last resort, and the
// per-character fallback.

#include "host/text/FaceCache.h"
#include "host/text/FontLookup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

/// The generated resources' folder, where the tests' program finds its files.
std::string resourceFolder() {
    return std::getenv("TURNKICK_RESOURCES");
}

/// Finds a resource in that folder, as the engine's file search would.
std::string findResource(const std::string& name) {
    const std::string path = resourceFolder() + "/" + name;
    return std::filesystem::is_regular_file(path) ? path : std::string();
}

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

TEST(FontLookup, TheGamesOwnFontIsFoundByItsStemFirst) {
    for (const char* name : {"fonts/08SeoulNamsanEB.ttf", "08SeoulNamsanEB", "elsewhere/08SeoulNamsanEB.otf"}) {
        const std::vector<host::FontFile> candidates = host::fontFileCandidates(name, findResource);
        ASSERT_FALSE(candidates.empty()) << name;
        EXPECT_TRUE(startsWith(candidates.front().path, resourceFolder())) << name;
        EXPECT_TRUE(endsWith(candidates.front().path, "fonts/08SeoulNamsanEB.ttf")) << name;
    }
}

TEST(FontLookup, OtherNamesGoToFontconfigWithSansSerifLast) {
    const std::vector<host::FontFile> family = host::fontFileCandidates("NanumGothic", findResource);
    ASSERT_EQ(family.size(), 2u);
    EXPECT_NE(family.front().path.find("NanumGothic"), std::string::npos);

    const std::vector<host::FontFile> sansSerif = host::fontFileCandidates("sans-serif", findResource);
    ASSERT_FALSE(sansSerif.empty());
    // Characters that fontconfig's name syntax gives meaning to are only part of a family name.
    for (const char* name : {"NoSuchFace", "fonts/NoSuchFace.ttf", "No-Such:Face=12", ""}) {
        const std::vector<host::FontFile> candidates = host::fontFileCandidates(name, findResource);
        ASSERT_FALSE(candidates.empty()) << name;
        EXPECT_EQ(candidates.back().path, sansSerif.back().path) << name;
        for (const host::FontFile& file : candidates) {
            EXPECT_FALSE(startsWith(file.path, resourceFolder())) << name;
        }
    }
}

TEST(FontLookup, FallbackNamesAFontThatHasTheCharacter) {
    for (char32_t codePoint : {U'가', U'の', U'権', U'é'}) {
        const host::FontFile file = host::findFallbackFontFile(codePoint);
        ASSERT_FALSE(file.empty()) << static_cast<unsigned>(codePoint);
        FT_Face face = host::openFace(file, 20);
        ASSERT_NE(face, nullptr) << file.path;
        EXPECT_NE(FT_Get_Char_Index(face, codePoint), 0u) << file.path;
    }
    // The last code point of the last private-use plane: no font has it.
    EXPECT_TRUE(host::findFallbackFontFile(U'\U0010FFFD').empty());
}
