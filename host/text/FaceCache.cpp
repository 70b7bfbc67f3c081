/*
 * Keeps one FreeType library and every face it opens for the whole process, keyed by file path,
 * face index and pixel size. openFace looks up the key first and opens a new face only on a miss.
 * It stores a null result too, so a file that failed is neither retried nor logged again. The
 * store is a function-local static made on the first call to systemFontLibrary or openFace, and
 * its destructor closes the faces and then the library.
 */
#include "host/text/FaceCache.h"

#include "engine/foundation/Log.h"

#include <map>
#include <tuple>

namespace host {

namespace {

using FaceKey = std::tuple<std::string, int, int>;  // path, face index, pixel size

/// Owns the library and every face; the faces go before the library at exit.
struct FaceStore {
    FT_Library library = nullptr;
    std::map<FaceKey, FT_Face> faces;  // a null face marks a file that failed

    FaceStore() {
        // When FreeType fails to start, library stays null and openFace returns null for every
        // request.
        if (FT_Init_FreeType(&library) != 0) {
            library = nullptr;
            engine::logError("FaceCache: FreeType could not start; system-font text cannot be drawn");
        }
    }
    ~FaceStore() {
        // Null entries, the remembered failures, have no face to close and are skipped.
        for (auto& entry : faces) {
            if (entry.second != nullptr) {
                FT_Done_Face(entry.second);
            }
        }
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
    }
};

FaceStore& store() {
    static FaceStore faces;
    return faces;
}

FT_Face openSized(FT_Library library, const FontFile& file, int pixelSize) {
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.path.c_str(), file.faceIndex, &face) != 0) {
        engine::logError("FaceCache: cannot open face %d of %s", file.faceIndex, file.path.c_str());
        return nullptr;
    }
    // Fixed-size bitmap faces are refused, and a width of 0 makes FreeType take the width from the
    // height; the half-opened face is closed so nothing is left behind.
    if (!FT_IS_SCALABLE(face) || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        engine::logError("FaceCache: %s cannot be drawn at %d pixels", file.path.c_str(), pixelSize);
        FT_Done_Face(face);
        return nullptr;
    }
    return face;
}

} // namespace

FT_Library systemFontLibrary() {
    return store().library;
}

FT_Face openFace(const FontFile& file, int pixelSize) {
    FaceStore& faces = store();
    // These early returns store nothing in the map, so a bad size or empty file is never
    // remembered as a failure.
    if (faces.library == nullptr || file.empty() || pixelSize <= 0) {
        return nullptr;
    }
    const FaceKey key(file.path, file.faceIndex, pixelSize);
    const auto known = faces.faces.find(key);
    if (known != faces.faces.end()) {
        return known->second;
    }
    FT_Face face = openSized(faces.library, file, pixelSize);
    // A null face is stored as well, so the same key later returns null at once without reopening
    // or logging.
    faces.faces.emplace(key, face);
    return face;
}

} // namespace host
