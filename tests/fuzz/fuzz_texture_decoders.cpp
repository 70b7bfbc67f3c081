// Feeds arbitrary blocks to the software texture decoders, with a size and kind taken from the
// first bytes: a decoder must refuse input or output that is too short, and otherwise stay
// inside both buffers (the sanitizers flag any stray access).

#include "engine/rendering/TextureDecoders.h"

#include <cstdint>
#include <vector>

namespace {

constexpr size_t kControlBytes = 4;
constexpr int kMaxSide = 64;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kControlBytes) return 0;
    const int decoder = data[0] % 4;
    const int kind = data[1] % 3;
    const int width = data[2] % (kMaxSide + 1);
    const int height = data[3] % (kMaxSide + 1);
    // The encoded bytes sit in a buffer of their own size, so reading past them is caught.
    const std::vector<unsigned char> encoded(data + kControlBytes, data + size);
    std::vector<unsigned char> output(static_cast<size_t>(width) * height * 4);
    const int kinds[3] = {1, 3, 5};

    switch (decoder) {
    case 0:
        engine::s3tcDecode(encoded.data(), encoded.size(), output.data(), output.size(), width, height,
                           static_cast<engine::S3tcKind>(kinds[kind]));
        break;
    case 1:
        engine::atitcDecode(encoded.data(), encoded.size(), output.data(), output.size(), width, height,
                            static_cast<engine::AtitcKind>(kinds[kind]));
        break;
    case 2:
        engine::etc1DecodeImage(encoded.data(), encoded.size(), output.data(), output.size(), width, height,
                                kind == 0 ? 2 : 3, static_cast<size_t>(width) * (kind == 0 ? 2 : 3));
        engine::isValidPkmHeader(encoded.data(), encoded.size());
        break;
    default:
        engine::pvrtcDecompress(encoded.data(), encoded.size(), width, height, output.data(), output.size(),
                                kind == 0);
        break;
    }
    return 0;
}
