/*
 * Implements a rectangle of one colour. initWithColor fills four corner colours from the displayed
 * colour and opacity, and four corner positions from the content size. Each frame, draw transforms
 * the corners by the model-view matrix on the CPU and queues a custom command. When the renderer
 * runs that command, onDraw binds the position-colour program and draws the corners as a triangle
 * strip from client-side arrays. The corner arrays are shared with subclasses, which can rewrite
 * the colours in updateColor.
 */
#include "engine/scene/LayerColor.h"

#include "engine/foundation/Director.h"
#include "engine/foundation/StringUtils.h"
#include "engine/foundation/Vec4.h"
#include "engine/rendering/GLCalls.h"
#include "engine/rendering/GLProgram.h"
#include "engine/rendering/GLProgramState.h"
#include "engine/rendering/GLStateCache.h"
#include "engine/rendering/ProgramKeys.h"
#include "engine/rendering/Renderer.h"

#include <new>

namespace engine {

namespace {

// Position and colour attribute arrays (bits of locations 0 and 1).
constexpr std::uint32_t kPositionAndColorAttribs =
    (1u << GLProgram::ATTRIB_POSITION) | (1u << GLProgram::ATTRIB_COLOR);

} // namespace

LayerColor* LayerColor::create() {
    auto* layer = new (std::nothrow) LayerColor();
    if (layer != nullptr && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

LayerColor* LayerColor::create(const Color4B& color) {
    auto* layer = new (std::nothrow) LayerColor();
    if (layer != nullptr && layer->initWithColor(color)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

std::string LayerColor::getDescription() const {
    return StringUtils::format("<LayerColor | Tag = %d>", tag_);
}

bool LayerColor::init() {
    // Alpha 0 keeps the default layer invisible until a colour or opacity is set.
    return initWithColor(Color4B(0, 0, 0, 0));
}

bool LayerColor::initWithColor(const Color4B& color) {
    const Size& window = director_->getWinSize();
    return initWithColor(color, window.width, window.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // Layer::init sizes the layer to the window first; the given size overwrites that below.
    Layer::init();
    // Replaces the member's premultiplied default with straight alpha.
    blendFunc_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    realColor_ = displayedColor_ = Color3B(color);
    realOpacity_ = displayedOpacity_ = color.a;
    // The lower-left corner stays at the origin; setContentSize below writes the other three.
    for (Vec2& corner : squareVertices_) {
        corner = Vec2::ZERO;
    }
    // Runs through the virtual call, so a subclass's updateColor fills the corners here, before
    // the size is set.
    updateColor();
    setContentSize(Size(width, height));
    setGLProgramState(GLProgramState::getOrCreateWithGLProgramName(program_keys::kPositionColorNoMvp));
    return true;
}

void LayerColor::setContentSize(const Size& size) {
    // Corner 0 is never moved from the origin. A size of 100 by 50 gives the corners (0,0),
    // (100,0), (0,50) and (100,50).
    squareVertices_[1] = Vec2(size.width, 0);
    squareVertices_[2] = Vec2(0, size.height);
    squareVertices_[3] = Vec2(size.width, size.height);
    Layer::setContentSize(size);
}

void LayerColor::updateColor() {
    const Color4F color(displayedColor_.r / 255.0f, displayedColor_.g / 255.0f, displayedColor_.b / 255.0f,
                        displayedOpacity_ / 255.0f);
    for (Color4F& corner : squareColors_) {
        corner = color;
    }
}

void LayerColor::draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) {
    customCommand_.init(globalZOrder_, transform, flags);
    // The lambda copies the transform, so the command uses this frame's matrix even though it runs
    // later.
    customCommand_.func = [this, transform, flags] { onDraw(transform, flags); };
    renderer->addCommand(&customCommand_);

    for (int i = 0; i < kCorners; ++i) {
        Vec4 corner;
        // Each corner, at the node's z, is transformed and divided by w. The results are kept in a
        // member because they must outlive this call until the command runs.
        modelViewTransform_.transformVector(Vec4(squareVertices_[i].x, squareVertices_[i].y, positionZ_, 1), &corner);
        noMVPVertices_[i] = Vec3(corner.x / corner.w, corner.y / corner.w, corner.z / corner.w);
    }
}

void LayerColor::onDraw(const Mat4& transform, std::uint32_t) {
    GLProgram* program = getGLProgram();
    program->use();
    program->setUniformsForBuiltins(transform);

    GL::enableVertexAttribs(kPositionAndColorAttribs);
    // Unbinding the array buffer makes the attribute pointers below read from these client-side
    // arrays.
    gl::glBindBuffer(GL_ARRAY_BUFFER, 0);
    gl::glVertexAttribPointer(GLProgram::ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, 0, noMVPVertices_);
    gl::glVertexAttribPointer(GLProgram::ATTRIB_COLOR, 4, GL_FLOAT, GL_FALSE, 0, squareColors_);
    GL::blendFunc(blendFunc_.src, blendFunc_.dst);
    gl::glDrawArrays(GL_TRIANGLE_STRIP, 0, kCorners);

    Renderer* renderer = director_->getRenderer();
    // Counts one batch of four vertices in the renderer's statistics.
    renderer->addDrawnBatches(1);
    renderer->addDrawnVertices(kCorners);
}

} // namespace engine
