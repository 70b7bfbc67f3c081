#include "engine/scene/Scene.h"

#include "engine/foundation/Director.h"
#include "engine/foundation/StringUtils.h"
#include "engine/rendering/Renderer.h"

#include <new>

namespace engine {

Scene* Scene::create() {
    Scene* scene = new (std::nothrow) Scene();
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
}

bool Scene::init() {
    setContentSize(director_->getWinSize());
    return true;
}

std::string Scene::getDescription() const {
    return StringUtils::format("<Scene | tag = %d>", getTag());
}

void Scene::render(Renderer* renderer) {
    visit(renderer, getNodeToParentTransform(), 0);
    renderer->render();
}

} // namespace engine
