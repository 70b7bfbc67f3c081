#pragma once
// SpriteFrame: one region of one texture, with what is needed to place a trimmed picture inside
// its untrimmed bounds (offset from the centre, untrimmed size, stored turned by 90 degrees).

#include "engine/foundation/Geometry.h"
#include "engine/foundation/Ref.h"
#include "engine/foundation/Vec2.h"

#include <string>

namespace engine {

class Texture2D;

/// Every value exists in pixels and in points; the points are the pixels divided by the
/// director's content scale factor at the time the frame was initialised. The texture is
/// retained. A frame made from a file name holds no texture: it asks the director's texture
/// cache for it on every `getTexture`.
class SpriteFrame : public Ref, public Clonable {
public:
    // Creation; each result is autoreleased, null only when allocation fails.

    /// A frame of the rectangle (points), not rotated, untrimmed, centred.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rectInPoints);
    /// The general frame; every value in pixels.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                                          const Vec2& offsetInPixels, const Size& untrimmedSizeInPixels);

    SpriteFrame() = default;
    ~SpriteFrame() override;

    bool initWithTexture(Texture2D* texture, const Rect& rectInPoints);
    bool initWithTexture(Texture2D* texture, const Rect& rectInPixels, bool rotated, const Vec2& offsetInPixels,
                         const Size& untrimmedSizeInPixels);
    /// As above, with the texture loaded from `filename` whenever it is asked for.
    bool initWithTextureFilename(const std::string& filename, const Rect& rectInPixels, bool rotated,
                                 const Vec2& offsetInPixels, const Size& untrimmedSizeInPixels);

    /// A new autoreleased frame with equal values sharing the texture (one more reference).
    SpriteFrame* clone() const override;

    // Texture.

    /// The texture when set; else the texture cache's texture of the file name (loaded now when
    /// needed, not kept by the frame); else null.
    Texture2D* getTexture() const;
    void setTexture(Texture2D* texture);
    const std::string& getTextureFilename() const { return textureFilename_; }

    // Region and placement.

    const Rect& getRect() const { return rect_; }
    const Rect& getRectInPixels() const { return rectInPixels_; }
    bool isRotated() const { return rotated_; }
    /// The region's centre minus the untrimmed picture's centre, points.
    const Vec2& getOffset() const { return offset_; }
    const Vec2& getOffsetInPixels() const { return offsetInPixels_; }
    const Size& getOriginalSize() const { return untrimmedSize_; }
    const Size& getOriginalSizeInPixels() const { return untrimmedSizeInPixels_; }

private:
    SpriteFrame(const SpriteFrame&) = delete;
    SpriteFrame& operator=(const SpriteFrame&) = delete;

    Vec2 offset_;
    Size untrimmedSize_;
    Rect rectInPixels_;
    bool rotated_ = false;
    Rect rect_;
    Vec2 offsetInPixels_;
    Size untrimmedSizeInPixels_;
    Texture2D* texture_ = nullptr;  // retained
    std::string textureFilename_;
};

} // namespace engine
