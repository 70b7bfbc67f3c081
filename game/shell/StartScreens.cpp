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
};

constexpr StartScreen kStartScreens[] = {
    {"logo", &LogoScene::createScene},
    {"intro", &IntroScene::createScene},
    {"title", &TitleScene::createScene},
    {"hub", &ManagerScene::createScene},
    {"match", createDeveloperMatch},
    {"league", &LeagueScene::createScene},
    {"matches", &MatchScene::createScene},
    {"formation", &FormationScene::createScene},
    {"ceremony", &GameAfterScene::createScene},
    {"ending", &EndingScene::createScene},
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
    return screen != nullptr ? screen->create() : nullptr;
}

} // namespace StartScreens
