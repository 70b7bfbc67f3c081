// Feeds arbitrary bytes to the image loader: whatever the kind the first bytes announce, nothing
// may crash or read out of bounds, and an accepted picture's data and levels must be readable
// to their ends. The GPU capabilities alternate with the input's last byte, so both the
// software decoders and the pass-through of compressed levels are exercised.

#include "engine/foundation/Configuration.h"
#include "engine/foundation/ZipUtils.h"
#include "engine/rendering/Image.h"

#include <cstdint>
#include <cstdlib>

namespace {

constexpr const char* kEveryCompressedFormat =
    "GL_IMG_texture_compression_pvrtc GL_EXT_texture_compression_s3tc GL_AMD_compressed_ATC_texture "
    "GL_IMG_texture_format_BGRA8888";

void consume(const unsigned char* bytes, long length) {
    if (length > 0 && bytes == nullptr) std::abort();
    volatile unsigned char sum = 0;
    for (long i = 0; i < length; ++i) sum = static_cast<unsigned char>(sum + bytes[i]);
}

void setCapabilities(bool everyFormat) {
    engine::Configuration::destroyInstance();
    if (!everyFormat) return;
    engine::GPUReport report;
    report.extensions = kEveryCompressedFormat;
    report.maxTextureSize = 4096;
    engine::Configuration::getInstance()->gatherGPUInfo(report);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::ZipUtils::setENZKey({0x0BADF00D, 0x12345678, 0x9ABCDEF0, 0x0F1E2D3C});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    setCapabilities(size > 0 && (data[size - 1] & 1) != 0);
    engine::Image* image = new engine::Image();
    if (image->initWithImageData(data, static_cast<ssize_t>(size))) {
        if (image->getWidth() <= 0 || image->getHeight() <= 0) std::abort();
        consume(image->getData(), image->getDataLen());
        for (int i = 0; i < image->getNumberOfMipmaps(); ++i) {
            consume(image->getMipmaps()[i].bytes, image->getMipmaps()[i].length);
        }
    } else if (image->getData() != nullptr || image->getNumberOfMipmaps() != 0) {
        std::abort();
    }
    image->release();
    return 0;
}
