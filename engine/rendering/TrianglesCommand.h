#pragma once
// TrianglesCommand: indexed triangles that the renderer copies into its triangle batch, merging
// runs of commands with one material into one draw call.

#include "engine/foundation/VertexTypes.h"
#include "engine/rendering/MaterialCommand.h"

namespace engine {

/// Like the quad command, but with vertices and indices of any shape. The data are the node's
/// and must stay valid until the next `Renderer::render` returns. Indices count from the first
/// of the command's own vertices; at most 65536 vertices and 98304 indices per command.
class TrianglesCommand : public MaterialCommand {
public:
    struct Triangles {
        V3F_C4B_T2F* verts = nullptr;      // not owned
        unsigned short* indices = nullptr;  // not owned
        int vertCount = 0;
        int indexCount = 0;
    };

    TrianglesCommand();

    /// Stores the triangles and the model-view; the material id is recomputed only when the
    /// texture, program state or blend pair changed.
    void init(float globalZOrder, GLuint textureId, GLProgramState* state, const BlendFunc& blend,
              const Triangles& triangles, const Mat4& modelView, std::uint32_t flags);

    const V3F_C4B_T2F* getVertices() const { return triangles_.verts; }
    const unsigned short* getIndices() const { return triangles_.indices; }
    int getVertexCount() const { return triangles_.vertCount; }
    int getIndexCount() const { return triangles_.indexCount; }

private:
    Triangles triangles_;
};

} // namespace engine
