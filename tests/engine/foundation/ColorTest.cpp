/*
 * Checks the colour records Color3B, Color4B and Color4F, the named BlendFunc pairs and a vertex
 * quad's default value: sizes, named constants, conversions between byte and float records, and
 * zero defaults. Static asserts fix sizes and constants at compile time, and the tests compare
 * whole records with operator==.
 */
#include "engine/foundation/BlendFunc.h"
#include "engine/foundation/Color.h"
#include "engine/foundation/VertexTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using engine::Color3B;
using engine::Color4B;
using engine::Color4F;

namespace {

// The byte records have no padding, and the float record holds four 4-byte floats.
static_assert(sizeof(Color3B) == 3 && sizeof(Color4B) == 4 && sizeof(Color4F) == 16);
static_assert(Color4B::ORANGE.g == 127 && Color4F::ORANGE.g == 0.5f);
static_assert(engine::BlendFunc::ALPHA_PREMULTIPLIED.dst == 0x303);

TEST(Color, NamedConstantsOfTheThreeRecordsAgree)
{
    struct Case {
        const char* name;
        Color3B bytes3;
        Color4B bytes4;
        Color4F floats;
        Color3B expectedBytes;
        Color4F expectedFloats;
    };
    // The byte and float GRAY differ: 166 against 0.65f, as shown below.
    const Case cases[] = {
        {"WHITE", Color3B::WHITE, Color4B::WHITE, Color4F::WHITE, {255, 255, 255}, {1, 1, 1, 1}},
        {"YELLOW", Color3B::YELLOW, Color4B::YELLOW, Color4F::YELLOW, {255, 255, 0}, {1, 1, 0, 1}},
        {"GREEN", Color3B::GREEN, Color4B::GREEN, Color4F::GREEN, {0, 255, 0}, {0, 1, 0, 1}},
        {"BLUE", Color3B::BLUE, Color4B::BLUE, Color4F::BLUE, {0, 0, 255}, {0, 0, 1, 1}},
        {"RED", Color3B::RED, Color4B::RED, Color4F::RED, {255, 0, 0}, {1, 0, 0, 1}},
        {"MAGENTA", Color3B::MAGENTA, Color4B::MAGENTA, Color4F::MAGENTA, {255, 0, 255}, {1, 0, 1, 1}},
        {"BLACK", Color3B::BLACK, Color4B::BLACK, Color4F::BLACK, {0, 0, 0}, {0, 0, 0, 1}},
        {"ORANGE", Color3B::ORANGE, Color4B::ORANGE, Color4F::ORANGE, {255, 127, 0}, {1, 0.5f, 0, 1}},
        {"GRAY", Color3B::GRAY, Color4B::GRAY, Color4F::GRAY, {166, 166, 166}, {0.65f, 0.65f, 0.65f, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.bytes3, c.expectedBytes) << c.name;
        EXPECT_EQ(c.bytes4, Color4B(c.expectedBytes)) << c.name; // every byte constant is opaque
        EXPECT_EQ(c.floats, c.expectedFloats) << c.name;
    }
}

TEST(Color, ConversionsBetweenByteRecords)
{
    EXPECT_EQ(Color3B(Color4B(10, 20, 30, 40)), Color3B(10, 20, 30));
    EXPECT_EQ(Color4B(Color3B(10, 20, 30)), Color4B(10, 20, 30, 255));
}

TEST(Color, FloatToBytesTruncatesAndKeepsTheLowEightBits)
{
    // 0.5 * 255 = 127.5 truncates to 127.
    EXPECT_EQ(Color4B(Color4F(1.0f, 0.5f, 0.0f, 1.0f)), Color4B(255, 127, 0, 255));
    // The float GRAY is not the byte GRAY: 0.65 * 255 truncates to 165.
    EXPECT_EQ(Color4B(Color4F::GRAY), Color4B(165, 165, 165, 255));
    // Out of range components wrap instead of clamping: 510 -> 254, -127 -> 129, 256 -> 0.
    EXPECT_EQ(Color4B(Color4F(2.0f, -0.5f, 1.004f, 0.999f)), Color4B(254, 129, 0, 254));
    // Values no 32-bit integer holds are not undefined: NaN gives 0, huge values saturate.
    EXPECT_EQ(Color4B(Color4F(NAN, 1e30f, -1e30f, 0.0f)), Color4B(0, 255, 0, 0));
}

TEST(Color, DefaultsAreAllZero)
{
    EXPECT_EQ(Color3B(), Color3B(0, 0, 0));
    EXPECT_EQ(Color4B(), Color4B(0, 0, 0, 0));
    EXPECT_EQ(Color4F(), Color4F(0, 0, 0, 0));

    const engine::V3F_C4B_T2F_Quad quad;
    unsigned char zeros[sizeof quad] = {};
    // memcmp also compares any padding bytes, so the default quad must zero its whole storage.
    EXPECT_EQ(std::memcmp(&quad, zeros, sizeof quad), 0);
}

TEST(BlendFunc, NamedPairsHoldTheGlFactors)
{
    EXPECT_EQ(engine::BlendFunc::DISABLE, (engine::BlendFunc{1, 0}));
    EXPECT_EQ(engine::BlendFunc::ALPHA_PREMULTIPLIED, (engine::BlendFunc{1, 0x303}));
    EXPECT_EQ(engine::BlendFunc::ALPHA_NON_PREMULTIPLIED, (engine::BlendFunc{0x302, 0x303}));
    EXPECT_NE(engine::BlendFunc::DISABLE, engine::BlendFunc::ALPHA_PREMULTIPLIED);
}

} // namespace
