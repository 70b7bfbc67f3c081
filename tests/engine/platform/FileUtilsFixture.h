#pragma once
// Shared set-up of the file-access tests: a fresh FileUtils instance whose resource folder is an
// empty temporary folder.

#include "engine/platform/FileUtils.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

/// Each test gets its own FileUtils over an empty resource folder (`resources`).
class FileUtilsTestBase : public ::testing::Test {
protected:
    FileUtilsTestBase() : resourcesSetting_("TURNKICK_RESOURCES", resources.path()) {
        engine::FileUtils::destroyInstance();
        files = engine::FileUtils::getInstance();
    }
    ~FileUtilsTestBase() override { engine::FileUtils::destroyInstance(); }

    /// Writes a resource file and returns its full path.
    std::string put(const std::string& name, const std::string& bytes = "x") const {
        return resources.write(name, bytes);
    }
    /// The full path a resource name should resolve to.
    std::string resource(const std::string& name) const { return resources.path() + "/" + name; }

    TempDir resources;
    engine::FileUtils* files = nullptr;

private:
    // Declared after `resources`, whose path it needs.
    ScopedEnv resourcesSetting_;
};

} // namespace testsupport
