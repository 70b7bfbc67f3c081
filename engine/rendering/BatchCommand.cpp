/*
 * Records one texture atlas draw for the renderer's queue. init copies the program, blend pair,
 * atlas and model-view and looks up the atlas texture's GL name once; execute replays them when
 * the renderer reaches the command.
 */
#include "engine/rendering/BatchCommand.h"

#include "engine/rendering/GLProgram.h"
#include "engine/rendering/GLStateCache.h"
#include "engine/rendering/Texture2D.h"
#include "engine/rendering/TextureAtlas.h"

#include <cassert>

namespace engine {

BatchCommand::BatchCommand() {
    type_ = Type::BATCH_COMMAND;
}

void BatchCommand::init(float globalZOrder, GLProgram* program, const BlendFunc& blend, TextureAtlas* atlas,
                        const Mat4& modelView, std::uint32_t flags) {
    assert(atlas != nullptr && program != nullptr && "a batch command needs an atlas and a program");
    RenderCommand::init(globalZOrder, modelView, flags);
    // In builds without the assert, these checks still keep a null atlas or texture from being
    // dereferenced; the id is then 0.
    const Texture2D* texture = atlas != nullptr ? atlas->getTexture() : nullptr;
    textureId_ = texture != nullptr ? texture->getName() : 0;
    program_ = program;
    blend_ = blend;
    textureAtlas_ = atlas;
    modelView_ = modelView;
}

void BatchCommand::execute() {
    // Skipped when init never ran or was given a null pointer.
    if (program_ == nullptr || textureAtlas_ == nullptr) {
        return;
    }
    program_->use();
    program_->setUniformsForBuiltins(modelView_);
    GL::bindTexture2D(textureId_);
    GL::blendFunc(blend_.src, blend_.dst);
    textureAtlas_->drawQuads();
}

} // namespace engine
