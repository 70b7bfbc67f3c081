/*
 * Turns pixel bytes, decoded images or rendered text into a GL 2D texture, and keeps its size,
 * format, filters and shader. initWithImage and initWithString prepare the bytes, converting them
 * through convertPixelData when another format is wanted. Both funnel into initWithMipmaps, the
 * one place that creates the GL name, sets filters and clamp-to-edge wrapping, uploads each level
 * and records the size fields. antialiasEnabled_ is shared by applyFilters and the two filter
 * setters, so it can be changed before or after an upload. One process-wide default alpha format
 * chooses the conversion target for every texture.
 */
#include "engine/rendering/Texture2D.h"

#include "engine/foundation/Configuration.h"
#include "engine/foundation/Director.h"
#include "engine/foundation/Log.h"
#include "engine/foundation/StringUtils.h"
#include "engine/platform/Device.h"
#include "engine/rendering/FontDefinition.h"
#include "engine/rendering/GLCalls.h"
#include "engine/rendering/GLCheck.h"
#include "engine/rendering/GLProgram.h"
#include "engine/rendering/GLProgramCache.h"
#include "engine/rendering/GLStateCache.h"
#include "engine/rendering/Image.h"
#include "engine/rendering/PixelConversion.h"
#include "engine/rendering/ProgramKeys.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

namespace {

// AUTO and NONE both mean the image's own format is kept. It is shared by every texture and set
// only through setDefaultAlphaPixelFormat.
PixelFormat defaultAlphaPixelFormat = PixelFormat::AUTO;

// GL keeps one flag per kind of error, so a handful of reads clears them all; a context that
// keeps reporting one (lost) must not hold the upload in an endless loop.
constexpr int kMaxPendingGLErrors = 16;

// An error another piece of code left behind would otherwise be read as this upload's failure.
void clearPendingGLErrors() {
    // The loop stops at the first GL_NO_ERROR or after 16 reads.
    for (int i = 0; i < kMaxPendingGLErrors && gl::glGetError() != GL_NO_ERROR; ++i) {
    }
}

// Rows of one uncompressed level are packed as tightly as their byte length allows; anything
// else (several levels, compressed blocks) is read byte by byte.
GLint unpackAlignment(int count, const PixelFormatInfo& info, int pixelsWide) {
    // For example, 10 pixels of 32 bits make a 40-byte row, which gives 8. Five pixels of 24 bits
    // make 15 bytes, which gives 1. Several levels get 1 because smaller levels' rows need not
    // share level 0's alignment.
    if (count != 1 || info.compressed) {
        return 1;
    }
    const int bytesPerRow = pixelsWide * info.bitsPerPixel / 8;
    if (bytesPerRow % 8 == 0) {
        return 8;
    }
    if (bytesPerRow % 4 == 0) {
        return 4;
    }
    return bytesPerRow % 2 == 0 ? 2 : 1;
}

bool supportsCompressedTextures() {
    const Configuration* configuration = Configuration::getInstance();
    // This asks whether any of the four compressed families is supported, not the particular
    // format.
    return configuration != nullptr && (configuration->supportsPVRTC() || configuration->supportsETC() ||
                                        configuration->supportsS3TC() || configuration->supportsATITC());
}

} // namespace

Texture2D::Texture2D() = default;

Texture2D::~Texture2D() {
    if (program_ != nullptr) {
        program_->release();
    }
    if (name_ != 0) {
        GL::deleteTexture(name_);
    }
}

// Uploads.

bool Texture2D::initWithMipmaps(const MipmapLevel* levels, int count, PixelFormat format, int pixelsWide,
                                int pixelsHigh) {
    const PixelFormatInfo* info = findPixelFormatInfo(format);
    // Refusing here, before any GL call, leaves a texture already created untouched.
    if (levels == nullptr || count < 1 || info == nullptr) {
        return false;
    }
    if (info->compressed && !supportsCompressedTextures()) {
        return false;
    }
    clearPendingGLErrors();
    gl::glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment(count, *info, pixelsWide));

    // Re-initialising replaces the old texture. If a level later fails, the new name stays, while
    // the size and format fields keep their old values.
    if (name_ != 0) {
        GL::deleteTexture(name_);
        name_ = 0;
    }
    gl::glGenTextures(1, &name_);
    GL::bindTexture2D(name_);

    // The filters and wrap modes apply to the texture bound just above. Mipmap filters are chosen
    // only when more than one level is given.
    applyFilters(count > 1);
    gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    int width = pixelsWide;
    int height = pixelsHigh;
    // Each level halves the size, floored at 1: 100 x 30 goes to 50 x 15, 25 x 7, 12 x 3, 6 x 1, 3
    // x 1.
    for (int level = 0; level < count; ++level) {
        const MipmapLevel& data = levels[level];
        if (info->compressed) {
            gl::glCompressedTexImage2D(GL_TEXTURE_2D, level, info->internalFormat, width, height, 0, data.length,
                                       data.bytes);
        } else {
            gl::glTexImage2D(GL_TEXTURE_2D, level, static_cast<GLint>(info->internalFormat), width, height, 0,
                             info->format, info->type, data.bytes);
        }
        // Levels uploaded before a failing one stay in the texture.
        if (gl::glGetError() != GL_NO_ERROR) {
            return false;
        }
        width = std::max(width >> 1, 1);
        height = std::max(height >> 1, 1);
    }

    contentSize_ = Size(static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh));
    pixelsWide_ = pixelsWide;
    pixelsHigh_ = pixelsHigh;
    pixelFormat_ = format;
    // The texture holds the whole image with no padding, so its coordinates reach 1.
    maxS_ = 1.0f;
    maxT_ = 1.0f;
    hasPremultipliedAlpha_ = false;
    hasMipmaps_ = count > 1;
    GLProgramCache* programs = GLProgramCache::getInstance();
    setGLProgram(programs != nullptr ? programs->getGLProgram(program_keys::kPositionTexture) : nullptr);
    return true;
}

