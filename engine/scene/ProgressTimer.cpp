/*
 * Draws only part of a sprite's quad, cut out by a radial sweep or by a bar, as a vertex list of
 * its own. setPercentage clamps the value and calls updateRadial or updateBar, which map "alpha
 * points" in the unit square onto the sprite quad's positions and texture coordinates through
 * place. Each vertex takes one colour, copied from the sprite. Changing the type, direction or
 * sprite empties the list, and draw queues nothing until updateProgress fills it again. onDraw
 * binds the sprite's texture and blend function, then draws a fan or strips straight from the
 * list.
 */
#include "engine/scene/ProgressTimer.h"

#include "engine/foundation/Director.h"
#include "engine/rendering/GLCheck.h"
#include "engine/rendering/GLProgram.h"
#include "engine/rendering/GLProgramState.h"
#include "engine/rendering/GLStateCache.h"
#include "engine/rendering/ProgramKeys.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Texture2D.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cfloat>
#include <cstddef>
#include <new>
#include <utility>

namespace engine {

namespace {

// Full turn in radians, as a float.
constexpr float kTwoPi = 6.2831855f;

// The radial sweep's corners in the order it passes them: clockwise from the top right in the
// normal direction, mirrored left to right when reversed.
constexpr Vec2 kSweepCorners[2][4] = {
    {{1, 1}, {1, 0}, {0, 0}, {0, 1}},
    {{0, 1}, {0, 0}, {1, 0}, {1, 1}},
};

// Position, colour and texture coordinate enabled.
constexpr std::uint32_t kPositionColorTexCoordAttribs =
    (1u << GLProgram::ATTRIB_POSITION) | (1u << GLProgram::ATTRIB_COLOR) | (1u << GLProgram::ATTRIB_TEX_COORD);

Vec2 lerp(const Vec2& from, const Vec2& to, const Vec2& alpha) {
    // Each axis is interpolated with its own factor: alpha (0, 0) returns from and (1, 1) returns
    // to.
    return Vec2(from.x * (1.0f - alpha.x) + to.x * alpha.x, from.y * (1.0f - alpha.y) + to.y * alpha.y);
}

// Moves the range [low, high] back inside [0, 1] without shrinking it (unless it is wider).
void shiftInsideUnit(float& low, float& high) {
    // Example: [-0.2, 0.6] becomes [0, 0.8], and [0.5, 1.3] becomes [0.2, 1]. A range wider than
    // 1, such as [-0.1, 1.2], ends as [-0.3, 1].
    if (low < 0.0f) {
        high -= low;
        low = 0.0f;
    }
    if (high > 1.0f) {
        low -= high - 1.0f;
        high = 1.0f;
    }
}

} // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    // Allocation failure returns null instead of throwing.
    auto* timer = new (std::nothrow) ProgressTimer();
    if (timer == nullptr) {
        return nullptr;
    }
    if (!timer->initWithSprite(sprite)) {
        delete timer;
        return nullptr;
    }
    timer->autorelease();
    return timer;
}

ProgressTimer::~ProgressTimer() {
    if (sprite_ != nullptr) {
        sprite_->release();
    }
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    // At this point no sprite is set, so this update builds no vertices; they appear on a later
    // percentage change.
    setPercentage(0.0f);
    vertices_.clear();
    Node::setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    type_ = Type::RADIAL;
    reverseDirection_ = false;
    setMidpoint(Vec2(0.5f, 0.5f));
    setBarChangeRate(Vec2(1.0f, 1.0f));
    setSprite(sprite);
    setGLProgramState(GLProgramState::getOrCreateWithGLProgramName(program_keys::kPositionTextureColor));
    return true;
}

// Progress.

void ProgressTimer::setPercentage(float percentage) {
    if (percentage_ != percentage) {
        // The comparison comes before clamping, so setting 150 while at 100 still passes it and
        // triggers an update.
        percentage_ = std::clamp(percentage, 0.0f, 100.0f);
        updateProgress();
    }
}

