#pragma once
// How every screen comes into being: made without throwing, initialised (a failed `init`
// deletes it and gives null), autoreleased, and shown alone in a fresh scene.

#include "engine/scene/Scene.h"

/// `screen` after its `init`, autoreleased; null when it could not be made or initialised.
template <class Screen>
Screen* initialisedScreen(Screen* screen) {
    if (screen == nullptr || !screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

/// A new scene holding `screen`; null when either is missing.
inline engine::Scene* sceneWithScreen(engine::Node* screen) {
    engine::Scene* scene = engine::Scene::create();
    if (scene == nullptr || screen == nullptr) {
        return nullptr;
    }
    scene->addChild(screen);
    return scene;
}
