/*
 * Drives a frame's drawing. Nodes file commands through addCommand into the render queue on top of
 * the group stack. render sorts each queue, walks queue 0 group by group with the depth state each
 * group needs, and empties everything. Quad and triangle commands are copied into the batch arrays
 * and drawn when the batch fills, when its kind changes, when a command must stand alone, or
 * before another kind of command. Custom, batch and primitive commands draw themselves, and group
 * commands recurse into their own queue at their place.
 */
#include "engine/rendering/Renderer.h"

#include "engine/foundation/Configuration.h"
#include "engine/foundation/Director.h"
#include "engine/foundation/Log.h"
#include "engine/rendering/BatchCommand.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/CustomCommand.h"
#include "engine/rendering/GLCheck.h"
#include "engine/rendering/GLStateCache.h"
#include "engine/rendering/GroupCommand.h"
#include "engine/rendering/GroupCommandManager.h"
#include "engine/rendering/PrimitiveCommand.h"
#include "engine/rendering/QuadCommand.h"
#include "engine/rendering/TrianglesCommand.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <new>

namespace engine {

namespace {
// Room for the triangle commands of a typical frame, so batching them allocates nothing.
constexpr std::size_t kReservedTriangleCommands = 64;
} // namespace

// Queue 0 exists from the start and sits at the bottom of the group stack, so commands added
// outside any group land there. A failed allocation leaves the group command manager null.
Renderer::Renderer() : groupStack_{0}, renderQueues_(1) {
    batchedTriangleCommands_.reserve(kReservedTriangleCommands);
    groupCommandManager_ = new (std::nothrow) GroupCommandManager(this);
}

// The GL objects exist only after initGLView, so without a GL view only the manager's reference is
// released.
Renderer::~Renderer() {
    if (groupCommandManager_ != nullptr) {
        groupCommandManager_->release();
    }
    if (!glViewAssigned_) {
        return;
    }
    EN_GL_CHECK(gl::glDeleteBuffers(2, triangleBuffers_.buffers));
    EN_GL_CHECK(gl::glDeleteBuffers(2, quadBuffers_.buffers));
    if (Configuration::getInstance()->supportsShareableVAO()) {
        EN_GL_CHECK(gl::glDeleteVertexArraysOES(1, &triangleBuffers_.vao));
        EN_GL_CHECK(gl::glDeleteVertexArraysOES(1, &quadBuffers_.vao));
        GL::bindVAO(0);
    }
}

// Queuing.

void Renderer::addCommand(RenderCommand* command) {
    // A null command is dropped, as is one added while the stack top names no queue, such as after
    // a pushGroup with an id never created. Debug builds stop on the null command.
    assert(command != nullptr && "Renderer::addCommand: null command");
    const int queueId = groupStack_.back();
    if (command == nullptr || queueId < 0 || queueId >= static_cast<int>(renderQueues_.size())) {
        return;
    }
    renderQueues_[queueId].push_back(command);
}

void Renderer::pushGroup(int renderQueueId) {
    groupStack_.push_back(renderQueueId);
}

void Renderer::popGroup() {
    // Queue 0 stays at the bottom whatever the callers do.
    if (groupStack_.size() > 1) {
        groupStack_.pop_back();
    }
}

// Ids are handed out in order: with only queue 0, the first call returns 1. Growing the vector can
// move every RenderQueue, which is why drawing reaches queues by id.
int Renderer::createRenderQueue() {
    renderQueues_.emplace_back();
    return static_cast<int>(renderQueues_.size()) - 1;
}

// Drawing.

void Renderer::render() {
    // Sorting happens once per queue, before any drawing. clean still runs without a GL view, so
    // queued commands are dropped rather than kept for the next frame.
    if (glViewAssigned_) {
        for (RenderQueue& queue : renderQueues_) {
            queue.sort();
        }
        visitRenderQueue(0);
    }
    clean();
}

// Queues are reached by id at every step: a command drawn here may make a group command, whose
// new render queue can move every queue in memory.
void Renderer::visitRenderQueue(int queueId) {
    // Groups are drawn in this order: Z < 0, opaque 3D, transparent 3D, Z = 0, then Z > 0. The
    // cull and depth state found here is put back at the end, so a group command's queue leaves
    // its parent's state as it was.
    renderQueues_[queueId].saveRenderState();
    if (hasCommands(queueId, RenderQueue::GLOBALZ_NEG)) {
        setDepthStateFor2D();
        visitCommands(queueId, RenderQueue::GLOBALZ_NEG);
    }
    if (hasCommands(queueId, RenderQueue::OPAQUE_3D)) {
        // Opaque 3D writes depth so that nearer opaque geometry hides what lies behind it.
        EN_GL_CHECK(gl::glDepthMask(GL_TRUE));
        EN_GL_CHECK(gl::glEnable(GL_DEPTH_TEST));
        visitCommands(queueId, RenderQueue::OPAQUE_3D);
    }
    if (hasCommands(queueId, RenderQueue::TRANSPARENT_3D)) {
        // Transparent 3D tests against the opaque depth but writes none, so the far-to-near
        // commands blend over each other instead of hiding each other.
        EN_GL_CHECK(gl::glEnable(GL_DEPTH_TEST));
        EN_GL_CHECK(gl::glDepthMask(GL_FALSE));
        visitCommands(queueId, RenderQueue::TRANSPARENT_3D);
    }
    if (hasCommands(queueId, RenderQueue::GLOBALZ_ZERO)) {
        setDepthStateFor2D();
        visitCommands(queueId, RenderQueue::GLOBALZ_ZERO);
    }
    // The Z > 0 group draws with whatever depth state the group before it left.
    if (hasCommands(queueId, RenderQueue::GLOBALZ_POS)) {
        visitCommands(queueId, RenderQueue::GLOBALZ_POS);
    }
    renderQueues_[queueId].restoreRenderState();
}

bool Renderer::hasCommands(int queueId, RenderQueue::QUEUE_GROUP group) const {
    return !renderQueues_[queueId].getSubQueue(group).empty();
}

void Renderer::visitCommands(int queueId, RenderQueue::QUEUE_GROUP group) {
    // By index, re-reading the size: a command may queue more commands into this very list
    // while it draws, and those are drawn in the same pass.
    for (std::size_t i = 0; i < renderQueues_[queueId].getSubQueue(group).size(); ++i) {
        processRenderCommand(renderQueues_[queueId].getSubQueue(group)[i]);
    }
    // Flushing here draws the group's last batch before the next group changes the depth state.
    flush();
}

// Follows setDepthTest: with it on, 2D commands test and write depth; otherwise both are off.
void Renderer::setDepthStateFor2D() {
    if (depthTestFor2D_) {
        EN_GL_CHECK(gl::glEnable(GL_DEPTH_TEST));
        EN_GL_CHECK(gl::glDepthMask(GL_TRUE));
    } else {
        EN_GL_CHECK(gl::glDisable(GL_DEPTH_TEST));
        EN_GL_CHECK(gl::glDepthMask(GL_FALSE));
    }
}

// Each command that draws by itself flushes first. This draws the quads and triangles queued
// before it first, so the queue's order holds on screen.
void Renderer::processRenderCommand(RenderCommand* command) {
    switch (command->getType()) {
    case RenderCommand::Type::QUAD_COMMAND:
        processQuadCommand(static_cast<QuadCommand*>(command));
        break;
    case RenderCommand::Type::TRIANGLES_COMMAND:
        processTrianglesCommand(static_cast<TrianglesCommand*>(command));
        break;
    case RenderCommand::Type::CUSTOM_COMMAND:
        flush();
        static_cast<CustomCommand*>(command)->execute();
        break;
    case RenderCommand::Type::BATCH_COMMAND:
        flush();
        static_cast<BatchCommand*>(command)->execute();
        break;
    case RenderCommand::Type::GROUP_COMMAND: {
        flush();
        const int queueId = static_cast<GroupCommand*>(command)->getRenderQueueID();
        // A group command naming no queue is skipped. A valid queue is drawn recursively, with its
        // own save and restore of the render state.
        if (queueId >= 0 && queueId < static_cast<int>(renderQueues_.size())) {
            visitRenderQueue(queueId);
        }
        break;
    }
    case RenderCommand::Type::PRIMITIVE_COMMAND:
        flush();
        static_cast<PrimitiveCommand*>(command)->execute();
        break;
    default:
        // Unknown kinds, and meshes, which nothing in this engine makes, are skipped.
        break;
    }
}

// Oversized commands would run past the batch arrays: they are dropped, with one warning.
void Renderer::processQuadCommand(QuadCommand* command) {
    const ssize_t quadCount = command->getQuadCount();
    // A command is rejected for a negative count, for more than one batch can hold (16384 quads),
    // or for missing quads with a non-zero count. The flag keeps the log to one message.
    if (quadCount < 0 || quadCount > kQuadCapacity || (quadCount > 0 && command->getQuads() == nullptr)) {
        if (!oversizeWarned_) {
            oversizeWarned_ = true;
            logError("Renderer: skipped a quad command of %ld quads (at most %d)", static_cast<long>(quadCount),
                     kQuadCapacity);
        }
        return;
    }
    // Pending triangles are drawn first so the two batch kinds stay in queue order.
    // lastMaterialId_ goes back to 0, the value clean also leaves.
    if (filledIndexCount_ > 0) {
        drawBatchedTriangles();
        lastMaterialId_ = 0;
    }
    const bool alone = command->isSkipBatching();
    // The batch is drawn before it would overflow. With 16000 quads batched, 500 more make 66000
    // vertices, above 65536, so the 16000 are drawn first. A skip-batching command also starts
    // from an empty batch and is drawn alone right after filling.
    if (alone || (batchedQuadCount_ + quadCount) * 4 > kVertexCapacity) {
        drawBatchedQuads();
    }
    batchedQuadCommands_.push_back(command);
    fillQuads(command);
    if (alone) {
        drawBatchedQuads();
    }
}

void Renderer::processTrianglesCommand(TrianglesCommand* command) {
    const int vertexCount = command->getVertexCount();
    const int indexCount = command->getIndexCount();
    // Triangles have the same kind of limits: up to 65536 vertices and 98304 indices per command,
    // with data present for non-zero counts.
    if (vertexCount < 0 || vertexCount > kVertexCapacity || indexCount < 0 || indexCount > kIndexCapacity ||
        (vertexCount > 0 && command->getVertices() == nullptr) ||
        (indexCount > 0 && command->getIndices() == nullptr)) {
        if (!oversizeWarned_) {
            oversizeWarned_ = true;
            logError("Renderer: skipped a triangles command of %d vertices and %d indices (at most %d and %d)",
                     vertexCount, indexCount, kVertexCapacity, kIndexCapacity);
        }
        return;
    }
    // Pending quads are drawn first, mirroring the quad path.
    if (batchedQuadCount_ > 0) {
        drawBatchedQuads();
        lastMaterialId_ = 0;
    }
    const bool alone = command->isSkipBatching();
    // Overflowing either array forces a draw: 60000 vertices filled plus 6000 new is 66000, above
    // 65536.
    if (alone || filledVertexCount_ + vertexCount > kVertexCapacity ||
        filledIndexCount_ + indexCount > kIndexCapacity) {
        drawBatchedTriangles();
    }
    batchedTriangleCommands_.push_back(command);
    fillVerticesAndIndices(command);
    if (alone) {
        drawBatchedTriangles();
    }
}

// Resets the queues, batch lists and fill counts for the next frame. Draw statistics are left for
// clearDrawStats.
void Renderer::clean() {
    for (RenderQueue& queue : renderQueues_) {
        queue.clear();
    }
    batchedTriangleCommands_.clear();
    batchedQuadCommands_.clear();
    filledVertexCount_ = 0;
    filledIndexCount_ = 0;
    batchedQuadCount_ = 0;
    lastMaterialId_ = 0;
}

void Renderer::clear() {
    // Depth writes are turned on first because glClear leaves the depth buffer untouched while the
    // depth mask is false.
    EN_GL_CHECK(gl::glDepthMask(GL_TRUE));
    EN_GL_CHECK(gl::glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT));
    EN_GL_CHECK(gl::glDepthMask(GL_FALSE));
}

