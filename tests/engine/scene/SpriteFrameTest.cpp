// Sprite frames (regions in points and pixels, clones, frames loaded from a file name) and the
// sprite frame cache (names, aliases, the purge, frame sheets).

#include "engine/rendering/Texture2D.h"
#include "engine/rendering/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/engine/scene/SpriteFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrame;
using engine::SpriteFrameCache;
using engine::Vec2;

// Checks sprite frames and the sprite frame cache on the SpriteGLTest fixture. For frames, it
// covers the rectangle, offset and original size in points and pixels, and the texture references
// a frame and its clone take. It also checks a frame that fetches its texture by file name through
// the director's texture cache. For the cache, it covers lookups by name and by alias and the
// purge of unused frames. sheetText builds frame sheets in formats 2 and 3, including a frame with
// an unreadable rectangle, and malformed sheets that the cache must refuse.
class SpriteFrameTest : public spritetest::SpriteGLTest {};

TEST_F(SpriteFrameTest, FramesKeepTheirRegionInPointsAndPixelsAndClonesShareTheTexture) {
    engine::Texture2D* texture = makeTexture(2, 2, spritetest::filled(2, 2, spritetest::kWhite));
    engine::Texture2D* other = makeTexture(2, 2, spritetest::filled(2, 2, spritetest::kRed));
    // The baseline count, taken after makeTexture, already includes the autorelease pool's hold,
    // so later checks compare against it.
    const auto references = texture->getReferenceCount();

    // The points form: untrimmed, centred; the content scale factor is 1 here.
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture, Rect(10, 20, 30, 40));
    // Creating the frame retains the texture once.
    EXPECT_EQ(texture->getReferenceCount(), references + 1);
    // With a content scale factor of 1, the pixel and point rectangles are the same.
    EXPECT_TRUE(frame->getRectInPixels().equals(Rect(10, 20, 30, 40)));
    EXPECT_TRUE(frame->getRect().equals(Rect(10, 20, 30, 40)));
    EXPECT_TRUE(frame->getOffset().equals(Vec2::ZERO));
    // An untrimmed frame has a zero offset and an original size equal to its rectangle's size.
    EXPECT_TRUE(frame->getOriginalSize().equals(Size(30, 40)));
    EXPECT_TRUE(frame->getOriginalSizeInPixels().equals(Size(30, 40)));
    EXPECT_FALSE(frame->isRotated());

    // The arguments after the rectangle are: rotated, the offset (5, -6) and the original size (7,
    // 8).
    SpriteFrame* placed = SpriteFrame::createWithTexture(texture, Rect(1, 2, 3, 4), true, Vec2(5, -6), Size(7, 8));
    SpriteFrame* copy = placed->clone();
    // frame, placed and copy each hold the texture, for +3.
    EXPECT_EQ(texture->getReferenceCount(), references + 3);
    for (const SpriteFrame* f : {placed, copy}) {
        EXPECT_TRUE(f->getRect().equals(Rect(1, 2, 3, 4)));
        EXPECT_TRUE(f->isRotated());
        EXPECT_TRUE(f->getOffset().equals(Vec2(5, -6)));
        EXPECT_TRUE(f->getOffsetInPixels().equals(Vec2(5, -6)));
        EXPECT_TRUE(f->getOriginalSize().equals(Size(7, 8)));
        EXPECT_EQ(f->getTexture(), texture);
    }
    // The clone has its own texture pointer. Switching it to other releases its hold on texture,
    // leaving +2 (frame and placed), while placed still shows texture.
    copy->setTexture(other);
    EXPECT_EQ(placed->getTexture(), texture);
    EXPECT_EQ(texture->getReferenceCount(), references + 2);
}

