#pragma once
// Renderer: clears the frame and draws the render commands the scene walk queued, counting draw
// calls and vertices for the statistics overlay.

#include <cstdint>

namespace engine {

/// The one renderer, owned by the director. Nothing is drawn before `initGLView`, which the
/// director calls once it has a GL view with a current context.
class Renderer {
public:
    Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Readies drawing once a GL context is current.
    void initGLView();
    bool isGLViewAssigned() const { return glViewAssigned_; }

    /// Clears the colour and depth buffers, leaving depth writes off.
    void clear();
    /// Draws and empties the queued commands.
    void render();
    /// Depth testing for 2D drawing.
    void setDepthTest(bool enabled);
    bool isDepthTestFor2D() const { return depthTestFor2D_; }

    // Draw-call and vertex counts of the current frame; commands that draw by themselves add theirs.
    std::uint64_t getDrawnBatches() const { return drawnBatches_; }
    std::uint64_t getDrawnVertices() const { return drawnVertices_; }
    void addDrawnBatches(std::uint64_t batches) { drawnBatches_ += batches; }
    void addDrawnVertices(std::uint64_t vertices) { drawnVertices_ += vertices; }
    void clearDrawStats() {
        drawnBatches_ = 0;
        drawnVertices_ = 0;
    }

private:
    bool glViewAssigned_ = false;
    std::uint64_t drawnBatches_ = 0;
    std::uint64_t drawnVertices_ = 0;
    bool depthTestFor2D_ = false;
};

} // namespace engine
