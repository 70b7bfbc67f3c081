#include "game/screens/FormationScene.h"

#include "game/screens/PlaceholderScene.h"

engine::Scene* FormationScene::createScene() {
    return placeholderScene(kPlaceholderColour);
}
