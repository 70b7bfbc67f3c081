#pragma once
// How every screen comes into being: made without throwing, initialised (a failed `init`
// deletes it and gives null), autoreleased, and shown alone in a fresh scene; and how a screen
// that takes touches listens for them once on the stage.

#include "engine/foundation/Director.h"
#include "engine/foundation/EventDispatcher.h"
#include "engine/foundation/EventListenerTouch.h"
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

/// A new scene holding `screen`: an empty scene when the screen could not be made, so the
/// director always has a scene to show.
inline engine::Scene* sceneWithScreen(engine::Node* screen) {
    engine::Scene* scene = engine::Scene::create();
    if (scene != nullptr && screen != nullptr) {
        scene->addChild(screen);
    }
    return scene;
}

/// Registers a swallowing one-by-one listener for `screen` whose touch-began calls the screen's
/// `onTouchBegan`; the registration ends with the screen. Call it from `onEnter`.
template <class Screen>
void listenForTouches(Screen* screen) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [screen](engine::Touch* touch, engine::Event* event) {
        return screen->onTouchBegan(touch, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, screen);
}
