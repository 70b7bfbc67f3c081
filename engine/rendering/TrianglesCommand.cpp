/*
 * Each init first hands the material to the base class, then stores the triangle description.
 */
#include "engine/rendering/TrianglesCommand.h"

namespace engine {

TrianglesCommand::TrianglesCommand() {
    type_ = Type::TRIANGLES_COMMAND;
}

void TrianglesCommand::init(float globalZOrder, GLuint textureId, GLProgramState* state, const BlendFunc& blend,
                            const Triangles& triangles, const Mat4& modelView, std::uint32_t flags) {
    initMaterial(globalZOrder, textureId, state, blend, modelView, flags);
    // Copies only the pointers and counts; the vertex and index arrays stay the node's.
    triangles_ = triangles;
}

} // namespace engine