bool Texture2D::initWithData(const void* data, ssize_t length, PixelFormat format, int pixelsWide, int pixelsHigh,
                             const Size&) {
    MipmapLevel level;
    level.bytes = static_cast<unsigned char*>(const_cast<void*>(data));
    level.length = static_cast<int>(length);
    return initWithMipmaps(&level, 1, format, pixelsWide, pixelsHigh);
}

bool Texture2D::initWithImage(Image* image) {
    return initWithImage(image, defaultAlphaPixelFormat);
}

bool Texture2D::initWithImage(Image* image, PixelFormat format) {
    if (image == nullptr) {
        return false;
    }
    const Configuration* configuration = Configuration::getInstance();
    const int maxTextureSize = configuration != nullptr ? configuration->getMaxTextureSize() : 0;
    // Without a configuration the limit is 0, so every image with a positive side is refused.
    if (image->getWidth() > maxTextureSize || image->getHeight() > maxTextureSize) {
        logError("Texture2D: image %d x %d is larger than the maximum texture size %d", image->getWidth(),
                 image->getHeight(), maxTextureSize);
        return false;
    }
    const PixelFormat imageFormat = image->getRenderFormat();
    const PixelFormat wanted = format == PixelFormat::AUTO || format == PixelFormat::NONE ? imageFormat : format;

    // From here on a failed upload is not reported: the texture keeps its name without storage.
    if (image->getNumberOfMipmaps() > 1) {
        // A mipmapped image goes up in its own format; the wanted format is not applied to it.
        initWithMipmaps(image->getMipmaps(), image->getNumberOfMipmaps(), imageFormat, image->getWidth(),
                        image->getHeight());
        return true;
    }
    const PixelFormatInfo* info = findPixelFormatInfo(imageFormat);
    if (info == nullptr) {
        return false;
    }
    if (info->compressed) {
        // Compressed data is uploaded exactly as stored.
        initWithData(image->getData(), image->getDataLen(), imageFormat, image->getWidth(), image->getHeight(),
                     Size());
        return true;
    }

    unsigned char* converted = nullptr;
    ssize_t convertedLength = 0;
    const PixelFormat uploaded = convertDataToFormat(image->getData(), image->getDataLen(), imageFormat, wanted,
                                                     &converted, &convertedLength);
    initWithData(converted, convertedLength, uploaded, image->getWidth(), image->getHeight(), Size());
    // The converter may hand back the image's own buffer, which belongs to the image; only a new
    // buffer is freed.
    if (converted != image->getData()) {
        std::free(converted);
    }
    // This is set after the upload because initWithMipmaps resets it to false.
    hasPremultipliedAlpha_ = image->hasPremultipliedAlpha();
    return true;
}

