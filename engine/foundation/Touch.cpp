/*
 * Keeps a finger's view-space start, previous and current points, and converts the current one
 * into scene coordinates through the director's GL view.
 */
#include "engine/foundation/Touch.h"

#include "engine/foundation/Director.h"

namespace engine {

void Touch::setTouchInfo(int id, float x, float y) {
    id_ = id;
    previousPoint_ = point_;
    point_ = Vec2(x, y);
    if (!startPointCaptured_) {
        startPoint_ = point_;
        previousPoint_ = point_;
        startPointCaptured_ = true;
    }
}

Vec2 Touch::getLocation() const {
    return Director::getInstance()->convertToGL(point_);
}

} // namespace engine
