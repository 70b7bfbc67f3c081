// The layout's clipping: a bit of the stencil buffer per nesting level, or the scissor box, set
// by render commands queued around the children and put back after them.

#include "engine/ui/Layout.h"

#include "engine/foundation/Director.h"
#include "engine/foundation/Log.h"
#include "engine/rendering/GLCheck.h"
#include "engine/rendering/GLProgram.h"
#include "engine/rendering/GLProgramCache.h"
#include "engine/rendering/GLStateCache.h"
#include "engine/rendering/ProgramKeys.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/DrawNode.h"

#include <algorithm>

namespace engine::ui {

namespace {

// The stencil buffer's depth: one bit per nesting level of stencil layouts.
constexpr int kStencilBits = 8;
// The clip-space corners of the whole frame, as a triangle fan.
constexpr GLfloat kFullScreenFan[] = {-1, -1, 1, -1, 1, 1, -1, 1};
constexpr int kFullScreenVertices = 4;
// The shape's fill: drawn only into the stencil buffer, so any opaque colour does.
const Color4F kStencilShapeColour(0, 1, 0, 1);

/// Draws a quad over the whole frame, whatever the matrices, for the stencil test and operation
/// in force to act on every pixel; the colour never reaches the frame.
void drawFullScreenQuad(Director* director) {
    director->pushMatrix(Director::MatrixStackType::MODELVIEW);
    director->loadIdentityMatrix(Director::MatrixStackType::MODELVIEW);
    director->pushMatrix(Director::MatrixStackType::PROJECTION);
    director->loadIdentityMatrix(Director::MatrixStackType::PROJECTION);

    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(program_keys::kPositionUColor);
    program->use();
    const GLfloat white[] = {1, 1, 1, 1};
    program->setUniformLocationWith4fv(program->getUniformLocation("u_color"), white, 1);
    program->setUniformsForBuiltins();
    GL::enableVertexAttribs(1u << GLProgram::ATTRIB_POSITION);
    EN_GL_CHECK(gl::glBindBuffer(GL_ARRAY_BUFFER, 0));
    EN_GL_CHECK(gl::glVertexAttribPointer(GLProgram::ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, 0, kFullScreenFan));
    EN_GL_CHECK(gl::glDrawArrays(GL_TRIANGLE_FAN, 0, kFullScreenVertices));
    Renderer* renderer = director->getRenderer();
    renderer->addDrawnBatches(1);
    renderer->addDrawnVertices(kFullScreenVertices);

    director->popMatrix(Director::MatrixStackType::PROJECTION);
    director->popMatrix(Director::MatrixStackType::MODELVIEW);
}

GLint integerState(GLenum name) {
    GLint value = 0;
    gl::glGetIntegerv(name, &value);
    return value;
}

/// The nesting of stencil layouts being drawn goes past the buffer's bits.
bool beyondStencilBits(int layer) {
    return layer >= kStencilBits;
}

} // namespace

int Layout::stencilLayer_ = -1;

// Switches.

void Layout::setClippingEnabled(bool enabled) {
    if (enabled == clippingEnabled_) {
        return;
    }
    clippingEnabled_ = enabled;
    if (clippingType_ != ClippingType::STENCIL) {
        return;
    }
    if (enabled) {
        clippingStencil_ = DrawNode::create();
        if (clippingStencil_ == nullptr) {
            return;
        }
        clippingStencil_->retain();
        if (running_) {
            clippingStencil_->onEnter();
        }
        resizeStencil();
    } else if (clippingStencil_ != nullptr) {
        if (running_) {
            clippingStencil_->onExit();
        }
        clippingStencil_->release();
        clippingStencil_ = nullptr;
    }
}

void Layout::setClippingType(ClippingType type) {
    if (type == clippingType_) {
        return;
    }
    const bool wasEnabled = clippingEnabled_;
    setClippingEnabled(false);
    clippingType_ = type;
    setClippingEnabled(wasEnabled);
}

void Layout::resizeStencil() {
    if (!clippingEnabled_ || clippingType_ != ClippingType::STENCIL || clippingStencil_ == nullptr) {
        return;
    }
    const Size& size = getContentSize();
    const Vec2 corners[] = {Vec2(0, 0), Vec2(size.width, 0), Vec2(size.width, size.height), Vec2(0, size.height)};
    clippingStencil_->clear();
    clippingStencil_->drawPolygon(corners, 4, kStencilShapeColour, 0, kStencilShapeColour);
}

// Steps queued among the children's commands.

void Layout::queueClippingStep(Renderer* renderer, CustomCommand& command, void (Layout::*step)()) {
    command.init(globalZOrder_);
    command.func = [this, step] { (this->*step)(); };
    renderer->addCommand(&command);
}

// Stencil.

void Layout::stencilClippingVisit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) {
    if (!visible_) {
        return;
    }
    // The shape needs this visit's transform before the children's walk; the walk gets the
    // flags so far, so a move of this layout still reaches the children.
    const std::uint32_t flags = processParentFlags(parentTransform, parentFlags);
    groupCommand_.init(globalZOrder_);
    renderer->addCommand(&groupCommand_);
    renderer->pushGroup(groupCommand_.getRenderQueueID());

    queueClippingStep(renderer, beginStencilCommand_, &Layout::beginStencil);
    if (clippingStencil_ != nullptr) {
        clippingStencil_->visit(renderer, modelViewTransform_, flags);
    }
    queueClippingStep(renderer, afterStencilShapeCommand_, &Layout::afterStencilShape);

    ProtectedNode::visit(renderer, parentTransform, flags);

    queueClippingStep(renderer, endStencilCommand_, &Layout::endStencil);
    renderer->popGroup();
}

