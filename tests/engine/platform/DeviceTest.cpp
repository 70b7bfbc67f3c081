// The device services: system-font text bitmaps (sizes, wrapping, alignment, stroke, fallback,
// limits), the screen density and the accelerometer's events.

#include "engine/foundation/AutoreleasePool.h"
#include "engine/foundation/Director.h"
#include "engine/foundation/EventDispatcher.h"
#include "engine/foundation/EventListenerAcceleration.h"
#include "engine/platform/AccelerometerDispatcher.h"
#include "engine/platform/Device.h"
#include "engine/platform/SystemText.h"
#include "engine/rendering/Image.h"
#include "host/device/ScreenDensity.h"
#include "host/text/SystemFont.h"
#include "host/window/DeviceSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::Device;
using engine::FontDefinition;

// Alignment codes: vertical in the high four bits (1 top, 2 bottom, 3 centre), horizontal in
// the low four (1 left, 2 right, 3 centre).
constexpr int kTopLeft = 0x11;
constexpr int kTopRight = 0x12;
constexpr int kTopCentre = 0x13;
constexpr int kCentreLeft = 0x31;
constexpr int kBottomLeft = 0x21;

// A family name with no Hangul glyph, so the fallback test can find its Hangul character drawn
// from a different face.
constexpr const char* kLatinFont = "DejaVu Sans";
// Bundled font files go in fontName as paths, next to the system family names used in kScripts.
constexpr const char* kKoreanResourceFont = "fonts/08SeoulNamsanEB.ttf";
constexpr const char* kJapaneseResourceFont = "fonts/Spoqa Han Sans JP Bold_subset.ttf";

// Everything one getTextureDataForText call reports: whether any data came back, the three
// out-values, and a copy of the RGBA bytes, four per pixel, row by row.
struct TextBitmap {
    bool drawn = false;
    int width = 0;
    int height = 0;
    bool premultiplied = false;
    std::vector<unsigned char> pixels;

