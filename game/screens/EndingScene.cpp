#include "game/screens/EndingScene.h"

#include "game/screens/PlaceholderScene.h"

engine::Scene* EndingScene::createScene() {
    return placeholderScene(kPlaceholderColour);
}
