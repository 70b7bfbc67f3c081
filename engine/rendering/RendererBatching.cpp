// The renderer's batches: copying quad and triangle commands into the batch arrays, and drawing
// runs of one material with one glDrawElements each.

#include "engine/foundation/Configuration.h"
#include "engine/rendering/GLCheck.h"
#include "engine/rendering/GLProgram.h"
#include "engine/rendering/GLStateCache.h"
#include "engine/rendering/QuadCommand.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/TrianglesCommand.h"
#include "engine/rendering/VertexBuffers.h"

#include <cstdint>
#include <cstring>

namespace engine {

namespace {

// Two triangles per quad share two of its four corners, so a quad takes 4 vertices but 6 indices.
constexpr int kVerticesPerQuad = 4;
constexpr int kIndicesPerQuad = 6;
// Both GL buffers of a set are allocated once at full capacity during setup; later uploads write
// only the part a batch uses.
constexpr GLsizeiptr kVertexBufferBytes = Renderer::kVertexCapacity * sizeof(V3F_C4B_T2F);
constexpr GLsizeiptr kIndexBufferBytes = Renderer::kIndexCapacity * sizeof(GLushort);
// One bit per attribute location, the form GL::enableVertexAttribs takes on the path without a
// VAO.
constexpr std::uint32_t kPositionColorTexCoordAttribs =
    (1u << GLProgram::ATTRIB_POSITION) | (1u << GLProgram::ATTRIB_COLOR) | (1u << GLProgram::ATTRIB_TEX_COORD);

// This is asked again on every call, so setup and drawing must get the same answer: the VAO path
// binds set.vao, which only setupVBOAndVAO creates.
bool useVAO() {
    return Configuration::getInstance()->supportsShareableVAO();
}

// For example, a command of 3 quads covers 18 indices. These overloads let the templated
// drawBatches count any command's indices the same way.
int indexCountOf(const QuadCommand* command) {
    return static_cast<int>(command->getQuadCount()) * kIndicesPerQuad;
}
int indexCountOf(const TrianglesCommand* command) {
    return command->getIndexCount();
}

// Copies vertices, moving each position by the model-view (w dropped); colours and texture
// coordinates stay as they are.
void copyTransformed(const V3F_C4B_T2F* source, int count, const Mat4& modelView, V3F_C4B_T2F* destination) {
    // The whole vertex is copied first so that colour and texture coordinates come across
    // unchanged. Only the position is then overwritten in place, with w = 1 so the model-view's
    // translation applies.
    std::memcpy(destination, source, static_cast<std::size_t>(count) * sizeof(V3F_C4B_T2F));
    for (int i = 0; i < count; ++i) {
        Vec3& position = destination[i].vertices;
        modelView.transformVector(position.x, position.y, position.z, 1.0f, &position);
    }
}

} // namespace

// Flushing.

void Renderer::flush() {
    // Quads are drawn before triangles. Resetting lastMaterialId_ after each pass makes the next
    // pass's first command call useMaterial even when it has the id last used.
    if (batchedQuadCount_ > 0) {
        drawBatchedQuads();
        lastMaterialId_ = 0;
    }
    if (filledIndexCount_ > 0) {
        drawBatchedTriangles();
        lastMaterialId_ = 0;
    }
}

// Filling.

void Renderer::fillQuads(const QuadCommand* command) {
    // For example, with 5 quads already batched, a 2-quad command copies 8 vertices into slots
    // 20..27 and the count becomes 7. The copy starts at the first quad's tl and reads its
    // vertices as one run. Nothing here checks kVertexCapacity, so room must be ensured before the
    // call.
    const int vertexCount = static_cast<int>(command->getQuadCount()) * kVerticesPerQuad;
    copyTransformed(&command->getQuads()->tl, vertexCount, command->getModelView(),
                    quadVertices_ + batchedQuadCount_ * kVerticesPerQuad);
    batchedQuadCount_ += static_cast<int>(command->getQuadCount());
}

void Renderer::fillVerticesAndIndices(const TrianglesCommand* command) {
    copyTransformed(command->getVertices(), command->getVertexCount(), command->getModelView(),
                    triangleVertices_ + filledVertexCount_);
    const unsigned short* indices = command->getIndices();
    GLushort* destination = triangleIndices_ + filledIndexCount_;
    for (int i = 0; i < command->getIndexCount(); ++i) {
        // Each index is moved past the vertices already filled: with 10 vertices batched, the
        // command's index 2 becomes 12. This must happen before filledVertexCount_ grows. The sum
        // must stay below 65536 to survive the cast.
        destination[i] = static_cast<GLushort>(indices[i] + filledVertexCount_);
    }
    filledVertexCount_ += command->getVertexCount();
    filledIndexCount_ += command->getIndexCount();
}

// Drawing.

void Renderer::drawBatchedQuads() {
    if (batchedQuadCount_ <= 0 || batchedQuadCommands_.empty()) {
        return;
    }
    // Only the vertices actually batched are uploaded.
    bindVertexUpload(quadBuffers_, quadVertices_, batchedQuadCount_ * kVerticesPerQuad);
    // The quad index pattern never changes after initGLView.
    EN_GL_CHECK(gl::glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadBuffers_.buffers[1]));
    // Quad k's indices sit at 6k..6k+5 and point at vertices 4k..4k+3. Because commands fill quads
    // in order, each run's index offset matches its vertices.
    drawBatches(batchedQuadCommands_);
    unbindAfterDraw();
    // Resetting here lets the next batch start filling at slot 0.
    batchedQuadCommands_.clear();
    batchedQuadCount_ = 0;
}