void ProgressTimer::setType(Type type) {
    if (type_ != type) {
        vertices_.clear();
        type_ = type;
    }
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    midpoint_ = Vec2(std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f));
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    // The rate is stored unclamped.
    barChangeRate_ = rate;
}

void ProgressTimer::setReverseDirection(bool reverse) {
    if (reverseDirection_ != reverse) {
        vertices_.clear();
        reverseDirection_ = reverse;
    }
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (sprite_ == sprite) {
        return;
    }
    assignRetained(sprite_, sprite);
    // The content size follows the sprite, and a null sprite gives zero size.
    setContentSize(sprite != nullptr ? sprite->getContentSize() : Size::ZERO);
    vertices_.clear();
}

// Colour and opacity.

void ProgressTimer::setColor(const Color3B& color) {
    // Colour and opacity live on the sprite; with no sprite the setters do nothing and the getters
    // return Color3B::WHITE and 255.
    if (sprite_ != nullptr) {
        sprite_->setColor(color);
        updateColor();
    }
}

const Color3B& ProgressTimer::getColor() const {
    return sprite_ != nullptr ? sprite_->getColor() : Color3B::WHITE;
}

void ProgressTimer::setOpacity(std::uint8_t opacity) {
    if (sprite_ != nullptr) {
        sprite_->setOpacity(opacity);
        updateColor();
    }
}

std::uint8_t ProgressTimer::getOpacity() const {
    return sprite_ != nullptr ? sprite_->getOpacity() : 255;
}

void ProgressTimer::updateColor() {
    if (sprite_ == nullptr) {
        return;
    }
    // Every vertex gets the sprite quad's top-left colour, so the shape is drawn in one flat
    // colour.
    const Color4B color = sprite_->getQuad().tl.colors;
    for (V2F_C4B_T2F& vertex : vertices_) {
        vertex.colors = color;
    }
}

// Vertices.

Vec2 ProgressTimer::cornerAlphaPoint(int index, bool reverseDirection) {
    // An index outside 0..3 returns Vec2::ZERO.
    if (index < 0 || index > 3) {
        return Vec2::ZERO;
    }
    return kSweepCorners[reverseDirection ? 1 : 0][index];
}

Vec2 ProgressTimer::textureCoordFromAlphaPoint(Vec2 alphaPoint) const {
    if (sprite_ == nullptr) {
        return Vec2::ZERO;
    }
    const V3F_C4B_T2F_Quad& quad = sprite_->getQuad();
    // A frame stored turned in its texture runs its texture axes the other way round.
    if (sprite_->isTextureRectRotated()) {
        std::swap(alphaPoint.x, alphaPoint.y);
    }
    // The alpha point interpolates from the quad's bottom-left texture coordinate to its top-right
    // one.
    return lerp(Vec2(quad.bl.texCoords.u, quad.bl.texCoords.v), Vec2(quad.tr.texCoords.u, quad.tr.texCoords.v),
                alphaPoint);
}

Vec2 ProgressTimer::vertexFromAlphaPoint(const Vec2& alphaPoint) const {
    if (sprite_ == nullptr) {
        return Vec2::ZERO;
    }
    const V3F_C4B_T2F_Quad& quad = sprite_->getQuad();
    return lerp(Vec2(quad.bl.vertices.x, quad.bl.vertices.y), Vec2(quad.tr.vertices.x, quad.tr.vertices.y),
                alphaPoint);
}

void ProgressTimer::place(V2F_C4B_T2F& vertex, const Vec2& alphaPoint) const {
    const Vec2 texCoord = textureCoordFromAlphaPoint(alphaPoint);
    vertex.texCoords = Tex2F(texCoord.x, texCoord.y);
    vertex.vertices = vertexFromAlphaPoint(alphaPoint);
}

void ProgressTimer::updateProgress() {
    switch (type_) {
    case Type::RADIAL:
        updateRadial();
        break;
    case Type::BAR:
        updateBar();
        break;
    }
}

