#pragma once
// QuadCommand: textured quads that the renderer copies into its batch, merging runs of commands
// with one material into one draw call. Sprites and atlas nodes draw with it.

#include "engine/foundation/VertexTypes.h"
#include "engine/rendering/MaterialCommand.h"

#include <sys/types.h>

namespace engine {

/// The quads are the node's, not copied until the renderer batches them; they must stay valid
/// until the next `Renderer::render` returns. Their positions are in the node's space: the
/// renderer applies the model-view when it copies them. At most 16384 quads per command.
class QuadCommand : public MaterialCommand {
public:
    QuadCommand();

    /// Stores the quads and the model-view; the material id is recomputed only when the texture,
    /// program state or blend pair changed.
    void init(float globalZOrder, GLuint textureId, GLProgramState* state, const BlendFunc& blend,
              V3F_C4B_T2F_Quad* quads, ssize_t quadCount, const Mat4& modelView, std::uint32_t flags);

    V3F_C4B_T2F_Quad* getQuads() const { return quads_; }
    ssize_t getQuadCount() const { return quadCount_; }

private:
    V3F_C4B_T2F_Quad* quads_ = nullptr;  // not owned
    ssize_t quadCount_ = 0;
};

} // namespace engine
