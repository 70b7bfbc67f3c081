#pragma once
// A running scene on the test director, with helpers that hang logging listeners on real nodes
// and raise touch batches.

#include "DirectorFixture.h"
#include "EventTestScene.h"

#include "engine/foundation/EventDispatcher.h"
#include "engine/foundation/EventListenerTouch.h"
#include "engine/foundation/EventTouch.h"
#include "engine/foundation/Touch.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace eventtest {

using Calls = std::vector<std::string>;

class EventDispatcherTest : public directortest::DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        scene = engine::Scene::create();
        director->runWithScene(scene);
        frame();
        dispatcher = director->getEventDispatcher();
        fingers[0].setTouchInfo(0, 10, 10);
        fingers[1].setTouchInfo(1, 20, 20);
    }

    PlainNode* addNode(engine::Node* parent, int localZOrder = 0) {
        PlainNode* node = PlainNode::create();
        parent->addChild(node, localZOrder);
        return node;
    }

    /// A listener on `node` that logs "<name>:<phase> <touch id>"; its began claims the touches
    /// whose ids are in `claims`.
    engine::EventListenerTouchOneByOne* listenOneByOne(engine::Node* node, const std::string& name,
                                                       std::vector<int> claims = {0, 1}, bool swallows = false) {
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this, name, claims](engine::Touch* touch, engine::Event*) {
            record(name + ":began", touch);
            return std::find(claims.begin(), claims.end(), touch->getID()) != claims.end();
        };
        listener->onTouchMoved = [this, name](engine::Touch* touch, engine::Event*) { record(name + ":moved", touch); };
        listener->onTouchEnded = [this, name](engine::Touch* touch, engine::Event*) { record(name + ":ended", touch); };
        listener->onTouchCancelled = [this, name](engine::Touch* touch, engine::Event*) {
            record(name + ":cancelled", touch);
        };
        listener->setSwallowTouches(swallows);
        dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    /// A listener on `node` that logs "<name>:<phase> <ids of the touches it got>".
    engine::EventListenerTouchAllAtOnce* listenAllAtOnce(engine::Node* node, const std::string& name) {
        auto* listener = engine::EventListenerTouchAllAtOnce::create();
        auto logger = [this](const std::string& what) {
            return [this, what](const std::vector<engine::Touch*>& touches, engine::Event*) {
                std::string line = what;
                for (engine::Touch* touch : touches) {
                    line += " " + std::to_string(touch->getID());
                }
                calls.push_back(line);
            };
        };
        listener->onTouchesBegan = logger(name + ":began");
        listener->onTouchesMoved = logger(name + ":moved");
        listener->onTouchesEnded = logger(name + ":ended");
        listener->onTouchesCancelled = logger(name + ":cancelled");
        dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    /// Dispatches one batch of the fingers with these indexes.
    void touch(engine::EventTouch::EventCode code, std::initializer_list<int> fingerIndexes = {0}) {
        engine::EventTouch event;
        event.setEventCode(code);
        for (int index : fingerIndexes) {
            event.addTouch(&fingers[index]);
        }
        dispatcher->dispatchEvent(&event);
    }

    /// A began and an ended of the first finger; returns the calls they made and clears them.
    Calls tap() {
        calls.clear();
        touch(engine::EventTouch::EventCode::BEGAN);
        touch(engine::EventTouch::EventCode::ENDED);
        Calls made = calls;
        calls.clear();
        return made;
    }

    void record(const std::string& what, const engine::Touch* touch) {
        calls.push_back(what + " " + std::to_string(touch->getID()));
    }

    engine::Scene* scene = nullptr;
    engine::EventDispatcher* dispatcher = nullptr;
    engine::Touch fingers[2];
    Calls calls;
};

} // namespace eventtest
