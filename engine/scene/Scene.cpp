/*
 * Builds the root node with a default camera child and a listener that sets that camera up again
 * whenever the director's projection changes. Rendering walks the whole tree once for each visible
 * camera. Cameras add and remove themselves in cameras_ through friendship. The scene sorts that
 * list by depth only when it is flagged dirty, and clears each camera's back pointer when the
 * scene is destroyed.
 */
#include "engine/scene/Scene.h"

#include "engine/foundation/Director.h"
#include "engine/foundation/EventDispatcher.h"
#include "engine/foundation/EventListenerCustom.h"
#include "engine/foundation/StringUtils.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Renderer.h"

#include <algorithm>
#include <new>

namespace engine {

Scene* Scene::create() {
    Scene* scene = new (std::nothrow) Scene();
    // When init fails, the object is deleted directly; it was never autoreleased.
    if (scene != nullptr && scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

Scene::Scene() {
    ignoreAnchorPointForPosition_ = true;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // The camera is kept alive by being a child; defaultCamera_ itself holds no extra reference.
    defaultCamera_ = Camera::create();
    addChild(defaultCamera_);
    projectionListener_ = eventDispatcher_->addCustomEventListener(
        Director::EVENT_PROJECTION_CHANGED, [this](EventCustom* event) { onProjectionChanged(event); });
    // The extra retain lets the destructor remove the listener and then release it.
    projectionListener_->retain();
}

Scene::~Scene() {
    eventDispatcher_->removeEventListener(projectionListener_);
    projectionListener_->release();
    // A camera someone else still holds must not point back at this scene.
    for (Camera* camera : cameras_) {
        camera->scene_ = nullptr;
    }
}

bool Scene::init() {
    setContentSize(director_->getWinSize());
    return true;
}

std::string Scene::getDescription() const {
    return StringUtils::format("<Scene | tag = %d>", getTag());
}

void Scene::render(Renderer* renderer) {
    const Mat4 transform = getNodeToParentTransform();
    // Sorted only when flagged; stable_sort keeps cameras of equal depth in the order they
    // entered.
    if (cameraOrderDirty_) {
        std::stable_sort(cameras_.begin(), cameras_.end(),
                         [](const Camera* a, const Camera* b) { return a->getDepth() < b->getDepth(); });
        cameraOrderDirty_ = false;
    }
    // By index: a walk may add or remove cameras.
    for (std::size_t i = 0; i < cameras_.size(); ++i) {
        Camera* camera = cameras_[i];
        if (!camera->isVisible()) {
            continue;
        }
        // Set before each walk so that nodes test visibility against this camera; it is cleared
        // once the loop ends.
        Camera::visitingCamera_ = camera;
        director_->pushMatrix(Director::MatrixStackType::PROJECTION);
        director_->loadMatrix(Director::MatrixStackType::PROJECTION, camera->getViewProjectionMatrix());
        visit(renderer, transform, 0);
        // Draws the queued commands after each walk, because every camera's walk uses a different
        // projection.
        renderer->render();
        director_->popMatrix(Director::MatrixStackType::PROJECTION);
    }
    Camera::visitingCamera_ = nullptr;
}

void Scene::removeAllChildren() {
    // Retained across the removal so the camera survives being detached until it is added back.
    defaultCamera_->retain();
    Node::removeAllChildren();
    addChild(defaultCamera_);
    defaultCamera_->release();
}

void Scene::onProjectionChanged(EventCustom*) {
    defaultCamera_->initDefault();
}

} // namespace engine
