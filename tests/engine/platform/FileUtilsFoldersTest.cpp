// Where the resource, writable and caches folders lie, from the environment settings.

#include "engine/platform/FileUtils.h"
#include "engine/platform/PlatformFolders.h"
#include "tests/engine/platform/FileUtilsFixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

namespace {

using testsupport::ScopedEnv;
using testsupport::TempDir;

// True only when stat succeeds and reports a directory, so a missing path and a plain file both
// give false.
bool isFolder(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// getcwd with a null buffer and size 0 lets the library allocate the buffer, which is freed once
// it has been copied into the string.
std::string workingFolder() {
    char* path = getcwd(nullptr, 0);
    std::string result = path;
    std::free(path);
    return result;
}

// Expected order for each folder: the override wins over XDG; a relative override is made absolute
// against the working folder; with no override the XDG base plus "turnkick/" is used; a relative
// or empty XDG base falls back to HOME plus the folder under it.
TEST(PlatformFoldersTest, UserFoldersFollowTheOverrideThenXdgThenHome) {
    TempDir home;
    const struct {
        const char* what;
        std::function<std::string()> folder;
        const char* overrideName;
        const char* xdgName;
        std::string underHome;
    } folders[] = {
        {"data", engine::dataFolder, "TURNKICK_DATA_DIR", "XDG_DATA_HOME", "/.local/share/turnkick/"},
        {"caches", engine::cachesFolder, "TURNKICK_CACHE_DIR", "XDG_CACHE_HOME", "/.cache/turnkick/"},
    };
    // HOME points at a temporary folder for the whole loop, so the fallback paths can be checked
    // exactly.
    ScopedEnv homeSetting("HOME", home.path());
    for (const auto& f : folders) {
        {
            ScopedEnv chosen(f.overrideName, "/chosen/dir");
            ScopedEnv xdg(f.xdgName, "/xdg");
            EXPECT_EQ(f.folder(), "/chosen/dir/") << f.what;
        }
        {
            ScopedEnv chosen(f.overrideName, "relative");
            EXPECT_EQ(f.folder(), workingFolder() + "/relative/") << f.what;
        }
        // Held to the end of this loop pass, so every check below it runs with no override set.
        ScopedEnv unset(f.overrideName, std::nullopt);
        {
            ScopedEnv xdg(f.xdgName, "/xdg/");
            EXPECT_EQ(f.folder(), "/xdg/turnkick/") << f.what;
        }
        {
            // A relative base folder is not valid and is ignored, like an unset one.
            ScopedEnv xdg(f.xdgName, "not/absolute");
            EXPECT_EQ(f.folder(), home.path() + f.underHome) << f.what;
        }
        // An empty XDG value must behave like an unset one and fall back to HOME.
        ScopedEnv xdg(f.xdgName, "");
        EXPECT_EQ(f.folder(), home.path() + f.underHome) << f.what;
    }
}

TEST(PlatformFoldersTest, ResourcesLieBesideTheProgramUnlessChosen) {
    {
        ScopedEnv chosen("TURNKICK_RESOURCES", "/some/resources");
        EXPECT_EQ(engine::resourceFolder(), "/some/resources/");
    }
    ScopedEnv unset("TURNKICK_RESOURCES", std::nullopt);
    char program[4096] = {};
    // readlink does not add a terminating zero; the buffer starts zeroed and is one byte longer
    // than the most readlink may write, so the string stays terminated.
    ASSERT_GT(readlink("/proc/self/exe", program, sizeof program - 1), 0);
    const std::string programPath = program;
    // rfind('/') + 1 keeps the trailing slash: a program at /opt/game/bin/run gives
    // /opt/game/bin/resources/.
    EXPECT_EQ(engine::resourceFolder(), programPath.substr(0, programPath.rfind('/') + 1) + "resources/");
}

TEST(FileUtilsWritablePathTest, DefaultsToTheDataFolderWhichItCreatesUnlessOneIsSet) {
    TempDir data;
    // Two levels below the temporary folder do not exist yet, so the first getWritablePath has to
    // create both.
    ScopedEnv dataSetting("TURNKICK_DATA_DIR", data.file("nested/data"));
    // The instance is destroyed first so the fresh one reads the data-folder setting made just
    // above.
    engine::FileUtils::destroyInstance();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    ASSERT_NE(files, nullptr);

    const std::string first = files->getWritablePath();
    EXPECT_EQ(first, data.file("nested/data/"));
    EXPECT_TRUE(isFolder(first));
    // A second call must return the same folder.
    EXPECT_EQ(files->getWritablePath(), first);

    // A path set by hand is kept exactly, with no trailing slash added.
    files->setWritablePath("/exactly/as/given");
    EXPECT_EQ(files->getWritablePath(), "/exactly/as/given");
    // Destroyed again so no later test inherits the writable path set here.
    engine::FileUtils::destroyInstance();
}

} // namespace