void Renderer::setDepthTest(bool enabled) {
    if (enabled) {
        // Turning it on also sets a clear depth of 1.0 and GL_LEQUAL. The stored flag is what
        // setDepthStateFor2D reads for the Z < 0 and Z = 0 groups.
        EN_GL_CHECK(gl::glClearDepthf(1.0f));
        EN_GL_CHECK(gl::glEnable(GL_DEPTH_TEST));
        EN_GL_CHECK(gl::glDepthFunc(GL_LEQUAL));
    } else {
        EN_GL_CHECK(gl::glDisable(GL_DEPTH_TEST));
    }
    depthTestFor2D_ = enabled;
}

bool Renderer::checkVisibility(const Mat4& transform, const Size& size) {
    Director* director = Director::getInstance();
    const Scene* scene = director->getRunningScene();
    // Only the running scene's default camera is culled against the window. With no running scene,
    // the test still runs.
    if (scene != nullptr && scene->getDefaultCamera() != Camera::getVisitingCamera()) {
        return true;
    }
    const Size& winSize = director->getWinSize();
    const float halfWinWidth = winSize.width * 0.5f;
    const float halfWinHeight = winSize.height * 0.5f;
    const float halfWidth = size.width * 0.5f;
    const float halfHeight = size.height * 0.5f;

    Vec3 centre;
    // The box centre, (halfWidth, halfHeight) in the node's space, is placed by transform and then
    // measured from the window centre.
    transform.transformVector(halfWidth, halfHeight, 0.0f, 1.0f, &centre);
    centre.x -= halfWinWidth;
    centre.y -= halfWinHeight;

    // Half the extent of the transformed box along each axis.
    const float* m = transform.m;
    // max(|a+b|, |a-b|) equals |a|+|b|, the box's half extent on that axis under rotation and
    // scale. For example, an unrotated 100x50 node at the origin in a 480x320 window has centre
    // (50, 25), which moves to (-190, -135), and extents 50 and 25.
    const float extentX =
        std::max(std::fabs(halfWidth * m[0] + halfHeight * m[4]), std::fabs(halfWidth * m[0] - halfHeight * m[4]));
    const float extentY =
        std::max(std::fabs(halfWidth * m[1] + halfHeight * m[5]), std::fabs(halfWidth * m[1] - halfHeight * m[5]));
    // The box counts as visible when its nearest side on each axis lies within half the window. In
    // the example, 190-50 = 140 < 240 and 135-25 = 110 < 160, so the result is true. A box that
    // exactly touches the edge is reported hidden.
    return std::fabs(centre.x) - extentX < halfWinWidth && std::fabs(centre.y) - extentY < halfWinHeight;
}

} // namespace engine