void Layout::beginStencil() {
    ++stencilLayer_;
    savedStencilEnabled_ = gl::glIsEnabled(GL_STENCIL_TEST) != GL_FALSE;
    savedStencilWriteMask_ = static_cast<GLuint>(integerState(GL_STENCIL_WRITEMASK));
    savedStencilFunc_ = static_cast<GLenum>(integerState(GL_STENCIL_FUNC));
    savedStencilRef_ = integerState(GL_STENCIL_REF);
    savedStencilValueMask_ = static_cast<GLuint>(integerState(GL_STENCIL_VALUE_MASK));
    savedStencilFail_ = static_cast<GLenum>(integerState(GL_STENCIL_FAIL));
    savedStencilPassDepthFail_ = static_cast<GLenum>(integerState(GL_STENCIL_PASS_DEPTH_FAIL));
    savedStencilPassDepthPass_ = static_cast<GLenum>(integerState(GL_STENCIL_PASS_DEPTH_PASS));
    EN_GL_CHECK(gl::glEnable(GL_STENCIL_TEST));

    if (beyondStencilBits(stencilLayer_)) {
        // No bit left: the shape writes nothing and the children keep the enclosing clipping.
        if (!saidBeyondStencilBits_) {
            saidBeyondStencilBits_ = true;
            logError("Layout: stencil clipping nested %d deep, beyond the stencil buffer's %d bits; the deeper layouts "
                "do not clip",
                stencilLayer_ + 1, kStencilBits);
        }
        EN_GL_CHECK(gl::glStencilFunc(GL_NEVER, 0, 0));
        EN_GL_CHECK(gl::glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP));
        return;
    }
    const GLint mask = 1 << stencilLayer_;
    layerMask_ = mask | (mask - 1);
    EN_GL_CHECK(gl::glStencilMask(static_cast<GLuint>(mask)));
    EN_GL_CHECK(gl::glGetBooleanv(GL_DEPTH_WRITEMASK, &savedDepthWriteMask_));
    EN_GL_CHECK(gl::glDepthMask(GL_FALSE));

    // Clear this layout's bit over the whole frame...
    EN_GL_CHECK(gl::glStencilFunc(GL_NEVER, mask, static_cast<GLuint>(mask)));
    EN_GL_CHECK(gl::glStencilOp(GL_ZERO, GL_KEEP, GL_KEEP));
    drawFullScreenQuad(director_);
    // ...then the shape drawn next sets it where it covers.
    EN_GL_CHECK(gl::glStencilFunc(GL_NEVER, mask, static_cast<GLuint>(mask)));
    EN_GL_CHECK(gl::glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP));
}

