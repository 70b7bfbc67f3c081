#include "game/screens/OpeningScene.h"

#include "game/screens/PlaceholderScene.h"

engine::Scene* OpeningScene::createScene() {
    return placeholderScene(kPlaceholderColour);
}
