#pragma once
// StartScreens: the screens the program can start on by name instead of its usual first screen
// (the runner's --start), to look at one screen, or replay one, without the ones before it.

#include <string>

namespace engine {
class Scene;
}

namespace StartScreens {

/// The known names, comma-separated, in the order the program lists them.
std::string nameList();
bool exists(const std::string& name);
/// A new scene of the named screen, autoreleased; null for an unknown name or a screen that
/// could not be built. First it sets up what the screens before it on the usual road set up for
/// the run (the first-run values, the sounds, the menu music, Game Center), so that a run started
/// there plays as one that came the usual way.
engine::Scene* create(const std::string& name);

} // namespace StartScreens
