#include "game/screens/IntroScene.h"

#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

engine::Scene* IntroScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    engine::LayerColor* background = engine::LayerColor::create(engine::Color4B(kPlaceholderColour));
    if (scene == nullptr || background == nullptr) {
        return nullptr;
    }
    scene->addChild(background);
    return scene;
}
