#pragma once
// ResourceFolderCheck: whether the folder the program reads its resources from holds the
// generated resources, checked once at start-up so that a missing build step is one clear line
// rather than a title screen with pieces missing.
//
// What it does not do on Linux: it checks the folder and the generator's manifest only, not
// every file the manifest lists (the asset tests do that).

#include <string>

namespace host {

/// The list of every file the resource generator writes, at the top of the folder.
constexpr const char* kResourceManifestName = "manifest.txt";

/// Empty when `folder` holds a readable manifest; otherwise why not ("No such file or
/// directory", "not a folder", "no manifest.txt: Permission denied").
std::string resourceFolderProblem(const std::string& folder);

} // namespace host
