#pragma once
// RenderCommand: what a node hands the renderer during the scene walk, saying where in the
// drawing order it belongs; each kind says how it draws.

#include "engine/foundation/Mat4.h"

#include <cstdint>

namespace engine {

/// Owned by its node and reused frame after frame: the node initialises it in its draw and adds
/// it to the renderer, and must leave it (and the data it points to) alone until the renderer's
/// next `render` has returned. The renderer switches on the type; nothing but the destructor
/// is virtual.
class RenderCommand {
public:
    enum class Type : std::uint32_t {
        UNKNOWN_COMMAND = 0,
        QUAD_COMMAND = 1,
        CUSTOM_COMMAND = 2,
        BATCH_COMMAND = 3,
        GROUP_COMMAND = 4,
        MESH_COMMAND = 5,
        PRIMITIVE_COMMAND = 6,
        TRIANGLES_COMMAND = 7,
    };

    /// The draw flag that makes a command 3D (depth-sorted by the visiting camera).
    static constexpr std::uint32_t kRenderAs3D = 8;

    RenderCommand() = default;
    virtual ~RenderCommand() = default;

    /// Stores the global Z order. With `kRenderAs3D` in `flags` the command becomes 3D and, while
    /// a camera is being visited, takes its depth in that camera's view (without one the depth
    /// keeps its last value); otherwise it is 2D with depth 0.
    void init(float globalZOrder, const Mat4& transform, std::uint32_t flags);

    Type getType() const { return type_; }
    /// Queue group and sort key: below 0 drawn first, above 0 last.
    float getGlobalOrder() const { return globalOrder_; }
    /// Chooses, for a 3D command at global Z order 0, the depth-sorted transparent group.
    bool isTransparent() const { return transparent_; }
    void setTransparent(bool transparent) { transparent_ = transparent; }
    /// A command that skips batching is drawn alone, the batch flushed before and after it.
    bool isSkipBatching() const { return skipBatching_; }
    void setSkipBatching(bool skip) { skipBatching_ = skip; }
    bool is3D() const { return is3D_; }
    /// Distance in front of the visiting camera, for 3D commands; farther is greater.
    float getDepth() const { return depth_; }

protected:
    Type type_ = Type::UNKNOWN_COMMAND;
    float globalOrder_ = 0.0f;
    bool transparent_ = true;
    bool skipBatching_ = false;
    bool is3D_ = false;
    float depth_ = 0.0f;
};

} // namespace engine
