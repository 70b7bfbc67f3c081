#pragma once
// Texture2D: one GL texture with what drawing needs to know of it (pixel format, size,
// premultiplied colours, mipmaps, filtering, the program that draws it by default).

#include "engine/foundation/Geometry.h"
#include "engine/foundation/Ref.h"
#include "engine/rendering/PixelFormat.h"

#include <sys/types.h>

#include <string>

namespace engine {

class GLProgram;
class Image;
struct FontDefinition;

/// Made from raw pixel levels, from a decoded image (converted on the CPU into the wanted
/// format first) or from a line of system-font text. Every successful upload replaces the GL
/// texture held before. Main thread only (the thread of the GL context); the pixel-format table
/// alone may be read from any thread.
class Texture2D : public Ref {
public:
    using PixelFormat = engine::PixelFormat;
    using PixelFormatInfo = engine::PixelFormatInfo;
    using PixelFormatInfoMap = engine::PixelFormatInfoMap;

    Texture2D();
    /// Releases the program and deletes the GL texture, which every texture unit forgets.
    ~Texture2D() override;

    // Uploads. Sizes are in pixels and need not be powers of two; texture coordinates always
    // span 0 to 1.

    /// Uploads `count` levels, level i being (width >> i) x (height >> i) pixels (at least 1).
    /// False, logged by nobody, for a count below 1, a format without a row in the table, a
    /// compressed format on a GPU that samples none, or a GL error after a level (the new GL
    /// name then stays with the texture). GL errors left pending by earlier code are cleared
    /// first, so they cannot fail the upload.
    bool initWithMipmaps(const MipmapLevel* levels, int count, PixelFormat format, int pixelsWide,
                         int pixelsHigh);
    /// One level; `contentSize` is not used.
    bool initWithData(const void* data, ssize_t length, PixelFormat format, int pixelsWide, int pixelsHigh,
                      const Size& contentSize);
    /// Uploads the image in the default alpha pixel format.
    bool initWithImage(Image* image);
    /// Uploads the image converted to `format` (AUTO and NONE: the image's own format). False
    /// only for a null image, one larger than the GPU's maximum texture size (logged), or a
    /// single-level image whose format has no row; otherwise true even when the upload failed,
    /// which leaves a GL name without usable storage. Images with mipmap levels or compressed
    /// data are uploaded as they are.
    bool initWithImage(Image* image, PixelFormat format);
    /// Draws `text` (UTF-8) with the system's fonts (Device::getTextureDataForText), the
    /// definition's sizes taken as points, into a texture of the default alpha pixel format
    /// (RGBA8888 when AUTO), premultiplied as the device says. False for empty text, a vertical
    /// alignment outside the three, text the device cannot draw, or a failed upload.
    bool initWithString(const char* text, const FontDefinition& definition);
    /// Replaces a rectangle of level 0 with `data`, which is in the texture's own format. False
    /// without a GL texture or for a format without a row.
    bool updateWithData(const void* data, unsigned offsetX, unsigned offsetY, unsigned width, unsigned height);

    /// See convertPixelData (engine/rendering/PixelConversion.h): the format `*outData` is in;
    /// the caller frees `*outData` with free() when it differs from `data`.
    static PixelFormat convertDataToFormat(const unsigned char* data, ssize_t length, PixelFormat source,
                                           PixelFormat wanted, unsigned char** outData, ssize_t* outLength);

    // Filtering. The choice survives re-uploads; made before the first upload, it applies there.

    /// Nearest filtering (nearest mipmap too, with mipmaps).
    void setAliasTexParameters();
    /// Linear filtering (nearest mipmap, with mipmaps). The default.
    void setAntiAliasTexParameters();

    // Drawing.

    /// Retains the new program and releases the old one. The upload sets "ShaderPositionTexture".
    void setGLProgram(GLProgram* program);
    GLProgram* getGLProgram() const { return program_; }

    // Properties.

    PixelFormat getPixelFormat() const { return pixelFormat_; }
    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    /// 0 until the first upload.
    unsigned getName() const { return name_; }
    float getMaxS() const { return maxS_; }
    float getMaxT() const { return maxT_; }
    const Size& getContentSizeInPixels() const { return contentSize_; }
    /// The size in points: pixels divided by the director's content scale factor.
    Size getContentSize() const;
    bool hasPremultipliedAlpha() const { return hasPremultipliedAlpha_; }
    bool hasMipmaps() const { return hasMipmaps_; }
    /// Bits per pixel of the texture's format; 0 before an upload (AUTO) or for NONE.
    unsigned getBitsPerPixelForFormat() const;

    virtual std::string getDescription() const;

    // Process-wide settings.

    /// What images with alpha become when no format is asked for; AUTO (their own format) until
    /// the director sets it from its configuration at start-up.
    static void setDefaultAlphaPixelFormat(PixelFormat format);
    static PixelFormat getDefaultAlphaPixelFormat();
    /// The pixel-format table (engine/rendering/PixelFormat.h).
    static const PixelFormatInfoMap& getPixelFormatInfoMap();

private:
    /// Sets the filters of the bound texture from the antialias flag, for a texture with or
    /// without mipmap levels.
    void applyFilters(bool mipmapped) const;

    PixelFormat pixelFormat_ = PixelFormat::AUTO;
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    unsigned name_ = 0;
    float maxS_ = 0.0f;
    float maxT_ = 0.0f;
    Size contentSize_;
    bool hasPremultipliedAlpha_ = false;
    bool hasMipmaps_ = false;
    GLProgram* program_ = nullptr;  // retained
    bool antialiasEnabled_ = true;
};

} // namespace engine
