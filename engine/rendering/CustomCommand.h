#pragma once
// CustomCommand: a function the renderer calls at the command's place in the drawing order, for
// nodes that issue their own GL calls (layers, labels, draw nodes, widgets).

#include "engine/rendering/RenderCommand.h"

#include <functional>

namespace engine {

/// The renderer flushes its batches before calling the function, so the function may change any
/// GL state, through the GL state cache. A function that draws adds its draw calls and vertices
/// to the renderer's counters itself (`Renderer::addDrawnBatches`, `addDrawnVertices`).
class CustomCommand : public RenderCommand {
public:
    CustomCommand();

    /// Global Z order, 3D flag and depth, as for every command.
    void init(float globalZOrder, const Mat4& transform, std::uint32_t flags);
    /// The global Z order alone; the 3D flag and depth stay as they were.
    void init(float globalZOrder);

    /// Calls the function; an empty one is skipped.
    void execute();

    /// Usually a member function of the node, bound with the transform and flags of its draw.
    std::function<void()> func;
};

} // namespace engine
