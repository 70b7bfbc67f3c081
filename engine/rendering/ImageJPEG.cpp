// JPEG decoding through libjpeg, from memory.

#include "engine/foundation/Log.h"
#include "engine/rendering/Image.h"
#include "engine/rendering/ImageBytes.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace engine {

namespace {

// libjpeg's errors end in a jump back to the decoder, which then cleans up and refuses.
struct JumpingErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void jumpBackOnError(j_common_ptr info) {
    auto* errors = reinterpret_cast<JumpingErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings (data that ends early, corrupt entropy data) are kept for the decoder's one log
// line instead of going to standard error.
void keepMessage(j_common_ptr info) {
    auto* errors = reinterpret_cast<JumpingErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
}

} // namespace

bool Image::decodeJpeg(const unsigned char* bytes, std::size_t length) {
    jpeg_decompress_struct decompressor;
    JumpingErrorManager errors;
    decompressor.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = jumpBackOnError;
    errors.base.output_message = keepMessage;
    errors.message[0] = '\0';
    if (setjmp(errors.jump) != 0) {
        logError("Image: JPEG data is corrupt (%zu bytes): %s", length, errors.message);
        jpeg_destroy_decompress(&decompressor);
        return false;
    }
    jpeg_create_decompress(&decompressor);
    jpeg_mem_src(&decompressor, bytes, static_cast<unsigned long>(length));
    jpeg_read_header(&decompressor, TRUE);

    const bool grey = decompressor.jpeg_color_space == JCS_GRAYSCALE;
    decompressor.out_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    const int components = grey ? 1 : 3;
    std::size_t size = 0;
    // Checked before starting: a progressive file makes the library allocate whole-image
    // buffers of its own at the start.
    bool accepted = image_bytes::checkedImageBytes(decompressor.image_width, decompressor.image_height,
                                                   static_cast<uint64_t>(components), &size);
    if (!accepted) {
        logError("Image: JPEG of %u x %u is too large", decompressor.image_width, decompressor.image_height);
    } else {
        jpeg_start_decompress(&decompressor);
        const std::size_t rowBytes = std::size_t{decompressor.output_width} * decompressor.output_components;
        accepted = image_bytes::checkedImageBytes(rowBytes, decompressor.output_height, 1, &size) &&
                   allocateData(size);
        if (accepted) {
            width_ = static_cast<int>(decompressor.output_width);
            height_ = static_cast<int>(decompressor.output_height);
            renderFormat_ = grey ? PixelFormat::I8 : PixelFormat::RGB888;
            hasPremultipliedAlpha_ = false;
            while (decompressor.output_scanline < decompressor.output_height) {
                JSAMPROW row = data_ + decompressor.output_scanline * rowBytes;
                jpeg_read_scanlines(&decompressor, &row, 1);
            }
            // The library fills what is missing or corrupt with grey and only warns: that is a
            // damaged file all the same.
            if (errors.base.num_warnings != 0) {
                logError("Image: JPEG data of %d x %d is damaged: %s", width_, height_, errors.message);
                accepted = false;
            }
        }
    }
    jpeg_destroy_decompress(&decompressor);
    return accepted;
}

} // namespace engine