void Renderer::drawBatchedTriangles() {
    if (filledVertexCount_ <= 0 || filledIndexCount_ <= 0 || batchedTriangleCommands_.empty()) {
        return;
    }
    bindVertexUpload(triangleBuffers_, triangleVertices_, filledVertexCount_);
    EN_GL_CHECK(gl::glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, triangleBuffers_.buffers[1]));
    // Unlike the fixed quad pattern, triangle indices change with every batch, so the used part is
    // uploaded on each draw.
    EN_GL_CHECK(gl::glBufferData(GL_ELEMENT_ARRAY_BUFFER, filledIndexCount_ * sizeof(GLushort), triangleIndices_,
                                 GL_STATIC_DRAW));
    drawBatches(batchedTriangleCommands_);
    unbindAfterDraw();
    batchedTriangleCommands_.clear();
    filledVertexCount_ = 0;
    filledIndexCount_ = 0;
}

// The one place a batch breaks: a command of material id 0, or of another material than the
// run before it. Each run is one glDrawElements, drawn with its first command's material.
template <class Command>
void Renderer::drawBatches(std::vector<Command*>& commands) {
    // start counts indices already drawn from the bound element buffer. It becomes a byte offset
    // in the pointer argument of glDrawElements.
    int start = 0;
    int count = 0;
    // For example, with lastMaterialId_ 0 and commands of ids 7, 7, 9, 0, 0 covering 6, 6, 12, 3
    // and 3 indices: there are four draws of 12, 12, 3 and 3 indices at starts 0, 12, 24 and 27.
    // Id 0 never joins a run.
    std::uint32_t previousId = lastMaterialId_;
    const auto drawRun = [&]() {
        EN_GL_CHECK(gl::glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_SHORT,
                                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(start) *
                                                                     sizeof(GLushort))));
        addDrawnBatches(1);
        // This adds the run's index count.
        addDrawnVertices(static_cast<std::uint64_t>(count));
        start += count;
        count = 0;
    };
    for (const Command* command : commands) {
        const std::uint32_t materialId = command->getMaterialID();
        if (materialId == 0 || materialId != previousId) {
            if (count > 0) {
                drawRun();
            }
            // Only a run's first command sets the material; the run's later commands share its id.
            command->useMaterial();
            lastMaterialId_ = materialId;
        }
        count += indexCountOf(command);
        previousId = materialId;
    }
    if (count > 0) {
        drawRun();
    }
}

void Renderer::bindVertexUpload(const BufferSet& set, const V3F_C4B_T2F* vertices, int vertexCount) {
    // For example, 8 vertices give 8 * sizeof(V3F_C4B_T2F) bytes.
    const GLsizeiptr bytes = static_cast<GLsizeiptr>(vertexCount) * sizeof(V3F_C4B_T2F);
    if (useVAO()) {
        // The VAO already holds the attribute pointers and the element-buffer binding, so only the
        // vertex data is uploaded.
        GL::bindVAO(set.vao);
        EN_GL_CHECK(gl::glBindBuffer(GL_ARRAY_BUFFER, set.buffers[0]));
        uploadVertexBufferMapped(vertices, bytes, bytes);
        // Unbinding the array buffer here leaves the VAO's recorded attribute pointers in place.
        EN_GL_CHECK(gl::glBindBuffer(GL_ARRAY_BUFFER, 0));
    } else {
        // Without a VAO, nothing remembers the layout between draws. The data, enabled attributes
        // and pointers are set again each time.
        EN_GL_CHECK(gl::glBindBuffer(GL_ARRAY_BUFFER, set.buffers[0]));
        EN_GL_CHECK(gl::glBufferData(GL_ARRAY_BUFFER, bytes, vertices, GL_DYNAMIC_DRAW));
        GL::enableVertexAttribs(kPositionColorTexCoordAttribs);
        setVertexAttribPointersV3F_C4B_T2F();
    }
}