bool Texture2D::initWithString(const char* text, const FontDefinition& definition) {
    if (text == nullptr || *text == '\0') {
        return false;
    }
    const int alignCode = textAlignmentCode(definition.alignment, definition.vertAlignment);
    // A negative code means the alignment pair has no code, and nothing is drawn.
    if (alignCode < 0) {
        return false;
    }
    // The definition is in points; the device draws pixels. It draws no shadow.
    const float scale = Director::getInstance()->getContentScaleFactor();
    FontDefinition scaled = definition;
    // For example, a 12-point font at a scale of 2 is drawn at 24 pixels.
    scaled.fontSize = static_cast<int>(static_cast<float>(definition.fontSize) * scale);
    scaled.dimensions = Size(definition.dimensions.width * scale, definition.dimensions.height * scale);
    scaled.strokeSize = definition.strokeSize * scale;
    scaled.shadowEnabled = false;

    int width = 0;
    int height = 0;
    bool premultiplied = false;
    const Data bitmap = Device::getTextureDataForText(text, scaled, alignCode, width, height, premultiplied);
    if (bitmap.isNull()) {
        return false;
    }

    const PixelFormat wanted = defaultAlphaPixelFormat;
    unsigned char* converted = bitmap.getBytes();
    ssize_t convertedLength = bitmap.getSize();
    PixelFormat uploaded = PixelFormat::RGBA8888;
    // The device gives RGBA8888. That is converted only when the default names another format,
    // using width * height * 4 as the byte length.
    if (wanted != PixelFormat::AUTO && wanted != PixelFormat::RGBA8888) {
        uploaded = convertDataToFormat(bitmap.getBytes(), static_cast<ssize_t>(width) * height * 4,
                                       PixelFormat::RGBA8888, wanted, &converted, &convertedLength);
    }
    MipmapLevel level;
    level.bytes = converted;
    level.length = static_cast<int>(convertedLength);
    const bool uploadedOk = initWithMipmaps(&level, 1, uploaded, width, height);
    if (converted != bitmap.getBytes()) {
        std::free(converted);
    }
    hasPremultipliedAlpha_ = premultiplied;
    return uploadedOk;
}

bool Texture2D::updateWithData(const void* data, unsigned offsetX, unsigned offsetY, unsigned width,
                               unsigned height) {
    const PixelFormatInfo* info = findPixelFormatInfo(pixelFormat_);
    // The region is read in the recorded format of level 0, so data must be laid out in
    // pixelFormat_.
    if (name_ == 0 || info == nullptr) {
        return false;
    }
    GL::bindTexture2D(name_);
    EN_GL_CHECK(gl::glTexSubImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(offsetX), static_cast<GLint>(offsetY),
                                    static_cast<GLsizei>(width), static_cast<GLsizei>(height), info->format,
                                    info->type, data));
    return true;
}

PixelFormat Texture2D::convertDataToFormat(const unsigned char* data, ssize_t length, PixelFormat source,
                                           PixelFormat wanted, unsigned char** outData, ssize_t* outLength) {
    return convertPixelData(data, length, source, wanted, outData, outLength);
}

// Filtering.

void Texture2D::setAliasTexParameters() {
    if (!antialiasEnabled_) {
        return;
    }
    // The flag is stored even without a GL name, so the next initWithMipmaps picks it up through
    // applyFilters.
    antialiasEnabled_ = false;
    if (name_ == 0) {
        return;
    }
    GL::bindTexture2D(name_);
    applyFilters(hasMipmaps_);
}

void Texture2D::setAntiAliasTexParameters() {
    if (antialiasEnabled_) {
        return;
    }
    antialiasEnabled_ = true;
    if (name_ == 0) {
        return;
    }
    GL::bindTexture2D(name_);
    applyFilters(hasMipmaps_);
}

void Texture2D::applyFilters(bool mipmapped) const {
    GLint minFilter = 0;
    if (mipmapped) {
        // Both choices take the nearest level; antialiasing only makes sampling within that level
        // linear.
        minFilter = antialiasEnabled_ ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    } else {
        minFilter = antialiasEnabled_ ? GL_LINEAR : GL_NEAREST;
    }
    gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    // Magnification has no mipmap variants, so only linear or nearest applies.
    gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, antialiasEnabled_ ? GL_LINEAR : GL_NEAREST);
}

// Drawing.

void Texture2D::setGLProgram(GLProgram* program) {
    assignRetained(program_, program);
}

// Properties.

Size Texture2D::getContentSize() const {
    const float scale = Director::getInstance()->getContentScaleFactor();
    // The size is stored in pixels and returned in points: 200 pixels at a scale of 2 give 100.
    return Size(contentSize_.width / scale, contentSize_.height / scale);
}

unsigned Texture2D::getBitsPerPixelForFormat() const {
    const PixelFormatInfo* info = findPixelFormatInfo(pixelFormat_);
    // An unknown format reports 0 bits.
    return info != nullptr ? static_cast<unsigned>(info->bitsPerPixel) : 0;
}

std::string Texture2D::getDescription() const {
    return StringUtils::format("<Texture2D | Name = %u | Dimensions = %ld x %ld | Coordinates = (%.2f, %.2f)>",
                               name_, static_cast<long>(pixelsWide_), static_cast<long>(pixelsHigh_),
                               static_cast<double>(maxS_), static_cast<double>(maxT_));
}

// Process-wide settings.

void Texture2D::setDefaultAlphaPixelFormat(PixelFormat format) {
    defaultAlphaPixelFormat = format;
}

PixelFormat Texture2D::getDefaultAlphaPixelFormat() {
    return defaultAlphaPixelFormat;
}

const PixelFormatInfoMap& Texture2D::getPixelFormatInfoMap() {
    return engine::getPixelFormatInfoMap();
}

} // namespace engine
