#pragma once
// BatchCommand: a whole texture atlas drawn in one call at the command's place in the drawing
// order; the sprite batch node draws with it.

#include "engine/foundation/BlendFunc.h"
#include "engine/rendering/GLCalls.h"
#include "engine/rendering/RenderCommand.h"

namespace engine {

class GLProgram;
class TextureAtlas;

/// Neither the program nor the atlas is retained: the node that owns the command keeps both
/// alive until the next `Renderer::render` returns.
class BatchCommand : public RenderCommand {
public:
    BatchCommand();

    /// Stores everything and takes the texture id from the atlas's texture (0 without one).
    void init(float globalZOrder, GLProgram* program, const BlendFunc& blend, TextureAtlas* atlas,
              const Mat4& modelView, std::uint32_t flags);

    /// Program current with its built-in uniforms for the model-view, texture and blend pair
    /// set, then the atlas draws all its quads (and counts its draw call).
    void execute();

    GLuint getTextureID() const { return textureId_; }
    GLProgram* getProgram() const { return program_; }
    const BlendFunc& getBlendType() const { return blend_; }
    TextureAtlas* getTextureAtlas() const { return textureAtlas_; }
    const Mat4& getModelView() const { return modelView_; }

private:
    GLuint textureId_ = 0;
    GLProgram* program_ = nullptr;            // not retained
    BlendFunc blend_ = BlendFunc::DISABLE;
    TextureAtlas* textureAtlas_ = nullptr;    // not retained
    Mat4 modelView_;
};

} // namespace engine
