/*
 * Sets a command's sort data: its global Z order and, for 3D commands, the 3D flag and depth in
 * the visiting camera's view. RenderQueue files and sorts by these.
 */
#include "engine/rendering/RenderCommand.h"

#include "engine/rendering/Camera.h"

namespace engine {

void RenderCommand::init(float globalZOrder, const Mat4& transform, std::uint32_t flags) {
    globalOrder_ = globalZOrder;
    if ((flags & kRenderAs3D) != 0) {
        if (const Camera* camera = Camera::getVisitingCamera()) {
            depth_ = camera->getDepthInView(transform);
        }
        is3D_ = true;
    } else {
        is3D_ = false;
        depth_ = 0.0f;
    }
}

} // namespace engine
