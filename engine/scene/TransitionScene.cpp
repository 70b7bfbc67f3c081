#include "engine/scene/TransitionScene.h"

#include "engine/foundation/Director.h"
#include "engine/foundation/EventDispatcher.h"
#include "engine/foundation/Timer.h"

#include <cassert>

namespace engine {

TransitionScene::~TransitionScene() {
    if (incoming_ != nullptr) {
        incoming_->release();
    }
    if (outgoing_ != nullptr) {
        outgoing_->release();
    }
}

bool TransitionScene::initWithDuration(float durationSeconds, Scene* incoming) {
    assert(incoming != nullptr && "a transition needs a scene to bring in");
    if (incoming == nullptr || !Scene::init()) {
        return false;
    }
    durationSeconds_ = durationSeconds;
    incoming_ = incoming;
    incoming_->retain();
    outgoing_ = director_->getRunningScene();
    if (outgoing_ == nullptr) {
        outgoing_ = Scene::create();
    }
    outgoing_->retain();
    orderScenes();
    return true;
}

void TransitionScene::orderScenes() {
    incomingOnTop_ = true;
}

namespace {

// Undoes whatever a transition did to a scene's placement.
void putAtRest(Scene* scene, bool visible) {
    scene->setVisible(visible);
    scene->setPosition(Vec2(0, 0));
    scene->setScale(1.0f);
    scene->setRotation(0.0f);
    scene->setAdditionalTransform(nullptr);
}

} // namespace

void TransitionScene::finish() {
    putAtRest(incoming_, true);
    putAtRest(outgoing_, false);
    // Scheduled rather than called: the caller is usually an action of this scene's own tree,
    // which must not see the scene switched away under it.
    schedule(selectorOf(&TransitionScene::installIncomingScene), 0.0f);
}

void TransitionScene::showIncomingHideOutgoing() {
    incoming_->setVisible(true);
    outgoing_->setVisible(false);
}

void TransitionScene::installIncomingScene(float) {
    unschedule(selectorOf(&TransitionScene::installIncomingScene));
    incomingInstalled_ = true;
    sendCleanupToScene_ = director_->isCleanupOnSwitch();
    director_->replaceScene(incoming_);
    // Hidden only for the transition's own drawing; whoever shows it later expects it visible.
    outgoing_->setVisible(true);
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    director_->getEventDispatcher()->setEnabled(false);
    outgoing_->onExitTransitionStarted();
    incoming_->onEnter();
}

void TransitionScene::onExit() {
    Scene::onExit();
    director_->getEventDispatcher()->setEnabled(true);
    outgoing_->onExit();
    incoming_->onEnterTransitionFinished();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (!incomingInstalled_ && incoming_->isRunning()) {
        // Taken down mid-way (the director ending, or another scene replacing it): the outgoing
        // scene has exited, and the one it was bringing in leaves as a running scene would.
        incoming_->onExit();
        sendCleanupToScene_ = director_->isCleanupOnSwitch();
    }
    if (sendCleanupToScene_) {
        outgoing_->cleanup();
    }
    if (!incomingInstalled_) {
        // It will never run, and its actions would keep it alive for good.
        incoming_->cleanup();
    }
}

void TransitionScene::draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) {
    Scene::draw(renderer, transform, flags);
    Scene* lower = incomingOnTop_ ? outgoing_ : incoming_;
    Scene* upper = incomingOnTop_ ? incoming_ : outgoing_;
    lower->visit(renderer, transform, flags);
    upper->visit(renderer, transform, flags);
}

} // namespace engine
