/*
 * Files commands into five groups as they are added, sorts the groups that need an order before
 * drawing, and empties them afterwards. saveRenderState and restoreRenderState bracket the drawing
 * of a queue so that its depth and cull changes do not leak out.
 */
#include "engine/rendering/RenderQueue.h"

#include "engine/rendering/GLCheck.h"
#include "engine/rendering/RenderCommand.h"

#include <algorithm>

namespace engine {

void RenderQueue::push_back(RenderCommand* command) {
    const float z = command->getGlobalOrder();
    QUEUE_GROUP group = GLOBALZ_ZERO;
    // A NaN order fails both comparisons and lands among the Z = 0 groups. For example, -0.5 goes
    // to GLOBALZ_NEG, and a 3D command at 0 goes to one of the two 3D groups by its transparency.
    if (z < 0) {
        group = GLOBALZ_NEG;
    } else if (z > 0) {
        group = GLOBALZ_POS;
    } else if (command->is3D()) {
        group = command->isTransparent() ? TRANSPARENT_3D : OPAQUE_3D;
    }
    commands_[group].push_back(command);
}

std::size_t RenderQueue::size() const {
    std::size_t total = 0;
    for (const std::vector<RenderCommand*>& group : commands_) {
        total += group.size();
    }
    return total;
}

void RenderQueue::sort() {
    const auto byGlobalOrder = [](const RenderCommand* a, const RenderCommand* b) {
        return a->getGlobalOrder() < b->getGlobalOrder();
    };
    // Greater depth comes first, so transparent 3D commands draw back to front and each blends
    // over what lies behind it.
    std::sort(commands_[TRANSPARENT_3D].begin(), commands_[TRANSPARENT_3D].end(),
              [](const RenderCommand* a, const RenderCommand* b) { return a->getDepth() > b->getDepth(); });
    std::sort(commands_[GLOBALZ_NEG].begin(), commands_[GLOBALZ_NEG].end(), byGlobalOrder);
    std::sort(commands_[GLOBALZ_POS].begin(), commands_[GLOBALZ_POS].end(), byGlobalOrder);
}

void RenderQueue::clear() {
    for (std::vector<RenderCommand*>& group : commands_) {
        group.clear();
    }
}

void RenderQueue::saveRenderState() {
    // Reads the live GL state, so this must run with the context current and before any of the
    // queue's groups change that state.
    EN_GL_CHECK(cullFaceEnabled_ = gl::glIsEnabled(GL_CULL_FACE) == GL_TRUE);
    EN_GL_CHECK(depthTestEnabled_ = gl::glIsEnabled(GL_DEPTH_TEST) == GL_TRUE);
    EN_GL_CHECK(gl::glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWriteMask_));
}

void RenderQueue::restoreRenderState() const {
    const auto setEnabled = [](GLenum capability, bool enabled) {
        if (enabled) {
            EN_GL_CHECK(gl::glEnable(capability));
        } else {
            EN_GL_CHECK(gl::glDisable(capability));
        }
    };
    setEnabled(GL_CULL_FACE, cullFaceEnabled_);
    setEnabled(GL_DEPTH_TEST, depthTestEnabled_);
    EN_GL_CHECK(gl::glDepthMask(depthWriteMask_));
}

} // namespace engine
