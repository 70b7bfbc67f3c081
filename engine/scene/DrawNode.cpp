/*
 * Collects coloured geometry in three CPU-side vertex arrays (triangles, points and lines), each
 * backed by a GL array buffer and, when the configuration supports shareable VAOs, a vertex array
 * object. Drawing calls such as drawPolygon grow the triangle array, write vertices past its count
 * and mark it dirty; clear only resets the counts. draw queues one custom render command per
 * non-empty array, and when that command runs, drawArray re-uploads a dirty array in full and
 * draws its count of vertices. init must run before any drawing, since it allocates the arrays and
 * buffers; the destructor frees both.
 */
#include "engine/scene/DrawNode.h"

#include "engine/foundation/Configuration.h"
#include "engine/foundation/Director.h"
#include "engine/foundation/Log.h"
#include "engine/rendering/GLCheck.h"
#include "engine/rendering/GLProgram.h"
#include "engine/rendering/GLProgramCache.h"
#include "engine/rendering/GLProgramState.h"
#include "engine/rendering/GLStateCache.h"
#include "engine/rendering/ProgramKeys.h"
#include "engine/rendering/Renderer.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

namespace engine {

namespace {

// Starting room of the arrays, in vertices.
constexpr int kInitialTriangleVertices = 512;
// Capacities passed to ensureCapacityGLPoint and ensureCapacityGLLine in init.
constexpr int kInitialPointVertices = 64;
constexpr int kInitialLineVertices = 256;
// The most vertices an array may hold: its byte size then still fits GL's 32-bit sizes.
constexpr long long kMaxVertices = 0x7fffffff / static_cast<long long>(sizeof(V2F_C4B_T2F));

// Set before every line draw, as onDrawGLLine does.
constexpr GLfloat kLineWidthPixels = 2.0f;

// One bit per attribute index, as GL::enableVertexAttribs takes them.
constexpr std::uint32_t kPositionColorTexCoordAttribs =
    (1u << GLProgram::ATTRIB_POSITION) | (1u << GLProgram::ATTRIB_COLOR) | (1u << GLProgram::ATTRIB_TEX_COORD);

// Points the three attributes into the bound array buffer of V2F_C4B_T2F records.
void setVertexAttribPointers() {
    // Position, colour and texture coordinate are interleaved, so each attribute steps by a whole
    // record.
    constexpr GLsizei stride = sizeof(V2F_C4B_T2F);
    // With an array buffer bound, GL reads the pointer argument as a byte offset into that buffer.
    const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    EN_GL_CHECK(gl::glVertexAttribPointer(GLProgram::ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, stride,
                                          at(offsetof(V2F_C4B_T2F, vertices))));
    // GL_TRUE maps the four colour bytes from 0..255 onto 0..1.
    EN_GL_CHECK(gl::glVertexAttribPointer(GLProgram::ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                          at(offsetof(V2F_C4B_T2F, colors))));
    EN_GL_CHECK(gl::glVertexAttribPointer(GLProgram::ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                                          at(offsetof(V2F_C4B_T2F, texCoords))));
}

void uploadWhole(const DrawNode::VertexArray& array) {
    // Sends the whole capacity, not just the count, so the buffer's size follows the array's
    // capacity.
    EN_GL_CHECK(gl::glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(array.capacity) * sizeof(V2F_C4B_T2F),
                                 array.vertices, GL_STREAM_DRAW));
}

// The left-hand normal of a direction, of length 1.
Vec2 unitPerp(const Vec2& direction) {
    // Example: a direction of (3, 0) gives (0, 1).
    return Vec2(-direction.y, direction.x).getNormalized();
}

V2F_C4B_T2F vertex(const Vec2& position, const Color4B& colour, const Vec2& texCoord) {
    return V2F_C4B_T2F{position, colour, Tex2F(texCoord.x, texCoord.y)};
}

} // namespace

