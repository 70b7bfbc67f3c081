#pragma once
// Renderer: turns the render commands that nodes queue during the scene walk into GL draw calls,
// merging consecutive quads (and triangles) of one material into one indexed draw, and counts
// the draw calls and vertices of a frame for the statistics overlay.

#include "engine/foundation/Geometry.h"
#include "engine/foundation/Mat4.h"
#include "engine/foundation/VertexTypes.h"
#include "engine/rendering/GLCalls.h"
#include "engine/rendering/RenderQueue.h"

#include <cstdint>
#include <vector>

namespace engine {

class GroupCommandManager;
class QuadCommand;
class RenderCommand;
class TrianglesCommand;

/// The one renderer, owned by the director. Nothing is drawn before `initGLView`, which the
/// director calls once it has a GL view with a current context. The renderer owns neither the
/// commands nor their vertex data; both must stay valid until the `render` that draws them has
/// returned. The batch arrays are part of the object (several megabytes), so batching allocates
/// nothing per frame: create it on the heap. Main thread only.
class Renderer {
public:
    /// Vertices a batch holds; also the most a triangles command may have.
    static constexpr int kVertexCapacity = 65536;
    /// Indices a batch holds (six per four vertices); also the most a triangles command may have.
    static constexpr int kIndexCapacity = kVertexCapacity * 6 / 4;
    /// Quads a batch holds; also the most a quad command may have.
    static constexpr int kQuadCapacity = kVertexCapacity / 4;

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Set-up.

    /// Creates the GL buffers (and VAOs when the configuration reports shareable ones) and
    /// writes the quad index pattern. Call once, with the context current.
    void initGLView();
    bool isGLViewAssigned() const { return glViewAssigned_; }

    // Queuing, during the scene walk.

    /// Files the command in the render queue on top of the group stack (queue 0 outside groups).
    void addCommand(RenderCommand* command);
    /// Makes later `addCommand` calls go to that render queue, until the matching `popGroup`.
    void pushGroup(int renderQueueId);
    void popGroup();
    /// Appends an empty render queue and returns its id; the group command manager calls it.
    int createRenderQueue();
    GroupCommandManager* getGroupCommandManager() const { return groupCommandManager_; }

    // Drawing.

    /// Sorts every queue, draws queue 0 (group commands draw their queues in their place), then
    /// empties all queues. Without a GL view the queued commands are dropped undrawn.
    void render();
    /// Clears the colour and depth buffers, leaving depth writes off.
    void clear();
    /// Depth testing for the Z < 0 and Z = 0 groups; off by default.
    void setDepthTest(bool enabled);
    bool isDepthTestFor2D() const { return depthTestFor2D_; }
    /// Whether a node's box (its content size, placed by `transform`) can be on screen; always
    /// true while a camera other than the running scene's default camera is being walked.
    bool checkVisibility(const Mat4& transform, const Size& size);

    // Statistics: draw calls and vertices (indices for indexed draws) since `clearDrawStats`;
    // commands that draw by themselves add theirs.
    std::uint64_t getDrawnBatches() const { return drawnBatches_; }
    std::uint64_t getDrawnVertices() const { return drawnVertices_; }
    void addDrawnBatches(std::uint64_t batches) { drawnBatches_ += batches; }
    void addDrawnVertices(std::uint64_t vertices) { drawnVertices_ += vertices; }
    void clearDrawStats() {
        drawnBatches_ = 0;
        drawnVertices_ = 0;
    }

private:
    // Index 0 vertex buffer, 1 index buffer.
    struct BufferSet {
        GLuint vao = 0;
        GLuint buffers[2] = {0, 0};
    };

    void visitRenderQueue(int queueId);
    bool hasCommands(int queueId, RenderQueue::QUEUE_GROUP group) const;
    void visitCommands(int queueId, RenderQueue::QUEUE_GROUP group);
    void processRenderCommand(RenderCommand* command);
    void processQuadCommand(QuadCommand* command);
    void processTrianglesCommand(TrianglesCommand* command);
    void setDepthStateFor2D();
    void clean();

    // Batching (RendererBatching.cpp).
    /// Draws whatever quads or triangles are batched.
    void flush();
    void drawBatchedQuads();
    void drawBatchedTriangles();
    template <class Command>
    void drawBatches(std::vector<Command*>& commands);
    void bindVertexUpload(const BufferSet& set, const V3F_C4B_T2F* vertices, int vertexCount);
    void unbindAfterDraw();
    void fillQuads(const QuadCommand* command);
    void fillVerticesAndIndices(const TrianglesCommand* command);
    void setupBuffer();
    void setupVBOAndVAO(BufferSet& set, const V3F_C4B_T2F* vertices, const GLushort* indices);
    void setupVBO();

    std::vector<int> groupStack_;
    std::vector<RenderQueue> renderQueues_;

    std::uint32_t lastMaterialId_ = 0;
    std::vector<TrianglesCommand*> batchedTriangleCommands_;
    std::vector<QuadCommand*> batchedQuadCommands_;

    V3F_C4B_T2F triangleVertices_[kVertexCapacity] = {};
    GLushort triangleIndices_[kIndexCapacity] = {};
    BufferSet triangleBuffers_;
    int filledVertexCount_ = 0;
    int filledIndexCount_ = 0;

    V3F_C4B_T2F quadVertices_[kVertexCapacity] = {};
    GLushort quadIndices_[kIndexCapacity] = {};
    BufferSet quadBuffers_;
    int batchedQuadCount_ = 0;

    bool glViewAssigned_ = false;
    std::uint64_t drawnBatches_ = 0;
    std::uint64_t drawnVertices_ = 0;
    bool depthTestFor2D_ = false;
    bool oversizeWarned_ = false;
    GroupCommandManager* groupCommandManager_ = nullptr;  // owned: one reference
};

} // namespace engine