void ProgressTimer::updateRadial() {
    if (sprite_ == nullptr) {
        return;
    }
    const float alpha = percentage_ / 100.0f;
    // Example: 25% gives an angle of 0.75 * 2π normally and 0.25 * 2π when reversed.
    const float angle = kTwoPi * (reverseDirection_ ? alpha : 1.0f - alpha);
    const Vec2 topMid(midpoint_.x, 1.0f);
    const Vec2 percentagePt = topMid.rotateByAngle(midpoint_, angle);

    // The number of corners the sweep has passed, and where its edge leaves the unit square.
    int cornersPassed = 0;
    Vec2 hit = topMid;
    if (alpha == 1.0f) {
        // A full sweep passes all four corners and ends back at topMid, which closes the fan.
        cornersPassed = 4;
    } else if (alpha > 0.0f) {
        float minT = FLT_MAX;
        // Five edges: the top edge counts as two halves split at the top middle, so that the
        // sweep's first and last edges are the halves on either side of where it starts.
        const float split = 1.0f - midpoint_.x;
        for (int i = 0; i <= 4; ++i) {
            Vec2 edgeStart = cornerAlphaPoint(i % 4, reverseDirection_);
            Vec2 edgeEnd = cornerAlphaPoint((i + 3) % 4, reverseDirection_);
            if (i == 0) {
                edgeEnd = edgeStart * (1.0f - split) + edgeEnd * split;
            } else if (i == 4) {
                edgeStart = edgeStart * (1.0f - split) + edgeEnd * split;
            }
            float s = 0.0f;
            float t = 0.0f;
            // s is the position along the edge and t the position along the ray from the midpoint.
            // Only the two half edges check s; the other edges rely on taking the smallest
            // non-negative t.
            if (!Vec2::isLineIntersect(edgeStart, edgeEnd, midpoint_, percentagePt, &s, &t)) {
                continue;
            }
            if ((i == 0 || i == 4) && (s < 0.0f || s > 1.0f)) {
                continue;
            }
            if (t >= 0.0f && t < minT) {
                minT = t;
                // The edge index equals the number of corners already passed before that edge.
                cornersPassed = i;
            }
        }
        hit = midpoint_ + (percentagePt - midpoint_) * minT;
    }

    // The midpoint, topMid, each passed corner and the hit point, e.g. 25% from a centred midpoint
    // hits edge 1 and gives 4 vertices.
    const std::size_t count = static_cast<std::size_t>(cornersPassed) + 3;
    const bool rebuild = vertices_.size() != count;
    if (rebuild) {
        // Only a change in vertex count rebuilds the fixed vertices; otherwise only the hit vertex
        // below moves.
        vertices_.assign(count, V2F_C4B_T2F{});
    }
    updateColor();
    if (rebuild) {
        place(vertices_[0], midpoint_);
        place(vertices_[1], topMid);
        for (int k = 0; k < cornersPassed; ++k) {
            place(vertices_[k + 2], cornerAlphaPoint(k, reverseDirection_));
        }
    }
    place(vertices_.back(), hit);
}

