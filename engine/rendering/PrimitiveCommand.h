#pragma once
// PrimitiveCommand: a primitive drawn on its own, with a texture, blend pair and program state,
// at the command's place in the drawing order.

#include "engine/rendering/MaterialCommand.h"

namespace engine {

class Primitive;

/// Never batched: the renderer flushes its batches and executes it alone. Neither the program
/// state nor the primitive is retained: the node that owns the command keeps both alive until
/// the next `Renderer::render` returns.
class PrimitiveCommand : public MaterialCommand {
public:
    PrimitiveCommand();

    void init(float globalZOrder, GLuint textureId, GLProgramState* state, const BlendFunc& blend,
              Primitive* primitive, const Mat4& modelView, std::uint32_t flags);

    /// The material made current, then the primitive's draw, counted as one draw call of the
    /// primitive's count.
    void execute() const;

    Primitive* getPrimitive() const { return primitive_; }

private:
    Primitive* primitive_ = nullptr;  // not retained
};

} // namespace engine
