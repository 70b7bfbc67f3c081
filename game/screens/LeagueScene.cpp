#include "game/screens/LeagueScene.h"

#include "game/screens/PlaceholderScene.h"

engine::Scene* LeagueScene::createScene() {
    return placeholderScene(kPlaceholderColour);
}
