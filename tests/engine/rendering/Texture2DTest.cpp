/*
 * Tests Texture2D uploads: raw data, mipmap levels, images and text, along with filtering, partial
 * updates and deletion. GLCallLog records the GL calls made while it exists, so tests can count or
 * find calls such as glPixelStorei or glTexImage2D. Results are read back through
 * readTexturePixels and texParameter. The fixture restores the default alpha pixel format after
 * each test and requires GL to have no pending error, so a test that provokes an error must see it
 * consumed. Some tests swap in a GL entry point or recreate the director, and they restore or
 * reset that state themselves.
 */
#include "engine/rendering/Texture2D.h"

#include "engine/foundation/Configuration.h"
#include "engine/foundation/Director.h"
#include "engine/rendering/FontDefinition.h"
#include "engine/rendering/GLProgramCache.h"
#include "engine/rendering/Image.h"
#include "tests/engine/rendering/ImageFixtures.h"
#include "tests/engine/rendering/TextureFixtures.h"
#include "tests/support/GLCallLog.h"
#include "tests/support/GLTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

namespace gl = engine::gl;
using engine::Image;
using engine::PixelFormat;
using engine::Texture2D;
using programtest::Owned;
using testsupport::GLCallLog;
using texturetest::Bytes;

// TearDown fails any test that leaves a GL error pending, which is why the error tests check that
// the upload reads its own error.
class Texture2DTest : public testsupport::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        savedDefaultFormat_ = Texture2D::getDefaultAlphaPixelFormat();
    }
    void TearDown() override {
        Texture2D::setDefaultAlphaPixelFormat(savedDefaultFormat_);
        EXPECT_EQ(gl::glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    // Binds through engine::GL, so the engine's own record of the bound texture matches GL before
    // the parameter query; the binding stays changed after the call.
    static GLint texParameter(const Texture2D& texture, GLenum parameter) {
        engine::GL::bindTexture2D(texture.getName());
        GLint value = 0;
        gl::glGetTexParameteriv(GL_TEXTURE_2D, parameter, &value);
        return value;
    }

    PixelFormat savedDefaultFormat_ = PixelFormat::AUTO;
};

// Raw data with 8 bits per component; the byte count passed is the whole vector's size, which may
// exceed width * height * 4.
Owned<Image> rgbaImage(int width, int height, const Bytes& pixels, bool premultiplied = false) {
    Owned<Image> image(new Image());
    EXPECT_TRUE(image->initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), width, height, 8,
                                       premultiplied));
    return image;
}

