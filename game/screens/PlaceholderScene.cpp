/*
 * Builds a scene whose only child is one layer of the given colour, or returns null when the scene
 * or the layer cannot be created.
 */
#include "game/screens/PlaceholderScene.h"

#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

engine::Scene* placeholderScene(const engine::Color3B& colour) {
    engine::Scene* scene = engine::Scene::create();
    engine::LayerColor* background = engine::LayerColor::create(engine::Color4B(colour));
    if (scene == nullptr || background == nullptr) {
        return nullptr;
    }
    scene->addChild(background);
    return scene;
}
