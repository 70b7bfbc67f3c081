// TIFF decoding through libtiff, from memory.

#include "engine/foundation/Log.h"
#include "engine/rendering/Image.h"
#include "engine/rendering/ImageBytes.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the RGBA raster is read as bytes R, G, B, A");

// The reading position that libtiff's client procedures move, with the usual file semantics.
struct MemorySource {
    const unsigned char* bytes;
    uint64_t size;
    uint64_t offset;
};

tmsize_t readFromMemory(thandle_t handle, void* out, tmsize_t count) {
    auto* source = static_cast<MemorySource*>(handle);
    if (count <= 0) return 0;
    const uint64_t copied = std::min<uint64_t>(static_cast<uint64_t>(count), source->size - source->offset);
    std::memcpy(out, source->bytes + source->offset, copied);
    source->offset += copied;
    return static_cast<tmsize_t>(copied);
}

tmsize_t refuseWrite(thandle_t, void*, tmsize_t) {
    return 0;
}

// Positions outside 0..size are refused and leave the position where it was.
toff_t seekInMemory(thandle_t handle, toff_t offset, int whence) {
    auto* source = static_cast<MemorySource*>(handle);
    constexpr toff_t kSeekFailed = static_cast<toff_t>(-1);
    int64_t base = 0;
    switch (whence) {
    case SEEK_SET:
        if (offset > source->size) return kSeekFailed;
        source->offset = offset;
        return offset;
    case SEEK_CUR: base = static_cast<int64_t>(source->offset); break;
    case SEEK_END: base = static_cast<int64_t>(source->size); break;
    default: return kSeekFailed;
    }
    // Relative seeks carry a signed amount in the unsigned offset type.
    int64_t position = 0;
    if (__builtin_add_overflow(base, static_cast<int64_t>(offset), &position) || position < 0 ||
        static_cast<uint64_t>(position) > source->size) {
        return kSeekFailed;
    }
    source->offset = static_cast<uint64_t>(position);
    return source->offset;
}

// Without it, a strip that cannot be read is skipped and a damaged picture reported as read.
constexpr int kStopOnError = 1;

int closeNothing(thandle_t) {
    return 0;
}

toff_t sizeOfMemory(thandle_t handle) {
    return static_cast<MemorySource*>(handle)->size;
}

int mapNothing(thandle_t, void**, toff_t*) {
    return 0;
}

void unmapNothing(thandle_t, void*, toff_t) {}

} // namespace

bool Image::decodeTiff(const unsigned char* bytes, std::size_t length) {
    MemorySource source{bytes, length, 0};
    TIFF* tiff = TIFFClientOpen("file.tif", "r", &source, readFromMemory, refuseWrite, seekInMemory, closeNothing,
                                sizeOfMemory, mapNothing, unmapNothing);
    if (tiff == nullptr) {
        logError("Image: libtiff cannot open the TIFF data (%zu bytes)", length);
        return false;
    }
    uint32_t width = 0;
    uint32_t height = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    std::size_t size = 0;
    bool decoded = false;
    if (width == 0 || height == 0 || !image_bytes::checkedImageBytes(width, height, 4, &size)) {
        logError("Image: TIFF of %u x %u is not supported", width, height);
    } else if (allocateData(size)) {
        // The raster's 32-bit words hold R in the lowest byte: in memory, RGBA8888 as it is.
        decoded = TIFFReadRGBAImageOriented(tiff, width, height, reinterpret_cast<uint32_t*>(data_),
                                            ORIENTATION_TOPLEFT, kStopOnError) != 0;
        if (!decoded) logError("Image: TIFF pixels of %u x %u could not be read", width, height);
    }
    TIFFClose(tiff);
    if (!decoded) return false;
    width_ = static_cast<int>(width);
    height_ = static_cast<int>(height);
    renderFormat_ = PixelFormat::RGBA8888;
    // libtiff's RGBA reader multiplies unassociated alpha into the colours.
    hasPremultipliedAlpha_ = true;
    return true;
}

} // namespace engine