// Before the upload there is no name and 0 bits per pixel. The content size passed (99 x 99) does
// not set the pixel content size, which stays 3 x 2. Coordinates of 1.00 mean the texture has no
// padding, and the default program is the position-texture one.
TEST_F(Texture2DTest, UploadSetsSizeFormatCoordinatesAndTheTextureProgram) {
    const Bytes pixels = imagefixtures::pattern(3, 2, 4);
    Owned<Texture2D> texture(new Texture2D());
    EXPECT_EQ(texture->getBitsPerPixelForFormat(), 0u);
    EXPECT_EQ(texture->getName(), 0u);

    ASSERT_TRUE(texture->initWithData(pixels.data(), static_cast<ssize_t>(pixels.size()), PixelFormat::RGBA8888,
                                      3, 2, engine::Size(99, 99)));
    EXPECT_NE(texture->getName(), 0u);
    EXPECT_EQ(texture->getPixelsWide(), 3);
    EXPECT_EQ(texture->getPixelsHigh(), 2);
    EXPECT_EQ(texture->getContentSizeInPixels().width, 3.0f);
    EXPECT_EQ(texture->getContentSizeInPixels().height, 2.0f);
    EXPECT_EQ(texture->getPixelFormat(), PixelFormat::RGBA8888);
    EXPECT_EQ(texture->getBitsPerPixelForFormat(), 32u);
    EXPECT_FALSE(texture->hasMipmaps());
    EXPECT_FALSE(texture->hasPremultipliedAlpha());
    EXPECT_EQ(texture->getGLProgram(), engine::GLProgramCache::getInstance()->getGLProgram("ShaderPositionTexture"));
    EXPECT_EQ(texture->getDescription(), "<Texture2D | Name = " + std::to_string(texture->getName()) +
                                             " | Dimensions = 3 x 2 | Coordinates = (1.00, 1.00)>");
    EXPECT_EQ(texturetest::readTexturePixels(*texture), pixels);
    EXPECT_EQ(texParameter(*texture, GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(texParameter(*texture, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
}

// The alignment is the largest of 8, 4, 2 and 1 that divides a row's byte count. RGBA8888 at width
// 3 gives 12 bytes, which 8 does not divide but 4 does. RGB888 at width 3 gives 9 bytes, so 1.
// AI88 at width 3 gives 6 bytes, so 2. With two levels the result is 1 however wide the rows are.
TEST_F(Texture2DTest, RowsAreUnpackedWithTheWidestAlignmentTheirLengthAllows) {
    struct Case {
        PixelFormat format;
        int width;
        int levels;
        int alignment;
    };
    const Case cases[] = {
        {PixelFormat::RGBA8888, 3, 1, 4},  // 12 bytes a row
        {PixelFormat::RGB888, 3, 1, 1},    // 9 bytes
        {PixelFormat::RGB565, 2, 1, 4},    // 4 bytes
        {PixelFormat::RGBA8888, 2, 1, 8},  // 8 bytes
        {PixelFormat::AI88, 3, 1, 2},      // 6 bytes
        {PixelFormat::RGBA8888, 4, 2, 1},  // several levels
    };
    // 128 bytes cover the largest level used, 4 x 4 x 4 = 64 bytes.
    const Bytes pixels(4 * 4 * 4 * 2, 0x80);
    for (const Case& c : cases) {
        const engine::MipmapLevel levels[] = {{const_cast<unsigned char*>(pixels.data()), 64},
                                              {const_cast<unsigned char*>(pixels.data()), 16}};
        Owned<Texture2D> texture(new Texture2D());
        GLCallLog log;
        EXPECT_TRUE(texture->initWithMipmaps(levels, c.levels, c.format, c.width, c.width));
        // One glPixelStorei per upload, even when there are several levels.
        EXPECT_EQ(log.count("glPixelStorei"), 1);
        const std::string expected = GLCallLog::call("glPixelStorei", GL_UNPACK_ALIGNMENT, c.alignment);
        EXPECT_NE(std::find(log.calls().begin(), log.calls().end(), expected), log.calls().end())
            << "format " << static_cast<int>(c.format) << ", width " << c.width;
    }
}

// A 4 x 2 base has a 2 x 1 level one. Mipmaps make the minifying filter LINEAR_MIPMAP_NEAREST, and
// aliasing switches it to NEAREST_MIPMAP_NEAREST while keeping the nearest-level choice.
TEST_F(Texture2DTest, MipmapLevelsHalveAndNearestFilteringPicksTheNearestLevel) {
    const Bytes level0(4 * 2 * 4, 0x40);
    const Bytes level1(2 * 1 * 4, 0xC0);
    const engine::MipmapLevel levels[] = {{const_cast<unsigned char*>(level0.data()), 32},
                                          {const_cast<unsigned char*>(level1.data()), 8}};
    Owned<Texture2D> texture(new Texture2D());
    GLCallLog log;
    ASSERT_TRUE(texture->initWithMipmaps(levels, 2, PixelFormat::RGBA8888, 4, 2));
    EXPECT_EQ(log.count("glTexImage2D"), 2);
    EXPECT_NE(std::find(log.calls().begin(), log.calls().end(),
                        GLCallLog::call("glTexImage2D", GL_TEXTURE_2D, 1, GL_RGBA, 2, 1, 0, GL_RGBA,
                                        GL_UNSIGNED_BYTE, level1.data())),
              log.calls().end());
    EXPECT_TRUE(texture->hasMipmaps());
    EXPECT_EQ(texParameter(*texture, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_NEAREST);

    texture->setAliasTexParameters();
    EXPECT_EQ(texParameter(*texture, GL_TEXTURE_MIN_FILTER), GL_NEAREST_MIPMAP_NEAREST);
    EXPECT_EQ(texParameter(*texture, GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    texture->setAntiAliasTexParameters();
    EXPECT_EQ(texParameter(*texture, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_NEAREST);
    EXPECT_EQ(texParameter(*texture, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
}

// With no GL texture yet, setAliasTexParameters only records the choice, and the later upload
// applies NEAREST. Switching filters costs two glTexParameteri calls (minifying and magnifying),
// and repeating the same choice costs none.
TEST_F(Texture2DTest, FilteringChangesGLOnceAndAChoiceBeforeTheUploadAppliesToIt) {
    const Bytes pixels(4 * 4, 0xFF);
    Owned<Texture2D> texture(new Texture2D());
    {
        GLCallLog log;
        texture->setAliasTexParameters();
        EXPECT_TRUE(log.calls().empty()) << "no GL texture yet";
    }
    ASSERT_TRUE(texture->initWithData(pixels.data(), 16, PixelFormat::RGBA8888, 2, 2, engine::Size()));
    EXPECT_EQ(texParameter(*texture, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    EXPECT_EQ(texParameter(*texture, GL_TEXTURE_MAG_FILTER), GL_NEAREST);

    texture->setAntiAliasTexParameters();
    GLCallLog log;
    texture->setAliasTexParameters();
    texture->setAliasTexParameters();
    EXPECT_EQ(log.count("glTexParameteri"), 2) << "the second call changes nothing";
}

// The first call of the upload is glGetError, so an error left over from earlier does not count as
// the upload's failure.
TEST_F(Texture2DTest, AStaleGLErrorDoesNotFailTheUploadButItsOwnErrorDoes) {
    const Bytes pixels(4, 0xFF);
    gl::glEnable(0x1234);  // leaves GL_INVALID_ENUM pending
    Owned<Texture2D> texture(new Texture2D());
    {
        GLCallLog log;
        EXPECT_TRUE(texture->initWithData(pixels.data(), 4, PixelFormat::RGBA8888, 1, 1, engine::Size()));
        ASSERT_FALSE(log.calls().empty());
        EXPECT_EQ(log.calls().front(), "glGetError()") << "pending errors are read before anything else";
    }

    // Wider than any GPU allows: the upload itself fails, and the new name stays.
    GLint maxSize = 0;
    // One pixel over GL_MAX_TEXTURE_SIZE makes glTexImage2D itself fail. The failed upload still
    // gets a new name but keeps the width from the earlier successful one.
    gl::glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    const unsigned oldName = texture->getName();
    EXPECT_FALSE(texture->initWithData(nullptr, 0, PixelFormat::RGBA8888, maxSize + 1, 1, engine::Size()));
    EXPECT_NE(texture->getName(), 0u);
    EXPECT_NE(texture->getName(), oldName);
    EXPECT_EQ(texture->getPixelsWide(), 1) << "a failed upload keeps the earlier fields";
    EXPECT_EQ(gl::glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "the upload read its own error";
}

// Each call here is refused before any GL call is made, and no name is created: PVRTC under the
// capabilities set here, zero levels, and ETC and AUTO, which have no row in the format table.
TEST_F(Texture2DTest, UploadsThatCannotBeMadeAreRefusedBeforeGL) {
    const Bytes block(8, 0);
    const engine::MipmapLevel level{const_cast<unsigned char*>(block.data()), 8};
    Owned<Texture2D> texture(new Texture2D());
    testsupport::applyGLCapabilities({true, false});
    GLCallLog log;
    EXPECT_FALSE(texture->initWithMipmaps(&level, 1, PixelFormat::PVRTC4, 4, 4)) << "no compressed formats";
    EXPECT_FALSE(texture->initWithMipmaps(&level, 0, PixelFormat::RGBA8888, 1, 1)) << "no level";
    EXPECT_FALSE(texture->initWithMipmaps(&level, 1, PixelFormat::ETC, 4, 4)) << "no row in the table";
    EXPECT_FALSE(texture->initWithMipmaps(&level, 1, PixelFormat::AUTO, 1, 1)) << "no row in the table";
    EXPECT_TRUE(log.calls().empty());
    EXPECT_EQ(texture->getName(), 0u);
}

// The limit comes from Configuration. One buffer sized for maxSize + 1 pixels serves all three
// images, and refusals in either dimension leave the name at 0. A null image is refused too.
TEST_F(Texture2DTest, AnImageAsLargeAsTheGPUAllowsIsAcceptedAndOnePixelMoreIsRefused) {
    const int maxSize = engine::Configuration::getInstance()->getMaxTextureSize();
    ASSERT_GT(maxSize, 0);
    const Bytes row(static_cast<std::size_t>(maxSize + 1) * 4, 0x7F);
    Owned<Texture2D> texture(new Texture2D());
    EXPECT_TRUE(texture->initWithImage(rgbaImage(maxSize, 1, row).get(), PixelFormat::RGBA8888));
    EXPECT_EQ(texture->getPixelsWide(), maxSize);

    Owned<Texture2D> tooWide(new Texture2D());
    EXPECT_FALSE(tooWide->initWithImage(rgbaImage(maxSize + 1, 1, row).get(), PixelFormat::RGBA8888));
    EXPECT_EQ(tooWide->getName(), 0u);
    Owned<Texture2D> tooHigh(new Texture2D());
    EXPECT_FALSE(tooHigh->initWithImage(rgbaImage(1, maxSize + 1, row).get(), PixelFormat::RGBA8888));
    EXPECT_FALSE(tooHigh->initWithImage(nullptr));
}

// The format asked for wins. With none asked, the default alpha format applies, and AUTO keeps the
// image's RGBA8888 bytes untouched. Bits per pixel follow the format (RGBA4444 gives 16), and the
// premultiplied flag is copied from the image.
TEST_F(Texture2DTest, ImagesAreConvertedToTheWantedOrDefaultFormatAndKeepTheirPremultipliedFlag) {
    // One premultiplied RGBA pixel (0x12, 0x34, 0x56, 0x78).
    const Owned<Image> image = rgbaImage(1, 1, {0x12, 0x34, 0x56, 0x78}, true);

    Owned<Texture2D> asked(new Texture2D());
    ASSERT_TRUE(asked->initWithImage(image.get(), PixelFormat::RGBA4444));
    EXPECT_EQ(asked->getPixelFormat(), PixelFormat::RGBA4444);
    EXPECT_EQ(asked->getBitsPerPixelForFormat(), 16u);
    EXPECT_TRUE(asked->hasPremultipliedAlpha());

    Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGB5A1);
    Owned<Texture2D> byDefault(new Texture2D());
    ASSERT_TRUE(byDefault->initWithImage(image.get()));
    EXPECT_EQ(byDefault->getPixelFormat(), PixelFormat::RGB5A1);

    Texture2D::setDefaultAlphaPixelFormat(PixelFormat::AUTO);
    Owned<Texture2D> asItIs(new Texture2D());
    ASSERT_TRUE(asItIs->initWithImage(image.get()));
    EXPECT_EQ(asItIs->getPixelFormat(), PixelFormat::RGBA8888);
    EXPECT_EQ(texturetest::readTexturePixels(*asItIs), (Bytes{0x12, 0x34, 0x56, 0x78}));
}

// Asking an RGB image for A8 leaves it RGB888 at 24 bits, not an alpha-only texture.
TEST_F(Texture2DTest, AlphaAskedOfAnRGBImageGivesAnRGBTexture) {
    Owned<Image> image(new Image());
    const Bytes file = imagefixtures::encodePng(2, 2, 3, imagefixtures::pattern(2, 2, 3));
    ASSERT_TRUE(image->initWithImageData(file.data(), static_cast<ssize_t>(file.size())));
    ASSERT_EQ(image->getRenderFormat(), PixelFormat::RGB888);

    Owned<Texture2D> texture(new Texture2D());
    ASSERT_TRUE(texture->initWithImage(image.get(), PixelFormat::A8));
    EXPECT_EQ(texture->getPixelFormat(), PixelFormat::RGB888);
    EXPECT_EQ(texture->getBitsPerPixelForFormat(), 24u);
}

// The call layer lets the test make the upload fail with a real GL error.
PFNGLTEXIMAGE2DPROC realTexImage2D = nullptr;
// Forwards the call with level -1, which GL rejects, so the upload meets a real GL error.
void failingTexImage2D(GLenum target, GLint, GLint internalFormat, GLsizei width, GLsizei height, GLint border,
                       GLenum format, GLenum type, const void* pixels) {
    realTexImage2D(target, -1, internalFormat, width, height, border, format, type, pixels);
}

// The entry point is restored straight after the call so that later GL uploads reach the real
// function. The upload reports success and takes the image's premultiplied flag, but its width is
// never set.
TEST_F(Texture2DTest, AnImageIsReportedUploadedEvenWhenGLRefusedIt) {
    const Owned<Image> image = rgbaImage(2, 2, Bytes(16, 0xFF), true);
    Owned<Texture2D> texture(new Texture2D());
    realTexImage2D = gl::glTexImage2D;
    gl::glTexImage2D = &failingTexImage2D;
    const bool reported = texture->initWithImage(image.get(), PixelFormat::RGBA8888);
    gl::glTexImage2D = realTexImage2D;

    EXPECT_TRUE(reported);
    EXPECT_NE(texture->getName(), 0u) << "a name without storage";
    EXPECT_EQ(texture->getPixelsWide(), 0) << "the upload's own fields were never set";
    EXPECT_TRUE(texture->hasPremultipliedAlpha());
}

// Updating fails before any upload. On a 2 x 2 RGBA texture, the pixel at (1, 1) starts at byte (1
// * 2 + 1) * 4 = 12 of the read-back data.
TEST_F(Texture2DTest, UpdatingReplacesARectangleOfLevelZero) {
    Owned<Texture2D> texture(new Texture2D());
    const Bytes patch = {1, 2, 3, 4};
    EXPECT_FALSE(texture->updateWithData(patch.data(), 0, 0, 1, 1)) << "no GL texture yet";

    const Bytes pixels(2 * 2 * 4, 0);
    ASSERT_TRUE(texture->initWithData(pixels.data(), 16, PixelFormat::RGBA8888, 2, 2, engine::Size()));
    EXPECT_TRUE(texture->updateWithData(patch.data(), 1, 1, 1, 1));
    Bytes expected(16, 0);
    std::copy(patch.begin(), patch.end(), expected.begin() + 12);
    EXPECT_EQ(texturetest::readTexturePixels(*texture), expected);
}

// A raw pointer is used so that the GL texture can be checked just before and just after release.
TEST_F(Texture2DTest, ADestroyedTextureDeletesItsGLTexture) {
    const Bytes pixels(4, 0xFF);
    auto* texture = new Texture2D();
    ASSERT_TRUE(texture->initWithData(pixels.data(), 4, PixelFormat::RGBA8888, 1, 1, engine::Size()));
    const GLuint name = texture->getName();
    EXPECT_EQ(gl::glIsTexture(name), GL_TRUE);
    texture->release();
    EXPECT_EQ(gl::glIsTexture(name), GL_FALSE);
}

// Checks the alignment codes directly; a vertical value with no alignment gives -1. A
// default-constructed FontDefinition makes even "GOAL" fail, just as empty and null text do, and
// no name is made.
TEST_F(Texture2DTest, TextNeedsTextAndAKnownAlignmentAndFailsCleanlyWithoutASystemFontRenderer) {
    using engine::TextHAlignment;
    using engine::TextVAlignment;
    struct Case {
        TextHAlignment horizontal;
        TextVAlignment vertical;
        int code;
    };
    const Case cases[] = {
        {TextHAlignment::LEFT, TextVAlignment::CENTER, 0x31},
        {TextHAlignment::LEFT, TextVAlignment::TOP, 0x11},
        {TextHAlignment::CENTER, TextVAlignment::TOP, 0x13},
        {TextHAlignment::CENTER, TextVAlignment::CENTER, 0x33},
        {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, 0x22},
        {TextHAlignment::RIGHT, static_cast<TextVAlignment>(7), -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::textAlignmentCode(c.horizontal, c.vertical), c.code);
    }

    Owned<Texture2D> texture(new Texture2D());
    engine::FontDefinition definition;
    EXPECT_FALSE(texture->initWithString("", definition));
    EXPECT_FALSE(texture->initWithString(nullptr, definition));
    EXPECT_FALSE(texture->initWithString("GOAL", definition));
    EXPECT_EQ(texture->getName(), 0u);
}

// Recreating the director after setting AUTO and premultiplied PVR colours shows that it resets
// both: the default format becomes RGBA8888, and a PVR v2 image loads without premultiplied alpha.
TEST_F(Texture2DTest, TheDirectorMakesImagesRGBA8888AndPvrColoursStraightByDefault) {
    Texture2D::setDefaultAlphaPixelFormat(PixelFormat::AUTO);
    Image::setPVRImagesHavePremultipliedAlpha(true);
    engine::Director::getInstance()->purgeDirector();
    engine::Director::getInstance();
    engine::GL::invalidateStateCache();

    EXPECT_EQ(Texture2D::getDefaultAlphaPixelFormat(), PixelFormat::RGBA8888);
    Owned<Image> image(new Image());
    const Bytes file = imagefixtures::pvrV2(4, 4, 0x12, imagefixtures::pattern(4, 4, 4));
    ASSERT_TRUE(image->initWithImageData(file.data(), static_cast<ssize_t>(file.size())));
    EXPECT_FALSE(image->hasPremultipliedAlpha());
}

} // namespace
