#pragma once
// Where the widget tests leave the frames they draw, for a person to look at: a folder in the
// build tree's test home that outlives the run ("<build>/test-home/frames/ui").

#include <filesystem>
#include <string>

namespace uitest {

/// The path of `name` in the frames folder, which is created when missing.
inline std::string framePath(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(TURNKICK_TEST_HOME) / "frames" / "ui";
    std::filesystem::create_directories(folder);
    return (folder / name).string();
}

} // namespace uitest