DrawNode* DrawNode::create() {
    auto* node = new (std::nothrow) DrawNode();
    if (node == nullptr) {
        return nullptr;
    }
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

DrawNode::~DrawNode() {
    // VAO 0 is bound at most once, and only when some array had a VAO, before the VAOs are
    // deleted.
    bool hadVAO = false;
    for (VertexArray* array : {&triangles_, &points_, &lines_}) {
        std::free(array->vertices);
        array->vertices = nullptr;
        if (array->buffer != 0) {
            EN_GL_CHECK(gl::glDeleteBuffers(1, &array->buffer));
            array->buffer = 0;
        }
        hadVAO = hadVAO || array->vao != 0;
    }
    if (hadVAO) {
        GL::bindVAO(0);
        for (VertexArray* array : {&triangles_, &points_, &lines_}) {
            if (array->vao != 0) {
                EN_GL_CHECK(gl::glDeleteVertexArraysOES(1, &array->vao));
                array->vao = 0;
            }
        }
    }
}

bool DrawNode::init() {
    blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
    // The triangles' program; points and lines fetch their own programs at draw time.
    setGLProgramState(GLProgramState::getOrCreateWithGLProgramName(program_keys::kPositionLengthTextureColor));
    // Capacities come first, because setUpBuffer uploads each array's full capacity.
    ensureCapacity(kInitialTriangleVertices);
    ensureCapacityGLPoint(kInitialPointVertices);
    ensureCapacityGLLine(kInitialLineVertices);

    const bool withVAO = Configuration::getInstance()->supportsShareableVAO();
    for (VertexArray* array : {&triangles_, &lines_, &points_}) {
        // Dirty makes the first drawArray upload again, even though the buffer was just filled.
        setUpBuffer(*array, withVAO);
        array->dirty = true;
    }
    // setUpBuffer leaves the last buffer bound.
    EN_GL_CHECK(gl::glBindBuffer(GL_ARRAY_BUFFER, 0));
    return true;
}

void DrawNode::setUpBuffer(VertexArray& array, bool withVAO) {
    // While the VAO is bound, the enables and pointers below are recorded in it; without a VAO,
    // drawArray sets them on every draw.
    if (withVAO) {
        EN_GL_CHECK(gl::glGenVertexArraysOES(1, &array.vao));
        GL::bindVAO(array.vao);
    }
    EN_GL_CHECK(gl::glGenBuffers(1, &array.buffer));
    EN_GL_CHECK(gl::glBindBuffer(GL_ARRAY_BUFFER, array.buffer));
    uploadWhole(array);
    if (withVAO) {
        EN_GL_CHECK(gl::glEnableVertexAttribArray(GLProgram::ATTRIB_POSITION));
        EN_GL_CHECK(gl::glEnableVertexAttribArray(GLProgram::ATTRIB_COLOR));
        EN_GL_CHECK(gl::glEnableVertexAttribArray(GLProgram::ATTRIB_TEX_COORD));
        setVertexAttribPointers();
        GL::bindVAO(0);
    }
}

// Capacity.

bool DrawNode::ensureCapacity(int count) {
    return grow(triangles_, count, "triangle");
}

bool DrawNode::ensureCapacityGLPoint(int count) {
    return grow(points_, count, "point");
}

bool DrawNode::ensureCapacityGLLine(int count) {
    return grow(lines_, count, "line");
}

// Doubles the capacity, or adds `more` when that is larger, capped at kMaxVertices. Example:
// capacity 512, count 500, more 30 gives needed 530 and a new capacity of 1024.
bool DrawNode::grow(VertexArray& array, long long more, const char* name) {
    const long long needed = array.count + more;
    if (array.capacity >= needed) {
        return true;
    }
    const long long capacity = std::min(array.capacity + std::max<long long>(array.capacity, more), kMaxVertices);
    // When even the capped capacity is below `needed`, realloc is never called. When realloc
    // fails, the old block stays as it is. Either way the array is unchanged.
    void* grown = capacity >= needed ? std::realloc(array.vertices, capacity * sizeof(V2F_C4B_T2F)) : nullptr;
    if (grown == nullptr) {
        logError("DrawNode: cannot grow the %s array from %d to %lld vertices", name, array.capacity, needed);
        return false;
    }
    array.vertices = static_cast<V2F_C4B_T2F*>(grown);
    // The whole capacity is uploaded, so the new room must not hold stray bytes.
    std::fill(array.vertices + array.capacity, array.vertices + capacity, V2F_C4B_T2F{});
    array.capacity = static_cast<int>(capacity);
    return true;
}

// Geometry.

void DrawNode::drawPolygon(const Vec2* vertices, int count, const Color4F& fill, float borderWidth,
                           const Color4F& borderColor) {
    if (vertices == nullptr || count < 3) {
        logError("DrawNode: polygon of %d vertices ignored, at least 3 needed", count);
        return;
    }
    const bool outline = borderColor.a > 0.0f && borderWidth > 0.0f;
    // The fill is a fan of n - 2 triangles; the outline adds two triangles per edge.
    const long long triangles = outline ? 3LL * count - 2 : count - 2LL;
    if (!grow(triangles_, 3 * triangles, "triangle")) {
        return;
    }

    // Written past the current count; the count is raised only after all vertices are in.
    V2F_C4B_T2F* out = triangles_.vertices + triangles_.count;
    const Color4B fillColour(fill);
    for (int i = 0; i < count - 2; ++i) {
        *out++ = vertex(vertices[0], fillColour, Vec2::ZERO);
        *out++ = vertex(vertices[i + 1], fillColour, Vec2::ZERO);
        *out++ = vertex(vertices[i + 2], fillColour, Vec2::ZERO);
    }

    if (outline) {
        // Per vertex: the offset that moves it by one unit away from both adjacent edges (the
        // miter), and the normal of the edge leaving it.
        std::vector<Vec2> offsets(count);
        std::vector<Vec2> normals(count);
        for (int i = 0; i < count; ++i) {
            // Indices wrap, so the first vertex's previous neighbour is the last.
            const Vec2& a = vertices[(i - 1 + count) % count];
            const Vec2& b = vertices[i];
            const Vec2& c = vertices[(i + 1) % count];
            const Vec2 p = unitPerp(b - a);
            const Vec2 q = unitPerp(c - b);
            // The dot product of the two unit normals is the cosine between them. At a right angle
            // it is 0, so f is 1 and the offset (p + q) has length √2, reaching the miter corner.
            // On a straight run p equals q, so f is 0.5 and the offset is p itself.
            const float f = static_cast<float>(1.0 / (static_cast<double>(p.x * q.x + p.y * q.y) + 1.0));
            offsets[i] = (p + q) * f;
            normals[i] = q;
        }
        const Color4B borderColour(borderColor);
        for (int i = 0; i < count; ++i) {
            const int j = (i + 1) % count;
            const Vec2& m = normals[i];
            // The inner points lie borderWidth inside the edge and the outer points borderWidth
            // outside, so the border straddles the edge.
            const Vec2 inner0 = vertices[i] - offsets[i] * borderWidth;
            const Vec2 inner1 = vertices[j] - offsets[j] * borderWidth;
            const Vec2 outer0 = vertices[i] + offsets[i] * borderWidth;
            const Vec2 outer1 = vertices[j] + offsets[j] * borderWidth;
            *out++ = vertex(inner0, borderColour, -m);
            *out++ = vertex(inner1, borderColour, -m);
            *out++ = vertex(outer1, borderColour, m);
            *out++ = vertex(inner0, borderColour, -m);
            *out++ = vertex(outer0, borderColour, m);
            *out++ = vertex(outer1, borderColour, m);
        }
    }

    // Matches the vertices just written.
    triangles_.count += static_cast<int>(3 * triangles);
    triangles_.dirty = true;
}

void DrawNode::clear() {
    // Memory and GL buffers are kept for reuse.
    for (VertexArray* array : {&triangles_, &points_, &lines_}) {
        array->count = 0;
        array->dirty = true;
    }
}

// Drawing.

void DrawNode::draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) {
    // Points and lines are queued after the triangles, so the three commands reach the renderer in
    // that order.
    queue(renderer, triangles_, transform, flags, &DrawNode::onDraw);
    queue(renderer, points_, transform, flags, &DrawNode::onDrawGLPoint);
    queue(renderer, lines_, transform, flags, &DrawNode::onDrawGLLine);
}