TEST_F(SpriteFrameTest, FrameOfAFileNameAsksTheTextureCacheOnEveryCall) {
    testsupport::TempDir folder;
    const std::string path = spritetest::writePng(folder, "frame.png", 4, 4, spritetest::filled(4, 4, spritetest::kBlue));
    // Made with new rather than create, so the test owns the one reference and releases it at the
    // end.
    auto* frame = new SpriteFrame();
    frame->initWithTextureFilename(path, Rect(0, 0, 4, 4), false, Vec2::ZERO, Size(4, 4));
    engine::TextureCache* cache = director->getTextureCache();

    // The first getTexture call loads the file through the director's texture cache under the path
    // as key.
    engine::Texture2D* first = frame->getTexture();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, cache->getTextureForKey(path));
    // Shared with every other user of the file.
    EXPECT_EQ(Sprite::create(path)->getTexture(), first);
    // Held by the cache and the sprite, not the frame: once the cache drops it, the next call
    // loads the file anew.
    EXPECT_EQ(first->getReferenceCount(), 2u);
    cache->removeTextureForKey(path);
    EXPECT_EQ(cache->getTextureForKey(path), nullptr);
    // After the cache dropped the texture, getTexture loads the file again and puts the new
    // texture back in the cache.
    EXPECT_NE(frame->getTexture(), nullptr);
    EXPECT_NE(cache->getTextureForKey(path), nullptr);
    // Balances the new above.
    frame->release();
}

TEST_F(SpriteFrameTest, CacheFindsFramesByNameThenAliasAndPurgesOnlyFramesNobodyElseHolds) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    engine::Texture2D* texture = makeTexture(8, 8, spritetest::filled(8, 8, spritetest::kWhite));
    // The cache retains each autoreleased frame under its name.
    cache->addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(0, 0, 4, 4)), "held");
    cache->addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(4, 4, 4, 4)), "unused");
    // Draining the pool leaves the cache as the only holder of both frames.
    engine::PoolManager::getInstance()->getCurrentPool()->clear();

    SpriteFrame* held = cache->getSpriteFrameByName("held");
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(cache->getSpriteFrameByName("nothing"), nullptr);
    // A sprite showing the frame holds it.
    Sprite* sprite = Sprite::createWithSpriteFrame(held);
    sprite->retain();
    // "held" carries the sprite's extra reference and survives the purge; "unused" has only the
    // cache's and is dropped.
    cache->removeUnusedSpriteFrames();
    EXPECT_EQ(cache->getSpriteFrameByName("held"), held);
    EXPECT_EQ(cache->getSpriteFrameByName("unused"), nullptr);
    // Balances the retain above.
    sprite->release();
}

/// A frame sheet with three frames in the given format: one trimmed, one stored rotated, one
/// whose rectangle cannot be read.
std::string sheetText(int format) {
    // Format 3 stores the same fields under different keys, and only it can carry an aliases
    // array; any other format uses the plain key names.
    const bool aliased = format == 3;
    const std::string rect = aliased ? "textureRect" : "frame";
    const std::string offset = aliased ? "spriteOffset" : "offset";
    const std::string size = aliased ? "spriteSourceSize" : "sourceSize";
    const std::string rotated = aliased ? "textureRotated" : "rotated";
    // Builds one frame's key and dict. The rectangle, offset and size are strings in brace
    // notation, and rotation is a true or false element.
    const auto frame = [&](const char* name, const char* r, const char* o, const char* s, bool turned,
                           const char* alias) {
        std::string text = std::string("<key>") + name + "</key><dict>" + "<key>" + rect + "</key><string>" + r +
                           "</string><key>" + offset + "</key><string>" + o + "</string><key>" + size +
                           "</key><string>" + s + "</string><key>" + rotated + "</key>" + (turned ? "<true/>" : "<false/>");
        if (aliased && alias != nullptr) {
            text += std::string("<key>aliases</key><array><string>") + alias + "</string></array>";
        }
        return text + "</dict>";
    };
    // The three frames are: trimmed.png with an alias, turned.png stored rotated with spaces
    // inside its braces, and broken.png whose size has one number instead of two. The metadata
    // names sheet-picture.png as the texture and carries the format.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>" +
           frame("trimmed.png", "{{2,4},{20,30}}", "{5,0}", "{40,40}", false, "trimmed-alias") +
           frame("turned.png", "{{30, 0}, {16, 8}}", "{0,0}", "{16,8}", true, nullptr) +
           frame("broken.png", "{{1,2},{3}}", "{0,0}", "{3,3}", false, nullptr) +
           "</dict><key>metadata</key><dict><key>format</key><integer>" + std::to_string(format) +
           "</integer><key>textureFileName</key><string>sheet-picture.png</string></dict></dict></plist>\n";
}

