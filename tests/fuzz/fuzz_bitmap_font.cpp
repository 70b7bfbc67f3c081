// Feeds the bitmap-font description reader in both forms and reads back every table it filled.
// A third of the inputs are raw bytes, a third are forced into the binary form (header, then the
// fuzzer's blocks), and a third spell text lines out of the format's own keys and typical values,
// one byte per piece, so a run starting from nothing still reaches every line kind.

#include "engine/foundation/AutoreleasePool.h"
#include "engine/scene/BMFontConfiguration.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

const char* const kPieces[] = {
    "info face=\"f\" ", "common lineHeight=", "page id=0 file=\"", "\"", "chars count=", "char id=",
    "kerning first=", "kernings count=", " x=", " y=", " width=", " height=", " xoffset=", " yoffset=",
    " xadvance=", " second=", " amount=", " padding=", " scaleW=", " scaleH=", " pages=", ",", "\n", " ",
    "0", "1", "-3", "65", "86", "4294967296", "-99999999999", "32767", "1e39", "nan", "a.png", "\0",
    "char", "page id", "info face", "kerning first",
};
constexpr std::size_t kPieceCount = sizeof kPieces / sizeof kPieces[0];

std::string spell(const std::uint8_t* data, std::size_t size) {
    std::string text;
    for (std::size_t i = 0; i < size; ++i) text += kPieces[data[i] % kPieceCount];
    return text;
}

// The input goes into an in-memory file, read through its /proc path like any description.
int inputFile() {
    static const int fd = memfd_create("fuzz_bitmap_font", 0);
    return fd;
}

const std::string& inputPath() {
    static const std::string path = "/proc/self/fd/" + std::to_string(inputFile());
    return path;
}

bool writeInput(const std::string& bytes) {
    const int fd = inputFile();
    return fd >= 0 && ftruncate(fd, 0) == 0 &&
           pwrite(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string input;
    switch (data[0] % 3) {
    case 0: input = rest; break;
    case 1: input = std::string("BMF\x03", 4) + rest; break;
    default: input = spell(data + 1, size - 1); break;
    }
    if (!writeInput(input)) return 0;

    engine::AutoreleasePool pool("fuzz_bitmap_font");
    engine::BMFontConfiguration* configuration = engine::BMFontConfiguration::create(inputPath());
    if (configuration == nullptr) return 0;
    // Every stored character must be found again under its id, and every id must be stored.
    const engine::BMFontCharEntry* entry = nullptr;
    const engine::BMFontCharEntry* next = nullptr;
    HASH_ITER(hh, configuration->getCharacterTable(), entry, next) {
        if (configuration->findCharacter(entry->key) != &entry->fontDef) __builtin_trap();
        configuration->getKerningAmount(entry->key << 16 | entry->key);
    }
    for (const std::uint32_t id : *configuration->getCharacterSet()) {
        if (configuration->findCharacter(id) == nullptr) __builtin_trap();
    }
    return 0;
}
