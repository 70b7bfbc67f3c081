#pragma once
// GroupCommand: a render queue of its own, drawn at the group command's place in its parent
// queue; a node that clips its children (stencil) queues them inside one.

#include "engine/rendering/RenderCommand.h"

namespace engine {

/// Holds one render-queue id of the director's renderer from construction to destruction. Its
/// user adds the group command, then `Renderer::pushGroup (getRenderQueueID())`, queues the
/// children, then `Renderer::popGroup`. The director's renderer must outlive the command.
class GroupCommand : public RenderCommand {
public:
    GroupCommand();
    ~GroupCommand() override;
    GroupCommand(const GroupCommand&) = delete;
    GroupCommand& operator=(const GroupCommand&) = delete;

    /// Stores the global Z order and takes an id afresh (the same one, as ids are reused last in,
    /// first out).
    void init(float globalZOrder);

    int getRenderQueueID() const { return renderQueueId_; }

private:
    int renderQueueId_ = 0;
};

} // namespace engine
