// Feeds the property-list reader, and writes back whatever it reads. Half the inputs are taken
// as raw bytes; the other half spell a document out of the format's own tags and typical
// contents, one byte per piece, so that a run starting from nothing still reaches deep structure.

#include "engine/platform/PropertyList.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

const char* const kPieces[] = {
    "<plist version=\"1.0\">", "</plist>", "<dict>", "</dict>", "<dict/>", "<array>", "</array>", "<array/>",
    "<key>", "</key>", "<string>", "</string>", "<integer>", "</integer>", "<real>", "</real>",
    "<true/>", "<false/>", "<date>", "</date>", "<data>", "</data>", "<other>", "</other>",
    "a", "k", "1", "-7", "+3", "2.5e3", "nan", "-infinity", "99999999999", "18446744073709551615",
    "99999999999999999999", "1e400", "-1e-400", " ", "&amp;", "&#13;", "\r", "<![CDATA[x]]>",
    "<!-- c -->", "<?xml version=\"1.0\"?>",
};
constexpr std::size_t kPieceCount = sizeof kPieces / sizeof kPieces[0];

std::string spell(const std::uint8_t* data, std::size_t size) {
    std::string text;
    for (std::size_t i = 0; i < size; ++i) text += kPieces[data[i] % kPieceCount];
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool raw = data[0] % 2 == 0;
    const std::string input = raw ? std::string(reinterpret_cast<const char*>(data + 1), size - 1)
                                  : spell(data + 1, size - 1);

    const engine::ValueMap map = engine::readPropertyListMap(input.data(), input.size());
    const engine::ValueVector vector = engine::readPropertyListVector(input.data(), input.size());
    if (!map.empty()) {
        const std::string text = engine::writePropertyList(map);
        engine::readPropertyListMap(text.data(), text.size());
    }
    // What the saved-values store does: entries kept as they were read must read back the same.
    const engine::PropertyListDict dict = engine::readPropertyListDict(input.data(), input.size());
    if (!dict.verbatim.empty()) {
        const std::string text = engine::writePropertyList(dict.values, dict.verbatim);
        if (engine::readPropertyListDict(text.data(), text.size()).verbatim != dict.verbatim) __builtin_trap();
    }
    if (!vector.empty()) engine::writePropertyList({{"root", engine::Value(vector)}});
    return 0;
}