void ProgressTimer::updateBar() {
    if (sprite_ == nullptr) {
        return;
    }
    const float alpha = percentage_ / 100.0f;
    // Half extents: rate (1, 0) at 50% gives (0.25, 0.5), so a centred midpoint yields x
    // 0.25..0.75 and y 0..1. A rate of 0 keeps that axis at full size.
    const Vec2 offset = Vec2((1.0f - barChangeRate_.x) + alpha * barChangeRate_.x,
                             (1.0f - barChangeRate_.y) + alpha * barChangeRate_.y) *
                        0.5f;
    Vec2 min = midpoint_ - offset;
    Vec2 max = midpoint_ + offset;
    shiftInsideUnit(min.x, max.x);
    shiftInsideUnit(min.y, max.y);

    // Triangle strips: one over the rectangle, or, reversed, one on each side of it.
    std::size_t first = 0;
    if (!reverseDirection_) {
        if (vertices_.size() != 4) {
            vertices_.assign(4, V2F_C4B_T2F{});
        }
    } else {
        // Reversed: vertices 0-1 are the left edge, 2-5 the rectangle and 6-7 the right edge.
        // onDraw draws 0-3 and 4-7 as two strips, covering everything left and right of the
        // rectangle.
        if (vertices_.size() != 8) {
            vertices_.assign(8, V2F_C4B_T2F{});
            place(vertices_[0], Vec2(0.0f, 1.0f));
            place(vertices_[1], Vec2(0.0f, 0.0f));
            place(vertices_[6], Vec2(1.0f, 1.0f));
            place(vertices_[7], Vec2(1.0f, 0.0f));
        }
        first = 2;
    }
    place(vertices_[first], Vec2(min.x, max.y));
    place(vertices_[first + 1], Vec2(min.x, min.y));
    place(vertices_[first + 2], Vec2(max.x, max.y));
    place(vertices_[first + 3], Vec2(max.x, min.y));
    updateColor();
}

// Drawing.

void ProgressTimer::draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) {
    // Without vertices or a sprite, nothing is queued.
    if (vertices_.empty() || sprite_ == nullptr) {
        return;
    }
    customCommand_.init(globalZOrder_, transform, flags);
    // The lambda captures this and a copy of transform, and it reads vertices_ when the renderer
    // runs the command, not when it is queued.
    customCommand_.func = [this, transform] { onDraw(transform); };
    renderer->addCommand(&customCommand_);
}

void ProgressTimer::onDraw(const Mat4& transform) {
    GLProgram* program = getGLProgram();
    if (program == nullptr || sprite_ == nullptr) {
        return;
    }
    program->use();
    program->setUniformsForBuiltins(transform);

    const BlendFunc& blend = sprite_->getBlendFunc();
    GL::blendFunc(blend.src, blend.dst);
    GL::enableVertexAttribs(kPositionColorTexCoordAttribs);
    Texture2D* texture = sprite_->getTexture();
    // Texture name 0 is bound when the sprite has no texture.
    GL::bindTexture2D(texture != nullptr ? texture->getName() : 0);

    // Client-side arrays: the vertex list is small and changes with every percentage.
    const auto* base = reinterpret_cast<const unsigned char*>(vertices_.data());
    constexpr GLsizei stride = sizeof(V2F_C4B_T2F);
    EN_GL_CHECK(gl::glVertexAttribPointer(GLProgram::ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, stride,
                                          base + offsetof(V2F_C4B_T2F, vertices)));
    EN_GL_CHECK(gl::glVertexAttribPointer(GLProgram::ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                                          base + offsetof(V2F_C4B_T2F, texCoords)));
    // Normalized, so colour bytes 0..255 reach the shader as 0..1.
    EN_GL_CHECK(gl::glVertexAttribPointer(GLProgram::ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                          base + offsetof(V2F_C4B_T2F, colors)));

    const auto count = static_cast<GLsizei>(vertices_.size());
    int draws = 0;
    if (type_ == Type::RADIAL) {
        EN_GL_CHECK(gl::glDrawArrays(GL_TRIANGLE_FAN, 0, count));
        draws = 1;
    } else if (!reverseDirection_) {
        EN_GL_CHECK(gl::glDrawArrays(GL_TRIANGLE_STRIP, 0, count));
        draws = 1;
    } else {
        // With the 8-vertex reversed list, count / 2 is 4: strips start at 0 and at 4.
        EN_GL_CHECK(gl::glDrawArrays(GL_TRIANGLE_STRIP, 0, count / 2));
        EN_GL_CHECK(gl::glDrawArrays(GL_TRIANGLE_STRIP, 4, count / 2));
        draws = 2;
    }
    Renderer* renderer = director_->getRenderer();
    // Only the renderer's statistics are updated here.
    renderer->addDrawnBatches(draws);
    renderer->addDrawnVertices(vertices_.size());
}

} // namespace engine
