#pragma once
// DrawNode: a node that keeps coloured geometry (filled polygons with outlines, GL points, GL
// lines) in growable vertex arrays and draws each non-empty array with one draw call.

#include "engine/foundation/BlendFunc.h"
#include "engine/foundation/Color.h"
#include "engine/foundation/Mat4.h"
#include "engine/foundation/Vec2.h"
#include "engine/foundation/VertexTypes.h"
#include "engine/rendering/CustomCommand.h"
#include "engine/scene/Node.h"

#include <GLES2/gl2.h>

#include <cstdint>

namespace engine {

class GLProgram;
class Renderer;

/// Geometry stays until `clear` and is drawn every frame the node is visited; an array is
/// uploaded whole (its full capacity) to its GL buffer only after it changed. Arrays only grow.
///
/// Texture coordinates are not texture lookups: the triangle and line program keeps a fragment
/// only where the interpolated coordinate lies within the unit circle (outlines run from -normal
/// to +normal across their width), and the point program takes a point's size in pixels from u.
/// Colours are straight alpha; the programs premultiply them.
///
/// Only `drawPolygon` produces geometry; subclasses may append to the point and line arrays
/// (grow them first, set the dirty flag). Creating and destroying the node needs the GL context.
/// Main thread only.
class DrawNode : public Node {
public:
    /// One vertex array with its GL buffer, its vertex array object (0 without shareable VAOs)
    /// and the command that draws it.
    struct VertexArray {
        GLuint vao = 0;
        GLuint buffer = 0;
        /// Vertices allocated, and in use.
        int capacity = 0;
        int count = 0;
        V2F_C4B_T2F* vertices = nullptr;  // owned (malloc)
        /// Changed since the last upload.
        bool dirty = false;
        CustomCommand command;
    };

    /// Null (the node deleted) when allocation fails; else autoreleased.
    static DrawNode* create();

    ~DrawNode() override;

    /// Room for 512 triangle, 64 point and 256 line vertices, and their GL buffers. Always true.
    bool init() override;

    // Geometry.

    /// Fills the convex polygon of `count` vertices (a fan from the first vertex) with `fill`
    /// and, when the border colour's alpha and the width are above 0, outlines it with a strip
    /// of `borderWidth` points on each side of every edge. Fewer than 3 vertices, or an array
    /// that cannot grow, add nothing (with a log line).
    void drawPolygon(const Vec2* vertices, int count, const Color4F& fill, float borderWidth,
                     const Color4F& borderColor);
    /// Empties the three arrays; they keep their capacity.
    void clear();

    // Capacity. Each makes room for `count` more vertices beyond those in use, growing the
    // array by at least its current capacity. False, with a log line, when it cannot grow; the
    // array then stays as it was.

    bool ensureCapacity(int count);
    bool ensureCapacityGLPoint(int count);
    bool ensureCapacityGLLine(int count);

    const VertexArray& getTriangles() const { return triangles_; }
    const VertexArray& getPoints() const { return points_; }
    const VertexArray& getLines() const { return lines_; }

    // Drawing.

    /// Queues one command per non-empty array: triangles, then points, then lines.
    void draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) override;
    using Node::draw;

protected:
    DrawNode() = default;

    // The commands' bodies.
    void onDraw(const Mat4& transform);
    void onDrawGLPoint(const Mat4& transform);
    void onDrawGLLine(const Mat4& transform);

    VertexArray triangles_;
    VertexArray points_;
    VertexArray lines_;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;

private:
    using DrawBody = void (DrawNode::*)(const Mat4&);

    /// Makes room for `more` vertices; `name` names the array in the log line.
    static bool grow(VertexArray& array, long long more, const char* name);
    /// Creates the array's buffer (and vertex array object when `withVAO`) holding its data.
    static void setUpBuffer(VertexArray& array, bool withVAO);
    void queue(Renderer* renderer, VertexArray& array, const Mat4& transform, std::uint32_t flags, DrawBody body);
    /// Uploads the array when dirty and draws it with `program`.
    void drawArray(VertexArray& array, GLProgram* program, GLenum mode, const Mat4& transform);
};

} // namespace engine
