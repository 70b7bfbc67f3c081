// TrueType labels: (a) giving a label a new 40-character Latin string whose glyphs the atlas
// already holds (layout, atlas lookups, one quad per letter), and (b) the first showing of 200
// distinct CJK ideographs on a fresh atlas (rendering each glyph with FreeType, packing it into
// the page, uploading the rows, then the same layout). Headless through Mesa; nothing is drawn
// to the frame, the work ends with the label's quads.

#include "bench/HeadlessDirector.h"
#include "engine/foundation/AutoreleasePool.h"
#include "engine/foundation/Director.h"
#include "engine/foundation/FrameClock.h"
#include "engine/foundation/StringUtils.h"
#include "engine/scene/FontAtlas.h"
#include "engine/scene/Label.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace {

constexpr float kFontSize = 28.0f;
constexpr const char* kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Debian's CJK fonts, the first one present is used: both cover the ideographs measured.
constexpr const char* kCjkFonts[] = {
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
};
// Two different lines, so every setString is a change.
constexpr const char* kLatinLines[] = {
    "The referee blows the whistle: kick off!",
    "Half time: both teams walk off the pitch",
};
constexpr char16_t kFirstIdeograph = 0x4E00;
constexpr int kIdeographCount = 200;

using benchsupport::endDirector;
using benchsupport::startDirector;

bool fileExists(const char* path) {
    struct stat info {};
    return stat(path, &info) == 0;
}

void BM_SetLatinString(benchmark::State& state) {
    engine::ManualFrameClock clock;
    if (!startDirector(state, clock)) return;
    engine::Label* label = engine::Label::createWithTTF(kLatinLines[1], kLatinFont, kFontSize);
    if (label == nullptr) {
        state.SkipWithError("DejaVu Sans is not installed");
        endDirector();
        return;
    }
    // The first layout renders the glyphs of both lines; from then on the atlas has them all.
    label->getContentSize();
    label->setString(kLatinLines[0]);
    label->getContentSize();

    std::size_t line = 0;
    for (auto _ : state) {
        line ^= 1;
        label->setString(kLatinLines[line]);
        benchmark::DoNotOptimize(label->getContentSize());
    }
    state.counters["letters"] = static_cast<double>(label->getStringLength());
    endDirector();
}
BENCHMARK(BM_SetLatinString)->Unit(benchmark::kMicrosecond);

void BM_FirstCjkGlyphs(benchmark::State& state) {
    const char* font = nullptr;
    for (const char* candidate : kCjkFonts) {
        if (fileExists(candidate)) {
            font = candidate;
            break;
        }
    }
    if (font == nullptr) {
        state.SkipWithError("no CJK font installed (fonts-noto-cjk or fonts-ipafont-gothic)");
        return;
    }
    engine::ManualFrameClock clock;
    if (!startDirector(state, clock)) return;

    std::u16string units;
    for (int i = 0; i < kIdeographCount; ++i) units += static_cast<char16_t>(kFirstIdeograph + i);
    std::string text;
    engine::StringUtils::UTF16ToUTF8(units, text);

    // Holds the font file's bytes (at another size, so another atlas): the run measures glyph
    // rendering, not reading a 16 MB file.
    engine::Label* keeper = engine::Label::createWithTTF("", font, kFontSize / 2);
    if (keeper == nullptr) {
        state.SkipWithError("the CJK font does not load");
        endDirector();
        return;
    }
    keeper->retain();

    int pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // No other label holds this size, so each label starts on a fresh, empty atlas.
        engine::Label* label = engine::Label::createWithTTF("", font, kFontSize);
        state.ResumeTiming();
        label->setString(text);
        benchmark::DoNotOptimize(label->getContentSize());
        state.PauseTiming();
        pages = label->getFontAtlas()->getPageCount();
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
        state.ResumeTiming();
    }
    state.counters["glyphs"] = kIdeographCount;
    state.counters["pages"] = pages;
    keeper->release();
    endDirector();
}
BENCHMARK(BM_FirstCjkGlyphs)->Unit(benchmark::kMillisecond);

} // namespace
