/*
 * Tags the command as a quad command so the renderer batches it. init sets the material first,
 * then records the borrowed quads and their count.
 */
#include "engine/rendering/QuadCommand.h"

namespace engine {

QuadCommand::QuadCommand() {
    type_ = Type::QUAD_COMMAND;
}

void QuadCommand::init(float globalZOrder, GLuint textureId, GLProgramState* state, const BlendFunc& blend,
                       V3F_C4B_T2F_Quad* quads, ssize_t quadCount, const Mat4& modelView, std::uint32_t flags) {
    initMaterial(globalZOrder, textureId, state, blend, modelView, flags);
    quads_ = quads;
    quadCount_ = quadCount;
}

} // namespace engine