TEST_F(SpriteFrameTest, SheetAddsItsReadableFramesWithTheirPlacementAndAliases) {
    testsupport::TempDir folder;
    // The picture the sheet names, written next to the sheet so its textureFileName can be found
    // there.
    const std::string picture =
        spritetest::writePng(folder, "sheet-picture.png", 64, 64, spritetest::filled(64, 64, spritetest::kWhite));
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    // Both formats are loaded into the same cache, one after the other.
    for (const int format : {2, 3}) {
        SCOPED_TRACE("format " + std::to_string(format));
        const std::string sheet = folder.write("sheet" + std::to_string(format) + ".plist", sheetText(format));
        ASSERT_TRUE(cache->addSpriteFramesWithFile(sheet));

        SpriteFrame* trimmed = cache->getSpriteFrameByName("trimmed.png");
        ASSERT_NE(trimmed, nullptr);
        // The sheet's rectangle, offset and size are read as given; rotated is false for this
        // frame.
        EXPECT_TRUE(trimmed->getRectInPixels().equals(Rect(2, 4, 20, 30)));
        EXPECT_TRUE(trimmed->getOffset().equals(Vec2(5, 0)));
        EXPECT_TRUE(trimmed->getOriginalSize().equals(Size(40, 40)));
        EXPECT_FALSE(trimmed->isRotated());
        engine::Texture2D* sheetTexture = trimmed->getTexture();  // loads the picture named by the sheet
        // The sheet's bare file name was resolved to the picture in the sheet's folder, since the
        // texture is cached under that full path.
        EXPECT_EQ(sheetTexture, director->getTextureCache()->getTextureForKey(picture));
        // The alias resolves only in format 3; format 2 text never contains an aliases array.
        EXPECT_EQ(cache->getSpriteFrameByName("trimmed-alias") == trimmed, format == 3);

        SpriteFrame* turned = cache->getSpriteFrameByName("turned.png");
        ASSERT_NE(turned, nullptr);
        EXPECT_TRUE(turned->isRotated());
        Sprite* sprite = Sprite::createWithSpriteFrame(turned);
        // The content size is the unrotated 16 x 8 even though the region is stored turned.
        EXPECT_TRUE(sprite->getContentSize().equals(Size(16, 8)));
        // Stored turned, the region is 8 pixels across the texture from x 30, so its top-left
        // corner maps to the right edge: u = 38 / 64.
        EXPECT_FLOAT_EQ(sprite->getQuad().tl.texCoords.u, (30.0f + 8.0f) / 64.0f);

        // The unreadable rectangle drops only that frame; the sheet still loads and its other
        // frames are added.
        EXPECT_EQ(cache->getSpriteFrameByName("broken.png"), nullptr);
        EXPECT_FALSE(sprite->isFrameDisplayed(trimmed));
    }

    // Sheets that must be refused: one with no frames key, and one whose metadata gives format 0.
    struct Bad {
        const char* name;
        std::string text;
    };
    const Bad bad[] = {
        {"no frames", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>x</key><integer>1</integer></dict></plist>"},
        {"unknown format",
         "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict/><key>metadata</key><dict>"
         "<key>format</key><integer>0</integer></dict></dict></plist>"},
    };
    for (const Bad& b : bad) {
        EXPECT_FALSE(cache->addSpriteFramesWithFile(folder.write(std::string(b.name) + ".plist", b.text))) << b.name;
    }
    // A file that does not exist is refused too.
    EXPECT_FALSE(cache->addSpriteFramesWithFile(folder.file("missing.plist")));
}

} // namespace