void DrawNode::queue(Renderer* renderer, VertexArray& array, const Mat4& transform, std::uint32_t flags,
                     DrawBody body) {
    // An empty array queues nothing.
    if (array.count == 0) {
        return;
    }
    // Each array reuses its own command object every frame, with the node's global z order.
    array.command.init(globalZOrder_, transform, flags);
    // The lambda captures this and a copy of the transform, and runs the matching onDraw method
    // later, when the renderer executes the command.
    array.command.func = [this, body, transform] { (this->*body)(transform); };
    renderer->addCommand(&array.command);
}

void DrawNode::onDraw(const Mat4& transform) {
    // Only the triangle draw sets the node's blend pair; points and lines draw with whatever blend
    // state is current.
    GL::blendFunc(blend_.src, blend_.dst);
    drawArray(triangles_, getGLProgram(), GL_TRIANGLES, transform);
}

void DrawNode::onDrawGLPoint(const Mat4& transform) {
    // Fetched from the cache on each draw; a null program makes drawArray skip the array.
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(program_keys::kPositionColorTexAsPointsize);
    drawArray(points_, program, GL_POINTS, transform);
}

void DrawNode::onDrawGLLine(const Mat4& transform) {
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(program_keys::kPositionLengthTextureColor);
    EN_GL_CHECK(gl::glLineWidth(kLineWidthPixels));
    drawArray(lines_, program, GL_LINES, transform);
}

void DrawNode::drawArray(VertexArray& array, GLProgram* program, GLenum mode, const Mat4& transform) {
    if (program == nullptr) {
        return;
    }
    program->use();
    program->setUniformsForBuiltins(transform);

    if (array.dirty) {
        // The dirty upload re-sends the whole capacity, since uploadWhole is also what sizes the
        // buffer.
        EN_GL_CHECK(gl::glBindBuffer(GL_ARRAY_BUFFER, array.buffer));
        uploadWhole(array);
        array.dirty = false;
    }
    // A VAO already holds the attribute setup; without one, the enables and pointers are set
    // against this buffer here.
    if (array.vao != 0) {
        GL::bindVAO(array.vao);
    } else {
        GL::enableVertexAttribs(kPositionColorTexCoordAttribs);
        EN_GL_CHECK(gl::glBindBuffer(GL_ARRAY_BUFFER, array.buffer));
        setVertexAttribPointers();
    }
    // Draws only the used count, not the capacity.
    EN_GL_CHECK(gl::glDrawArrays(mode, 0, array.count));
    EN_GL_CHECK(gl::glBindBuffer(GL_ARRAY_BUFFER, 0));
    if (array.vao != 0) {
        GL::bindVAO(0);
    }

    // Each array that draws counts as one batch, with its vertex count, in the renderer's
    // statistics.
    Renderer* renderer = director_->getRenderer();
    renderer->addDrawnBatches(1);
    renderer->addDrawnVertices(static_cast<std::uint64_t>(array.count));
}

} // namespace engine