    // The byte offset is (y * width + x) * 4, so in a 10-wide bitmap the pixel at (3, 2) starts at
    // byte 92. The cast to size_t is done before the multiplication, so large bitmaps do not
    // overflow int.
    const unsigned char* pixel(int x, int y) const { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
    unsigned char alpha(int x, int y) const { return pixel(x, y)[3]; }
};

/// Pixels with any coverage, and the smallest rectangle holding them.
struct Ink {
    int count = 0;
    int left = 0;
    int top = 0;
    // Starting at -1 lets the first inked pixel's std::max replace these, and a default Ink has
    // width() and height() of zero.
    int right = -1;   // inclusive
    int bottom = -1;  // inclusive

    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

// Only the name, size and box are set, and every other field keeps FontDefinition's defaults. A
// default Size() box is what the one-line tests use, with no wrapping or fixed box.
FontDefinition definition(const std::string& fontName, int fontSize, engine::Size box = engine::Size()) {
    FontDefinition result;
    result.fontName = fontName;
    result.fontSize = fontSize;
    result.dimensions = box;
    return result;
}

// The out-values go straight into the bitmap's fields. A non-null Data counts as drawn, and its
// size must equal width * height * 4 before the bytes are copied, so pixel() indexing matches the
// reported size. Alignment defaults to top-left.
TextBitmap render(const char* text, const FontDefinition& textDefinition, int alignCode = kTopLeft) {
    TextBitmap bitmap;
    engine::Data data = Device::getTextureDataForText(text, textDefinition, alignCode, bitmap.width, bitmap.height,
                                                      bitmap.premultiplied);
    bitmap.drawn = !data.isNull();
    if (bitmap.drawn) {
        EXPECT_EQ(data.getSize(), static_cast<ssize_t>(bitmap.width) * bitmap.height * 4) << text;
        bitmap.pixels.assign(data.getBytes(), data.getBytes() + data.getSize());
    }
    return bitmap;
}

// left and top start at the bitmap's size so any inked pixel's std::min replaces them. Every pixel
// with non-zero alpha is counted. With no ink, count stays 0 and right stays below left.
Ink inkOf(const TextBitmap& bitmap) {
    Ink ink;
    ink.left = bitmap.width;
    ink.top = bitmap.height;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            if (bitmap.alpha(x, y) == 0) {
                continue;
            }
            ++ink.count;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

/// The alpha values inside the ink's rectangle, row by row: the shape regardless of where it
/// sits in the bitmap.
std::vector<unsigned char> inkShape(const TextBitmap& bitmap) {
    // Because the loops run over the ink rectangle only, two bitmaps of different sizes compare
    // equal when their glyphs match. With no ink, top exceeds bottom and the result is empty.
    const Ink ink = inkOf(bitmap);
    std::vector<unsigned char> shape;
    for (int y = ink.top; y <= ink.bottom; ++y) {
        for (int x = ink.left; x <= ink.right; ++x) {
            shape.push_back(bitmap.alpha(x, y));
        }
    }
    return shape;
}

// In premultiplied RGBA no colour channel can exceed alpha, so (200, 0, 0, 128) fails at once. A
// fully transparent pixel passes only if all its colours are 0. An empty pixel vector passes.
bool colourIsPremultiplied(const TextBitmap& bitmap) {
    for (std::size_t i = 0; i < bitmap.pixels.size(); i += 4) {
        const unsigned char alpha = bitmap.pixels[i + 3];
        if (bitmap.pixels[i] > alpha || bitmap.pixels[i + 1] > alpha || bitmap.pixels[i + 2] > alpha) {
            return false;
        }
    }
    return true;
}

struct ScriptCase {
    const char* what;
    const char* font;
    const char* shortText;
    const char* longText;      // the short text and more of the same script, on one line
    const char* wrappingText;  // a text for wrapping; the CJK ones have no spaces
};

// Latin is tried under two family names. Korean and Japanese are each tried through a bundled file
// and through a system family. Only the Latin wrapping text has spaces to break at.
const ScriptCase kScripts[] = {
    {"Latin", kLatinFont, "Kick", "Kick off now", "The referee blows the whistle for kick off"},
    {"Latin by a phone font name", "Helvetica", "Kick", "Kick off now", "The referee blows the whistle for kick off"},
    {"Korean, game font", kKoreanResourceFont, "기권", "기권시 패배", "기권시패배처리됩니다정말기권하시겠습니까"},
    {"Korean, system font", "NanumGothic", "기권", "기권시 패배", "기권시패배처리됩니다정말기권하시겠습니까"},
    {"Japanese, game font", kJapaneseResourceFont, "棄権", "棄権すれば敗北", "棄権すれば敗北になりますほんとに棄権しますか"},
    {"Japanese, system font", "IPAGothic", "棄権", "棄権すれば敗北", "棄権すれば敗北になりますほんとに棄権しますか"},
};

} // namespace

// The out-values are seeded with -7 so that any write to width or height shows. Null and empty
// text are both checked.
TEST(DeviceText, EmptyTextDrawsNothingAndLeavesTheOutValues) {
    for (const char* text : {static_cast<const char*>(nullptr), ""}) {
        int width = -7;
        int height = -7;
        bool premultiplied = false;
        const engine::Data data =
            Device::getTextureDataForText(text, definition(kLatinFont, 20), kTopLeft, width, height, premultiplied);
        EXPECT_TRUE(data.isNull());
        EXPECT_EQ(width, -7);
        EXPECT_EQ(height, -7);
        EXPECT_FALSE(premultiplied);
    }
}

// All six scripts are drawn at 24 pixels, a short and a long line each, with no box.
TEST(DeviceText, LongerTextDrawsWiderOnTheSameLineHeightInEveryScript) {
    for (const ScriptCase& script : kScripts) {
        SCOPED_TRACE(script.what);
        const TextBitmap shortLine = render(script.shortText, definition(script.font, 24));
        const TextBitmap longLine = render(script.longText, definition(script.font, 24));
        ASSERT_TRUE(shortLine.drawn);
        ASSERT_TRUE(longLine.drawn);
        EXPECT_TRUE(shortLine.premultiplied);
        EXPECT_GT(longLine.width, shortLine.width);
        EXPECT_EQ(longLine.height, shortLine.height);
        // One line of 24-pixel text is at least as tall as the font size and not three times it.
        EXPECT_GE(shortLine.height, 24);
        EXPECT_LT(shortLine.height, 72);
        const Ink ink = inkOf(longLine);
        // Ink must cover more than a twentieth of the bitmap: a 200 by 30 line needs over 300
        // inked pixels, which rules out a blank or nearly blank image.
        EXPECT_GT(ink.count, longLine.width * longLine.height / 20);
        EXPECT_TRUE(colourIsPremultiplied(longLine));
    }
}

TEST(DeviceText, TextWrapsInsideANarrowBoxIntoMoreLines) {
    for (const ScriptCase& script : kScripts) {
        SCOPED_TRACE(script.what);
        const TextBitmap oneLine = render(script.wrappingText, definition(script.font, 20));
        ASSERT_TRUE(oneLine.drawn);
        // 60% of the one-line width, for example 180 for a 300-pixel line. This is too narrow for
        // the whole text, and the test expects exactly two lines from it.
        const float boxWidth = static_cast<float>(oneLine.width) * 0.6f;
        // The box height of 0 leaves the bitmap's height to follow the wrapped lines.
        const TextBitmap wrapped = render(script.wrappingText, definition(script.font, 20, engine::Size(boxWidth, 0)));
        ASSERT_TRUE(wrapped.drawn);
        // The bitmap takes the box width truncated to an int.
        EXPECT_EQ(wrapped.width, static_cast<int>(boxWidth));
        EXPECT_EQ(wrapped.height, 2 * oneLine.height);
        const Ink ink = inkOf(wrapped);
        EXPECT_LT(ink.right, wrapped.width);
        EXPECT_GT(ink.bottom, oneLine.height);  // the second line has ink
    }
}

// With three lines, the bitmap is as wide as its widest line and three single-line heights tall.
TEST(DeviceText, LineFeedsStartNewLinesAndSizeTheBitmapToTheText) {
    const TextBitmap one = render("Goal", definition(kLatinFont, 20));
    const TextBitmap three = render("Goal\nGoal\nGoal", definition(kLatinFont, 20));
    ASSERT_TRUE(one.drawn);
    ASSERT_TRUE(three.drawn);
    EXPECT_EQ(three.width, one.width);
    EXPECT_EQ(three.height, 3 * one.height);
}

TEST(DeviceText, AlignmentMovesTheInkWithinTheBox) {
    const engine::Size box(300, 100);
    const TextBitmap natural = render("Score", definition(kLatinFont, 20));
    ASSERT_TRUE(natural.drawn);
    // The box must be taller than the text so that the vertical shifts below are positive.
    ASSERT_LT(natural.height, 100);
    // Shifts are measured from the top-left ink in the same box, not from x = 0, so the glyphs'
    // side bearing cancels out.
    const Ink reference = inkOf(render("Score", definition(kLatinFont, 20, box), kTopLeft));

    struct Case {
        int alignCode;
        float shiftX;  // of the ink, from where the top-left alignment puts it
        int shiftY;
    };
    // The spare space is the box less the unboxed text size. A 58-pixel-wide word leaves 242, so
    // right alignment moves it 242 and centring moves it 121.
    const float spareWidth = 300.0f - static_cast<float>(natural.width);
    // This is an integer, so centring uses integer halving: 71 spare rows move the ink down 35,
    // and the check on y is exact.
    const int spareHeight = 100 - natural.height;
    const Case cases[] = {
        {kTopRight, spareWidth, 0},
        {kTopCentre, spareWidth / 2, 0},
        {kCentreLeft, 0, spareHeight / 2},
        {kBottomLeft, 0, spareHeight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignCode);
        const TextBitmap aligned = render("Score", definition(kLatinFont, 20, box), c.alignCode);
        ASSERT_TRUE(aligned.drawn);
        EXPECT_EQ(aligned.width, 300);
        EXPECT_EQ(aligned.height, 100);
        const Ink ink = inkOf(aligned);
        // The measured width is rounded up, so a horizontal shift may be a pixel short.
        EXPECT_NEAR(ink.left - reference.left, c.shiftX, 1.0f);
        EXPECT_EQ(ink.top - reference.top, c.shiftY);
    }
}

TEST(DeviceText, StrokeGrowsTheBitmapByTwicePadAndDrawsAroundTheFill) {
    FontDefinition plain = definition(kLatinFont, 32);
    plain.fontFillColor = engine::Color3B::WHITE;
    const TextBitmap fill = render("HOME", plain);
    ASSERT_TRUE(fill.drawn);
    const Ink fillInk = inkOf(fill);

    struct Case {
        float strokeSize;
        int growth;  // of each side of the bitmap: twice the size rounded up
    };
    // The size is rounded up and then doubled: 1.5 becomes 2 and then 4, and 4.0 gives 8. Each
    // dimension grows by that amount.
    for (const Case& c : {Case{1.5f, 4}, Case{4.0f, 8}}) {
        SCOPED_TRACE(c.strokeSize);
        FontDefinition stroked = plain;
        stroked.strokeEnabled = true;
        stroked.strokeSize = c.strokeSize;
        stroked.strokeColor = engine::Color3B::RED;
        const TextBitmap outlined = render("HOME", stroked);
        ASSERT_TRUE(outlined.drawn);
        EXPECT_EQ(outlined.width, fill.width + c.growth);
        EXPECT_EQ(outlined.height, fill.height + c.growth);

        const Ink outlineInk = inkOf(outlined);
        // The outline reaches past the fill on every measure: ink width, ink height and inked
        // pixel count.
        EXPECT_GT(outlineInk.width(), fillInk.width());
        EXPECT_GT(outlineInk.height(), fillInk.height());
        EXPECT_GT(outlineInk.count, fillInk.count);
        EXPECT_TRUE(colourIsPremultiplied(outlined));
    }

    // A wide stroke shows as opaque stroke-coloured pixels around a fill that still shows.
    FontDefinition wide = plain;
    wide.strokeEnabled = true;
    wide.strokeSize = 4.0f;
    wide.strokeColor = engine::Color3B::RED;
    const TextBitmap outlined = render("HOME", wide);
    int redPixels = 0;
    int whitePixels = 0;
    for (int y = 0; y < outlined.height; ++y) {
        for (int x = 0; x < outlined.width; ++x) {
            const unsigned char* p = outlined.pixel(x, y);
            // A red pixel here is opaque with R 255 and G 0, with blue unchecked. A white pixel is
            // opaque with all three channels at 255.
            redPixels += p[3] == 255 && p[0] == 255 && p[1] == 0 ? 1 : 0;
            whitePixels += p[3] == 255 && p[0] == 255 && p[1] == 255 && p[2] == 255 ? 1 : 0;
        }
    }
    EXPECT_GT(redPixels, 100);
    EXPECT_GT(whitePixels, 100);
}

TEST(DeviceText, HangulWithALatinOnlyFontNamedDrawsTheFallbackFontsGlyphs) {
    const std::optional<host::SystemFont> latin = engine::openSystemFont(kLatinFont, 28);
    ASSERT_TRUE(latin.has_value());
    // glyphFor reports the face and glyph index that will draw the character. The face must differ
    // from the primary face, and index 0 would be FreeType's missing glyph.
    const host::SystemFont::Glyph hangul = latin->glyphFor(U'골');
    ASSERT_NE(hangul.face, latin->primaryFace());
    ASSERT_NE(hangul.index, 0u);

    const TextBitmap viaFallback = render("골", definition(kLatinFont, 28));
    // The same character is drawn with the fallback face's family named directly. Matching ink
    // shapes show that the Latin request drew that face's glyph.
    const TextBitmap direct = render("골", definition(hangul.face->family_name, 28));
    ASSERT_TRUE(viaFallback.drawn);
    ASSERT_TRUE(direct.drawn);
    EXPECT_GT(inkOf(viaFallback).count, 50);
    EXPECT_EQ(inkShape(viaFallback), inkShape(direct));
}

TEST(DeviceText, RequestsItCannotDrawGiveNothingAndLeaveTheOutValues) {
    // Boxes far larger than any texture in one dimension, with the other dimension tiny.
    FontDefinition wideBox = definition(kLatinFont, 20, engine::Size(40000, 10));
    FontDefinition tallBox = definition(kLatinFont, 20, engine::Size(10, 40000));
    // Sixty W's at size 1000 make one line far too wide for a texture.
    const std::string longLine(60, 'W');
    struct Case {
        const char* what;
        const char* text;
        FontDefinition textDefinition;
    };
    const Case cases[] = {
        {"box wider than any texture", "Goal", wideBox},
        {"box taller than any texture", "Goal", tallBox},
        {"text wider than any texture", longLine.c_str(), definition(kLatinFont, 1000)},
        {"font size of zero", "Goal", definition(kLatinFont, 0)},
        {"malformed UTF-8", "Go\xC3\x28l", definition(kLatinFont, 20)},
    };
    for (const Case& c : cases) {
        int width = -7;
        int height = -7;
        bool premultiplied = false;
        const engine::Data data =
            Device::getTextureDataForText(c.text, c.textDefinition, kTopLeft, width, height, premultiplied);
        EXPECT_TRUE(data.isNull()) << c.what;
        EXPECT_EQ(width, -7) << c.what;
        EXPECT_EQ(height, -7) << c.what;
        EXPECT_FALSE(premultiplied) << c.what;
    }
}

// Each case maps an idiom and scale through screenDensity to an expected dpi. A scale of 2 doubles
// the scale-1 value: 132 becomes 264.
TEST(DeviceDensity, FollowsTheIdiomAndScale) {
    struct Case {
        host::DeviceIdiom idiom;
        float scale;
        int dpi;
    };
    const Case cases[] = {
        {host::DeviceIdiom::PAD, 1, 132},
        {host::DeviceIdiom::PAD, 2, 264},
        {host::DeviceIdiom::PHONE, 1, 163},
        {host::DeviceIdiom::PHONE, 2, 326},
        {static_cast<host::DeviceIdiom>(2), 1, 160},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host::screenDensity(c.idiom, c.scale), c.dpi) << static_cast<int>(c.idiom) << " x" << c.scale;
    }
    const host::DeviceSettings& settings = host::deviceSettings();
    // getDPI is checked against the same formula for the current settings, not against a fixed
    // number, so the result does not depend on the machine.
    EXPECT_EQ(Device::getDPI(), host::screenDensity(settings.idiom, settings.screenScale));
}

namespace {

/// The director's dispatcher, switched on, with a listener that keeps every sample it gets.
class DeviceAccelerometer : public testing::Test {
protected:
    // The dispatcher's enabled state is saved and switched on so events reach the listener. The
    // listener is registered, unpaused and given fixed priority 1. Its lambda captures the fixture
    // and appends each sample with its timestamp.
    void SetUp() override {
        dispatcher = engine::Director::getInstance()->getEventDispatcher();
        dispatcherWasEnabled = dispatcher->isEnabled();
        dispatcher->setEnabled(true);
        listener = engine::EventListenerAcceleration::create(
            [this](engine::Acceleration* sample, engine::Event*) {
                samples.push_back(Sample{sample->x, sample->y, sample->z, sample->timestamp});
            });
        listener->setFixedPriority(1);
        listener->setRegistered(true);
        listener->setPaused(false);
        dispatcher->addEventListener(listener);
        // Tests change the status bar orientation, so it is saved here and put back in TearDown.
        savedOrientation = host::deviceSettings().statusBarOrientation;
    }

