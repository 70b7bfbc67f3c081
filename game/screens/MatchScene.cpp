#include "game/screens/MatchScene.h"

#include "game/screens/PlaceholderScene.h"

engine::Scene* MatchScene::createScene() {
    return placeholderScene(kPlaceholderColour);
}