void Layout::afterStencilShape() {
    if (beyondStencilBits(stencilLayer_)) {
        EN_GL_CHECK(gl::glStencilFunc(savedStencilFunc_, savedStencilRef_, savedStencilValueMask_));
        EN_GL_CHECK(gl::glStencilOp(savedStencilFail_, savedStencilPassDepthFail_, savedStencilPassDepthPass_));
        return;
    }
    EN_GL_CHECK(gl::glDepthMask(savedDepthWriteMask_));
    // The children draw only where this layout's bit and every enclosing layout's bit are set.
    EN_GL_CHECK(gl::glStencilFunc(GL_EQUAL, layerMask_, static_cast<GLuint>(layerMask_)));
    EN_GL_CHECK(gl::glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP));
}

void Layout::endStencil() {
    EN_GL_CHECK(gl::glStencilFunc(savedStencilFunc_, savedStencilRef_, savedStencilValueMask_));
    EN_GL_CHECK(gl::glStencilOp(savedStencilFail_, savedStencilPassDepthFail_, savedStencilPassDepthPass_));
    EN_GL_CHECK(gl::glStencilMask(savedStencilWriteMask_));
    if (!savedStencilEnabled_) {
        EN_GL_CHECK(gl::glDisable(GL_STENCIL_TEST));
    }
    --stencilLayer_;
}

// Scissor.

void Layout::scissorClippingVisit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) {
    queueClippingStep(renderer, beginScissorCommand_, &Layout::beginScissor);
    ProtectedNode::visit(renderer, parentTransform, parentFlags);
    queueClippingStep(renderer, endScissorCommand_, &Layout::endScissor);
}

void Layout::beginScissor() {
    // Inside another scissor (a scroll view's) only where both meet; nothing where they do not.
    scissor_.begin(director_->getOpenGLView(), clippingRect(), NestedScissor::WhenApart::DrawNothing);
}

void Layout::endScissor() {
    scissor_.end(director_->getOpenGLView());
}

Layout* Layout::findClippingParent() const {
    for (const Node* ancestor = parent_; ancestor != nullptr; ancestor = ancestor->getParent()) {
        const auto* layout = dynamic_cast<const Layout*>(ancestor);
        if (layout == nullptr) {
            return nullptr;
        }
        if (layout->clippingEnabled_) {
            return const_cast<Layout*>(layout);
        }
    }
    return nullptr;
}

const Rect& Layout::clippingRect() {
    if (!clippingRectDirty_) {
        return clippingRect_;
    }
    // The lower-left corner of the content in the world: the anchor is already in it.
    const Vec2 origin = convertToWorldSpace(Vec2::ZERO);
    const Mat4 toWorld = getNodeToWorldTransform();
    const float width = contentSize_.width * toWorld.m[0];
    const float height = contentSize_.height * toWorld.m[5];
    Rect rect(origin.x, origin.y, width, height);

    clippingParent_ = findClippingParent();
    if (clippingParent_ != nullptr) {
        const Rect parentRect = clippingParent_->clippingRect();
        const float leftOffset = origin.x - parentRect.origin.x;
        if (leftOffset < 0) {
            rect.origin.x = parentRect.origin.x;
            rect.size.width += leftOffset;
        }
        const float rightOffset = (origin.x + width) - (parentRect.origin.x + parentRect.size.width);
        if (rightOffset > 0) {
            rect.size.width -= rightOffset;
        }
        const float topOffset = (origin.y + height) - (parentRect.origin.y + parentRect.size.height);
        if (topOffset > 0) {
            rect.size.height -= topOffset;
        }
        const float bottomOffset = origin.y - parentRect.origin.y;
        if (bottomOffset < 0) {
            rect.origin.y = parentRect.origin.y;
            rect.size.height += bottomOffset;
        }
        rect.size.width = std::max(rect.size.width, 0.0f);
        rect.size.height = std::max(rect.size.height, 0.0f);
    }
    clippingRect_ = rect;
    clippingRectDirty_ = false;
    return clippingRect_;
}

} // namespace engine::ui