    // The accelerometer is switched off before the listener is removed, so no later reading goes
    // to it. The current autorelease pool is then drained of objects the test created.
    void TearDown() override {
        Device::setAccelerometerEnabled(false);
        host::deviceSettings().statusBarOrientation = savedOrientation;
        dispatcher->removeEventListener(listener);
        dispatcher->setEnabled(dispatcherWasEnabled);
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
    }

    // A reading is pushed through the shared accelerometer dispatcher as a device report would be.
    // The timestamp defaults to 0.
    static void read(double x, double y, double z, double timestamp = 0) {
        engine::AccelerometerDispatcher::sharedAccelerometerDispather()->accelerometer(
            engine::AccelerometerReading{x, y, z, timestamp});
    }

    engine::EventDispatcher* dispatcher = nullptr;
    bool dispatcherWasEnabled = false;
    engine::EventListenerAcceleration* listener = nullptr;
    int savedOrientation = 0;
    struct Sample {
        double x, y, z, timestamp;
    };
    std::vector<Sample> samples;
};

} // namespace

// Only the middle reading, sent while the accelerometer is enabled, reaches the listener. Its
// timestamp passes through unchanged.
TEST_F(DeviceAccelerometer, ReadingsArriveOnlyWhileEnabled) {
    host::deviceSettings().statusBarOrientation = host::orientation::kPortrait;
    read(0.1, 0.2, 0.3);
    Device::setAccelerometerEnabled(true);
    read(0.4, 0.5, 0.6, 12.5);
    Device::setAccelerometerEnabled(false);
    read(0.7, 0.8, 0.9);

    ASSERT_EQ(samples.size(), 1u);
    EXPECT_DOUBLE_EQ(samples[0].x, 0.4);
    EXPECT_DOUBLE_EQ(samples[0].y, 0.5);
    EXPECT_DOUBLE_EQ(samples[0].z, 0.6);
    EXPECT_DOUBLE_EQ(samples[0].timestamp, 12.5);
}

// The same reading (1, 2, 0.5) is sent under each orientation. Landscape right maps it to (-2, 1),
// landscape left to (2, -1), and z is never changed.
TEST_F(DeviceAccelerometer, AxesFollowTheStatusBarOrientation) {
    struct Case {
        int orientation;
        double x;
        double y;
    };
    // The device reads x = 1, y = 2.
    const Case cases[] = {
        {host::orientation::kPortrait, 1, 2},
        {host::orientation::kPortraitUpsideDown, -1, -2},
        {host::orientation::kLandscapeRight, -2, 1},
        {host::orientation::kLandscapeLeft, 2, -1},
        {0, 1, 2},  // unknown: logged, the device's axes kept
        {9, 1, 2},
    };
    Device::setAccelerometerEnabled(true);
    for (const Case& c : cases) {
        // The samples are cleared each round, so exactly one new sample is expected for each
        // orientation.
        samples.clear();
        host::deviceSettings().statusBarOrientation = c.orientation;
        read(1, 2, 0.5);
        ASSERT_EQ(samples.size(), 1u) << c.orientation;
        EXPECT_DOUBLE_EQ(samples[0].x, c.x) << c.orientation;
        EXPECT_DOUBLE_EQ(samples[0].y, c.y) << c.orientation;
        EXPECT_DOUBLE_EQ(samples[0].z, 0.5) << c.orientation;
    }
}

TEST(DeviceFpsImages, DecodesToTheCharacterSheet) {
    // The image is made with new and let go with release(), which uses its reference count.
    auto* image = new engine::Image();
    EXPECT_TRUE(image->initWithImageData(engine::getFpsImagesData(), engine::getFpsImagesLength()));
    // The decoded sheet must be exactly 999 by 54 pixels.
    EXPECT_EQ(image->getWidth(), 999);
    EXPECT_EQ(image->getHeight(), 54);
    image->release();
}
