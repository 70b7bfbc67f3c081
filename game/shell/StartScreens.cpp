#include "game/shell/StartScreens.h"

#include "game/match/DeveloperMatch.h"
#include "game/screens/EndingScene.h"
#include "game/screens/FormationScene.h"
#include "game/screens/GameAfterScene.h"
#include "game/screens/IntroScene.h"
#include "game/screens/LeagueScene.h"
#include "game/screens/ManagerScene.h"
#include "game/screens/MatchScene.h"
#include "game/screens/TitleScene.h"
#include "game/shell/LogoScene.h"

namespace StartScreens {

namespace {
struct StartScreen {
    const char* name;
    engine::Scene* (*create)();
    /// What the screen sets up for the rest of the run on the usual road; null for nothing.
    void (*setUpRun)();
};

// In the order of the usual road: the logo, the intro, then the screens past them, which set up
// nothing that a later screen needs.
constexpr StartScreen kStartScreens[] = {
    {"logo", &LogoScene::createScene, &LogoScene::setUpRun},
    {"intro", &IntroScene::createScene, &IntroScene::setUpRun},
    {"title", &TitleScene::createScene, nullptr},
    {"hub", &ManagerScene::createScene, nullptr},
    {"match", createDeveloperMatch, nullptr},
    {"league", &LeagueScene::createScene, nullptr},
    {"matches", &MatchScene::createScene, nullptr},
    {"formation", &FormationScene::createScene, nullptr},
    {"ceremony", &GameAfterScene::createScene, nullptr},
    {"ending", &EndingScene::createScene, nullptr},
};

const StartScreen* find(const std::string& name) {
    for (const StartScreen& screen : kStartScreens) {
        if (name == screen.name) {
            return &screen;
        }
    }
    return nullptr;
}
} // namespace

std::string nameList() {
    std::string list;
    for (const StartScreen& screen : kStartScreens) {
        list += (list.empty() ? "" : ", ") + std::string(screen.name);
    }
    return list;
}

bool exists(const std::string& name) {
    return find(name) != nullptr;
}

engine::Scene* create(const std::string& name) {
    const StartScreen* screen = find(name);
    if (screen == nullptr) {
        return nullptr;
    }
    for (const StartScreen* passed = kStartScreens; passed != screen; ++passed) {
        if (passed->setUpRun != nullptr) {
            passed->setUpRun();
        }
    }
    return screen->create();
}

} // namespace StartScreens
