#pragma once
// MaterialCommand: the base of the commands whose geometry the renderer copies into its batches
// (quads, triangles): the texture, program state and blend pair they draw with, their model-view,
// and the material id by which the renderer merges neighbouring commands into one draw call.

#include "engine/foundation/BlendFunc.h"
#include "engine/rendering/GLCalls.h"
#include "engine/rendering/RenderCommand.h"

#include <cstdint>

namespace engine {

class GLProgramState;

/// The program state is not retained: the node that owns the command keeps it alive.
class MaterialCommand : public RenderCommand {
public:
    /// Recomputes the material id from the stored texture, program state and blend pair: 0 (never
    /// merged) when the program state carries uniform values of its own, else a hash of program,
    /// texture and blend pair.
    void generateMaterialID();
    /// Makes the material current: texture on unit 0, blend pair, then the program state applied
    /// with the model-view (program, built-in uniforms, attributes, uniform values).
    void useMaterial() const;

    std::uint32_t getMaterialID() const { return materialId_; }
    GLuint getTextureID() const { return textureId_; }
    GLProgramState* getGLProgramState() const { return programState_; }
    const BlendFunc& getBlendType() const { return blend_; }
    const Mat4& getModelView() const { return modelView_; }

protected:
    /// `RenderCommand::init`, the model-view stored, and the material id recomputed only when
    /// the texture, program state or blend pair changed, so an unchanged command costs no hash.
    void initMaterial(float globalZOrder, GLuint textureId, GLProgramState* state, const BlendFunc& blend,
                      const Mat4& modelView, std::uint32_t flags);

private:
    std::uint32_t materialId_ = 0;
    GLuint textureId_ = 0;
    GLProgramState* programState_ = nullptr;  // not retained
    BlendFunc blend_ = BlendFunc::DISABLE;
    Mat4 modelView_;
};

} // namespace engine