void Renderer::unbindAfterDraw() {
    if (useVAO()) {
        // Unbinding the VAO is enough, because the buffer bindings the draw used live inside it.
        GL::bindVAO(0);
    } else {
        EN_GL_CHECK(gl::glBindBuffer(GL_ARRAY_BUFFER, 0));
        EN_GL_CHECK(gl::glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0));
    }
}

// Buffer set-up.

void Renderer::initGLView() {
    for (int quad = 0; quad < kQuadCapacity; ++quad) {
        GLushort* indices = quadIndices_ + quad * kIndicesPerQuad;
        // For example, quad 2 gets first = 8 and indices 8, 9, 10, 11, 10, 9. kQuadCapacity * 4
        // has to fit in GLushort.
        const GLushort first = static_cast<GLushort>(quad * kVerticesPerQuad);
        // Triangles (top-left, bottom-left, top-right) and (bottom-right, top-right, bottom-left).
        indices[0] = first;
        indices[1] = static_cast<GLushort>(first + 1);
        indices[2] = static_cast<GLushort>(first + 2);
        indices[3] = static_cast<GLushort>(first + 3);
        indices[4] = static_cast<GLushort>(first + 2);
        indices[5] = static_cast<GLushort>(first + 1);
    }
    // This must follow the loop, because the setup uploads quadIndices_ as the quads' fixed
    // element data.
    setupBuffer();
    glViewAssigned_ = true;
}

void Renderer::setupBuffer() {
    if (useVAO()) {
        setupVBOAndVAO(triangleBuffers_, triangleVertices_, triangleIndices_);
        setupVBOAndVAO(quadBuffers_, quadVertices_, quadIndices_);
    } else {
        // In each set, buffers[0] holds vertices and buffers[1] holds indices.
        EN_GL_CHECK(gl::glGenBuffers(2, triangleBuffers_.buffers));
        EN_GL_CHECK(gl::glGenBuffers(2, quadBuffers_.buffers));
        setupVBO();
    }
}

void Renderer::setupVBOAndVAO(BufferSet& set, const V3F_C4B_T2F* vertices, const GLushort* indices) {
    // The VAO is bound first so the attribute enables, pointers and element-buffer binding that
    // follow are recorded in it.
    EN_GL_CHECK(gl::glGenVertexArraysOES(1, &set.vao));
    GL::bindVAO(set.vao);
    EN_GL_CHECK(gl::glGenBuffers(2, set.buffers));
    EN_GL_CHECK(gl::glBindBuffer(GL_ARRAY_BUFFER, set.buffers[0]));
    EN_GL_CHECK(gl::glBufferData(GL_ARRAY_BUFFER, kVertexBufferBytes, vertices, GL_DYNAMIC_DRAW));
    for (GLuint location : {GLProgram::ATTRIB_POSITION, GLProgram::ATTRIB_COLOR, GLProgram::ATTRIB_TEX_COORD}) {
        EN_GL_CHECK(gl::glEnableVertexAttribArray(location));
    }
    setVertexAttribPointersV3F_C4B_T2F();
    EN_GL_CHECK(gl::glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, set.buffers[1]));
    EN_GL_CHECK(gl::glBufferData(GL_ELEMENT_ARRAY_BUFFER, kIndexBufferBytes, indices, GL_STATIC_DRAW));
    // The VAO is unbound before the element buffer; unbinding the buffer while the VAO is bound
    // would clear the VAO's own index binding.
    GL::bindVAO(0);
    EN_GL_CHECK(gl::glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0));
    EN_GL_CHECK(gl::glBindBuffer(GL_ARRAY_BUFFER, 0));
}

void Renderer::setupVBO() {
    // Binding VAO 0 first keeps the element-buffer bindings below from landing in a VAO left bound
    // elsewhere.
    GL::bindVAO(0);
    const auto fill = [](const BufferSet& set, const V3F_C4B_T2F* vertices, const GLushort* indices) {
        EN_GL_CHECK(gl::glBindBuffer(GL_ARRAY_BUFFER, set.buffers[0]));
        EN_GL_CHECK(gl::glBufferData(GL_ARRAY_BUFFER, kVertexBufferBytes, vertices, GL_DYNAMIC_DRAW));
        EN_GL_CHECK(gl::glBindBuffer(GL_ARRAY_BUFFER, 0));
        EN_GL_CHECK(gl::glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, set.buffers[1]));
        EN_GL_CHECK(gl::glBufferData(GL_ELEMENT_ARRAY_BUFFER, kIndexBufferBytes, indices, GL_STATIC_DRAW));
        EN_GL_CHECK(gl::glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0));
    };
    fill(triangleBuffers_, triangleVertices_, triangleIndices_);
    fill(quadBuffers_, quadVertices_, quadIndices_);
}

} // namespace engine
