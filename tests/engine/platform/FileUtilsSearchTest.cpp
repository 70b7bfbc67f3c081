// How resource names become full paths: search paths, resolution folders, the lookup dictionary
// and the full-path cache.

#include "tests/engine/platform/FileUtilsFixture.h"

#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

class FileUtilsSearchTest : public testsupport::FileUtilsTestBase {};

// An absolute name is returned as given even when the file is missing; only isFileExist reports
// that it is not there.
TEST_F(FileUtilsSearchTest, EmptyNameHasNoPathAndAbsoluteNamesComeBackUnchanged) {
    EXPECT_EQ(files->fullPathForFilename(""), "");
    EXPECT_EQ(files->fullPathForFilename("/no/such/file.png"), "/no/such/file.png");
    EXPECT_FALSE(files->isFileExist("/no/such/file.png"));
}

TEST_F(FileUtilsSearchTest, RelativeNamesAreFoundInTheResourceFolderUnderTheirOwnFolder) {
    put("top.txt");
    put("ui/title.png");

    EXPECT_EQ(files->fullPathForFilename("top.txt"), resource("top.txt"));
    EXPECT_EQ(files->fullPathForFilename("ui/title.png"), resource("ui/title.png"));
    EXPECT_TRUE(files->isFileExist("ui/title.png"));
    // The bare name is not found, because the search does not look inside subfolders of the root.
    EXPECT_EQ(files->fullPathForFilename("title.png"), "");
    EXPECT_EQ(files->fullPathForFilename("ui/missing.png"), "");
    EXPECT_FALSE(files->isFileExist("ui/missing.png"));
}

TEST_F(FileUtilsSearchTest, SearchPathsGetASlashAndTheDefaultRootStaysLast) {
    files->setSearchPaths({"res", "/abs"});
    // Each path gains a trailing slash, and the default root, shown here as "", is appended last
    // because the caller did not name it.
    EXPECT_EQ(files->getSearchPaths(), (Strings{"res/", "/abs/", ""}));

    // Naming the default root (empty here) keeps it where the caller put it.
    files->setSearchPaths({"", "x/"});
    // A path that already ends in a slash is not given a second one.
    EXPECT_EQ(files->getSearchPaths(), (Strings{"", "x/"}));
}

TEST_F(FileUtilsSearchTest, ResolutionFoldersGetASlashAndTheEmptyFolderIsKept) {
    // With nothing set, the order holds only the empty resolution folder.
    EXPECT_EQ(files->getSearchResolutionsOrder(), (Strings{""}));

    files->setSearchResolutionsOrder({"hd"});
    EXPECT_EQ(files->getSearchResolutionsOrder(), (Strings{"hd/", ""}));

    files->setSearchResolutionsOrder({"", "sd/"});
    EXPECT_EQ(files->getSearchResolutionsOrder(), (Strings{"", "sd/"}));

    // Passing true puts the new folder in front; the default appends it at the end.
    files->addSearchResolutionsOrder("ld", true);
    files->addSearchResolutionsOrder("xd");
    EXPECT_EQ(files->getSearchResolutionsOrder(), (Strings{"ld/", "", "sd/", "xd/"}));
}

