#pragma once
// RenderQueue: the commands queued for one render queue, filed into five groups by global Z
// order and 3D-ness, plus the depth and cull state saved around drawing it.

#include "engine/rendering/GLCalls.h"

#include <cstddef>
#include <vector>

namespace engine {

class RenderCommand;

/// Holds pointers only; the commands belong to their nodes. Each group keeps insertion order
/// until `sort`.
class RenderQueue {
public:
    enum QUEUE_GROUP {
        GLOBALZ_NEG = 0,     // global Z order below 0
        OPAQUE_3D = 1,       // 3D commands at global Z order 0, not transparent
        TRANSPARENT_3D = 2,  // 3D commands at global Z order 0, transparent
        GLOBALZ_ZERO = 3,    // 2D commands at global Z order 0
        GLOBALZ_POS = 4,     // global Z order above 0
        QUEUE_COUNT = 5,
    };

    /// Appends the command to its group: by the sign of its global Z order, and at 0 (or NaN) by
    /// whether it is 3D and transparent.
    void push_back(RenderCommand* command);
    /// Commands in all groups.
    std::size_t size() const;
    /// Orders the Z < 0 and Z > 0 groups by global Z order (smaller first) and the transparent
    /// 3D group by depth (farther first); the others keep the walk's order. Not stable.
    void sort();
    /// Empties every group.
    void clear();

    /// The group's list, which may grow while it is drawn: index it, re-reading its size.
    const std::vector<RenderCommand*>& getSubQueue(QUEUE_GROUP group) const { return commands_[group]; }

    /// Remembers whether face culling and depth testing are on, and the depth write mask.
    void saveRenderState();
    /// Puts back what `saveRenderState` remembered: culling, depth test, then depth writes.
    void restoreRenderState() const;

private:
    std::vector<RenderCommand*> commands_[QUEUE_COUNT];
    bool cullFaceEnabled_ = false;
    bool depthTestEnabled_ = false;
    GLboolean depthWriteMask_ = GL_TRUE;
};

} // namespace engine
