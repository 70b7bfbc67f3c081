#include "host/text/FontLookup.h"

#include "engine/foundation/Log.h"

#include <fontconfig/fontconfig.h>

#include <unordered_map>

namespace host {

namespace {

// The extensions a font file of the game's may carry, in the order they are tried.
constexpr const char* kFontExtensions[] = {".ttf", ".otf", ".ttc"};
// Where the game keeps its font files among its resources.
constexpr const char* kResourceFontFolder = "fonts/";
// The family asked for when a name matches nothing.
constexpr const char* kLastResortFamily = "sans-serif";

bool fontconfigReady() {
    static const bool ready = [] {
        if (FcInit() == FcTrue) {
            return true;
        }
        engine::logError(
            "FontLookup: fontconfig could not load its configuration; only the game's own fonts draw text");
        return false;
    }();
    return ready;
}

/// The file of a pattern that fontconfig returned; empty when it names none.
FontFile fileOf(FcPattern* font) {
    FontFile file;
    FcChar8* path = nullptr;
    if (font == nullptr || FcPatternGetString(font, FC_FILE, 0, &path) != FcResultMatch) {
        return file;
    }
    file.path = reinterpret_cast<const char*>(path);
    int index = 0;
    if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch) {
        file.faceIndex = index;
    }
    return file;
}

/// A pattern asking for scalable fonts, with the configuration's substitutions applied after
/// `fill` has added what is asked for.
template <typename Fill>
FcPattern* scalablePattern(Fill fill) {
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr) {
        return nullptr;
    }
    fill(pattern);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return pattern;
}

FontFile searchFamily(const std::string& family) {
    if (!fontconfigReady()) {
        return {};
    }
    // The family goes in as a value, never through fontconfig's name syntax, so characters
    // such as '-' or ':' in a font name keep no special meaning.
    FcPattern* pattern = scalablePattern([&family](FcPattern* p) {
        FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    });
    if (pattern == nullptr) {
        return {};
    }
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FontFile file = fileOf(match);
    if (match != nullptr) {
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

/// fontconfig's answer for a family, remembered for the process: the installed fonts do not
/// change while the game runs, and a match costs far more than drawing a line of text.
FontFile matchFamily(const std::string& family) {
    static std::unordered_map<std::string, FontFile> answers;
    const auto known = answers.find(family);
    if (known != answers.end()) {
        return known->second;
    }
    const FontFile file = searchFamily(family);
    answers.emplace(family, file);
    return file;
}

FontFile searchFallback(char32_t codePoint) {
    if (!fontconfigReady()) {
        return {};
    }
    FcCharSet* wanted = FcCharSetCreate();
    if (wanted == nullptr) {
        return {};
    }
    FcCharSetAddChar(wanted, codePoint);
    FcPattern* pattern = scalablePattern([wanted](FcPattern* p) { FcPatternAddCharSet(p, FC_CHARSET, wanted); });
    FcCharSetDestroy(wanted);
    if (pattern == nullptr) {
        return {};
    }
    // The sorted list can start with fonts that only come close; the first that really has
    // the character wins.
    FontFile file;
    FcResult result = FcResultNoMatch;
    FcFontSet* fonts = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
    for (int i = 0; fonts != nullptr && i < fonts->nfont && file.empty(); ++i) {
        FcCharSet* coverage = nullptr;
        FcBool scalable = FcFalse;
        if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &coverage) == FcResultMatch &&
            FcCharSetHasChar(coverage, codePoint) &&
            FcPatternGetBool(fonts->fonts[i], FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable) {
            file = fileOf(fonts->fonts[i]);
        }
    }
    if (fonts != nullptr) {
        FcFontSetDestroy(fonts);
    }
    FcPatternDestroy(pattern);
    return file;
}

std::string stemOf(const std::string& name) {
    const std::size_t slash = name.find_last_of('/');
    std::string stem = slash == std::string::npos ? name : name.substr(slash + 1);
    const std::size_t dot = stem.find_last_of('.');
    if (dot != std::string::npos && dot > 0) {
        stem.erase(dot);
    }
    return stem;
}

bool hasFontExtension(const std::string& name) {
    for (const char* extension : kFontExtensions) {
        const std::string suffix = extension;
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            return true;
        }
    }
    return false;
}

void addResourceFonts(const std::string& name, const std::string& stem, const ResourceFinder& findResource,
                      std::vector<FontFile>& candidates) {
    if (!findResource) {
        return;
    }
    auto addIfFound = [&findResource, &candidates](const std::string& resourceName) {
        const std::string path = findResource(resourceName);
        if (!path.empty()) {
            candidates.push_back(FontFile{path, 0});
        }
    };
    if (hasFontExtension(name)) {
        addIfFound(name);
    }
    for (const char* extension : kFontExtensions) {
        addIfFound(kResourceFontFolder + stem + extension);
    }
}

} // namespace

std::vector<FontFile> fontFileCandidates(const std::string& name, const ResourceFinder& findResource) {
    std::vector<FontFile> candidates;
    const std::string stem = stemOf(name);
    if (!stem.empty()) {
        addResourceFonts(name, stem, findResource, candidates);
        const FontFile family = matchFamily(stem);
        if (!family.empty()) {
            candidates.push_back(family);
        }
    }
    const FontFile lastResort = matchFamily(kLastResortFamily);
    if (!lastResort.empty()) {
        candidates.push_back(lastResort);
    }
    return candidates;
}

FontFile findFallbackFontFile(char32_t codePoint) {
    static std::unordered_map<char32_t, FontFile> answers;
    const auto known = answers.find(codePoint);
    if (known != answers.end()) {
        return known->second;
    }
    const FontFile file = searchFallback(codePoint);
    answers.emplace(codePoint, file);
    return file;
}

} // namespace host
