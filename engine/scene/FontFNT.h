#pragma once
// FontFNT: a font read from a bitmap-font description file.

namespace engine {

class FontFNT {
public:
    /// Releases every cached font description and forgets the cache; fonts still in use keep
    /// their own reference.
    static void purgeCachedData();
};

} // namespace engine