// For each search path every resolution folder is tried before the next path. Tracing ui/a.png:
// p1/ui/hd/ misses, then p1/ui/ hits, so p2's hd copy is never reached.
TEST_F(FileUtilsSearchTest, EveryResolutionOfASearchPathIsTriedBeforeTheNextPath) {
    testsupport::TempDir outside;
    put("p1/ui/a.png");
    put("p2/ui/hd/a.png");
    put("p2/ui/hd/b.png");
    put("ui/c.png");
    outside.write("ui/d.png", "x");
    // The absolute temporary folder is used as it is, not placed under the resource folder.
    files->setSearchPaths({"p1", "p2", outside.path()});
    files->setSearchResolutionsOrder({"hd", ""});

    const struct {
        const char* name;
        std::string expected;
    } cases[] = {
        {"ui/a.png", resource("p1/ui/a.png")},     // p1 without resolution beats p2's hd
        {"ui/b.png", resource("p2/ui/hd/b.png")},  // only p2 has it
        {"ui/c.png", resource("ui/c.png")},        // the default root, searched last
        {"ui/d.png", outside.file("ui/d.png")},    // an absolute search path is taken as it is
        {"ui/e.png", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(files->fullPathForFilename(c.name), c.expected) << c.name;
}

TEST_F(FileUtilsSearchTest, LookupDictionaryRenamesBeforeTheSearchAndTheCacheKeepsTheAskedName) {
    const std::string found = put("b.png");
    // The dictionary turns the asked name into another one before any search is made.
    files->setFilenameLookupDictionary({{"a.png", engine::Value("b.png")}});

    EXPECT_EQ(files->fullPathForFilename("a.png"), found);
    // The renamed file is joined to the folder of the relative file, giving "fonts/b.png" without
    // any check that it exists.
    EXPECT_EQ(files->fullPathFromRelativeFile("a.png", "fonts/title.fnt"), "fonts/b.png");
    // When the relative file has no folder, the name comes back unchanged.
    EXPECT_EQ(files->fullPathFromRelativeFile("c.png", "title.fnt"), "c.png");

    // The cached answer is kept under "a.png" and survives the file's removal.
    std::remove(found.c_str());
    // The cached full path is returned without checking that the file is still there.
    EXPECT_EQ(files->fullPathForFilename("a.png"), found);
}

TEST_F(FileUtilsSearchTest, MissesAreSearchedAgainOnEveryCall) {
    // A miss is not cached, so the file written next is found on the following call.
    EXPECT_EQ(files->fullPathForFilename("late.txt"), "");
    put("late.txt");
    EXPECT_EQ(files->fullPathForFilename("late.txt"), resource("late.txt"));
}

// Each case caches a hit, removes the file, then applies the change: if the change empties the
// cache, the new search finds nothing and returns "".
TEST_F(FileUtilsSearchTest, EveryListChangeEmptiesTheCacheExceptAddingAResolution) {
    const struct {
        const char* change;
        std::function<void(engine::FileUtils*)> apply;
        bool keepsCache;
    } cases[] = {
        {"purgeCachedEntries", [](engine::FileUtils* f) { f->purgeCachedEntries(); }, false},
        {"setSearchPaths", [](engine::FileUtils* f) { f->setSearchPaths({}); }, false},
        {"setSearchResolutionsOrder", [](engine::FileUtils* f) { f->setSearchResolutionsOrder({}); }, false},
        {"setFilenameLookupDictionary", [](engine::FileUtils* f) { f->setFilenameLookupDictionary({}); }, false},
        {"addSearchResolutionsOrder", [](engine::FileUtils* f) { f->addSearchResolutionsOrder("hd", true); }, true},
    };
    for (const auto& c : cases) {
        const std::string path = put("gone.png");
        // Purged first so an entry cached by the previous case cannot answer this one.
        files->purgeCachedEntries();
        ASSERT_EQ(files->fullPathForFilename("gone.png"), path);
        std::remove(path.c_str());
        c.apply(files);
        EXPECT_EQ(files->fullPathForFilename("gone.png"), c.keepsCache ? path : "") << c.change;
    }
}

TEST_F(FileUtilsSearchTest, AddedResolutionIsUsedOnceTheCacheIsPurged) {
    put("img.png");
    put("hd/img.png");
    EXPECT_EQ(files->fullPathForFilename("img.png"), resource("img.png"));

    // Adding a resolution leaves the cache alone, so the stale answer stays until the purge below.
    files->addSearchResolutionsOrder("hd", true);
    EXPECT_EQ(files->fullPathForFilename("img.png"), resource("img.png"));
    files->purgeCachedEntries();
    EXPECT_EQ(files->fullPathForFilename("img.png"), resource("hd/img.png"));
}

TEST_F(FileUtilsSearchTest, LookupDictionaryFileIsTakenOnlyInVersionOne) {
    const std::string header = "<plist version=\"1.0\"><dict>";
    const std::string footer = "</dict></plist>";
    const std::string renames = "<key>filenames</key><dict><key>a.png</key><string>b.png</string></dict>";
    const struct {
        const char* what;
        std::string body;
        bool taken;
    } cases[] = {
        {"version 1", "<key>metadata</key><dict><key>version</key><integer>1</integer></dict>" + renames, true},
        {"version as text", "<key>metadata</key><dict><key>version</key><string>1</string></dict>" + renames, true},
        {"version 2", "<key>metadata</key><dict><key>version</key><integer>2</integer></dict>" + renames, false},
        {"no metadata", renames, false},
        {"metadata not a dictionary", "<key>metadata</key><integer>1</integer>" + renames, false},
        {"filenames not a dictionary",
         "<key>metadata</key><dict><key>version</key><integer>1</integer></dict>"
         "<key>filenames</key><array><string>b.png</string></array>",
         false},
    };
    // Both names exist, so the result shows which name was actually searched.
    put("b.png");
    put("a.png");
    for (const auto& c : cases) {
        // The dictionary is reset on every pass, which also empties the cache, so a rename taken
        // in an earlier case cannot leak into this one.
        files->setFilenameLookupDictionary({});
        put("lookup.plist", header + c.body + footer);
        // Only metadata that is a dictionary holding version 1, as an integer or as text, together
        // with a filenames dictionary, is taken.
        files->loadFilenameLookupDictionaryFromFile("lookup.plist");
        EXPECT_EQ(files->fullPathForFilename("a.png"), resource(c.taken ? "b.png" : "a.png")) << c.what;
    }

    // A missing file leaves the dictionary as it was.
    files->setFilenameLookupDictionary({{"a.png", engine::Value("b.png")}});
    files->loadFilenameLookupDictionaryFromFile("missing.plist");
    // The dictionary set just above still applies after the failed load.
    EXPECT_EQ(files->fullPathForFilename("a.png"), resource("b.png"));
}

TEST_F(FileUtilsSearchTest, RelativeDirectoriesAreFoundThroughTheSearchPathsAndCached) {
    testsupport::TempDir outside;
    outside.write("levels/hd/one.txt", "x");
    files->setSearchPaths({outside.path()});
    files->setSearchResolutionsOrder({"hd"});

    // "levels/" is found as levels/hd/ under the outside search path, through the hd resolution
    // folder.
    EXPECT_TRUE(files->isDirectoryExist("levels/"));
    EXPECT_FALSE(files->isDirectoryExist("worlds/"));
    // An absolute folder is checked directly, and a path to a plain file does not count as a
    // directory.
    EXPECT_TRUE(files->isDirectoryExist(outside.file("levels")));
    EXPECT_FALSE(files->isDirectoryExist(outside.file("levels/hd/one.txt")));
    // The first hit, levels/hd/, is cached under "levels/" and answers from then on: once that
    // folder goes the answer is false, though levels/ itself is still there.
    std::remove(outside.file("levels/hd/one.txt").c_str());
    std::remove(outside.file("levels/hd").c_str());
    EXPECT_FALSE(files->isDirectoryExist("levels/"));
}

} // namespace
