/*
 * Holds a batched command's texture, program state and blend pair, reduces them to a material id
 * that lets neighbouring draws merge, and binds them when the renderer draws.
 */
#include "engine/rendering/MaterialCommand.h"

#include "engine/rendering/GLProgram.h"
#include "engine/rendering/GLProgramState.h"
#include "engine/rendering/GLStateCache.h"

#include <xxhash.h>

#include <cassert>

namespace engine {

namespace {
constexpr XXH32_hash_t kMaterialHashSeed = 0;
} // namespace

void MaterialCommand::initMaterial(float globalZOrder, GLuint textureId, GLProgramState* state,
                                   const BlendFunc& blend, const Mat4& modelView, std::uint32_t flags) {
    RenderCommand::init(globalZOrder, modelView, flags);
    modelView_ = modelView;
    // The model-view is stored before this test, so an unchanged material still picks up the new
    // transform and keeps its old id.
    if (textureId == textureId_ && state == programState_ && blend == blend_) {
        return;
    }
    textureId_ = textureId;
    programState_ = state;
    blend_ = blend;
    generateMaterialID();
}

void MaterialCommand::generateMaterialID() {
    if (programState_ != nullptr && programState_->getUniformCount() > 0) {
        materialId_ = 0;
        return;
    }
    const GLProgram* program = programState_ != nullptr ? programState_->getGLProgram() : nullptr;
    // Host byte order on purpose: the id only has to be equal for equal materials in this process.
    const std::uint32_t key[4] = {program != nullptr ? program->getProgram() : 0u, textureId_, blend_.src,
                                  blend_.dst};
    materialId_ = XXH32(key, sizeof key, kMaterialHashSeed);
}

void MaterialCommand::useMaterial() const {
    GL::bindTexture2D(textureId_);
    GL::blendFunc(blend_.src, blend_.dst);
    assert(programState_ != nullptr && "a batched command needs a program state");
    // When asserts are compiled out, a null state only skips the apply; the texture and blend pair
    // are already set.
    if (programState_ != nullptr) {
        programState_->apply(modelView_);
    }
}

} // namespace engine
