/*
 * Queues a caller-owned primitive as a draw of its own. init stores the material and the pointer.
 * execute makes the material current, draws the primitive and adds the draw to the renderer's
 * statistics.
 */
#include "engine/rendering/PrimitiveCommand.h"

#include "engine/foundation/Director.h"
#include "engine/rendering/Primitive.h"
#include "engine/rendering/Renderer.h"

namespace engine {

PrimitiveCommand::PrimitiveCommand() {
    type_ = Type::PRIMITIVE_COMMAND;
}

void PrimitiveCommand::init(float globalZOrder, GLuint textureId, GLProgramState* state, const BlendFunc& blend,
                            Primitive* primitive, const Mat4& modelView, std::uint32_t flags) {
    initMaterial(globalZOrder, textureId, state, blend, modelView, flags);
    primitive_ = primitive;
}

void PrimitiveCommand::execute() const {
    // With no program state or no primitive, nothing is drawn or counted.
    if (getGLProgramState() == nullptr || primitive_ == nullptr) {
        return;
    }
    useMaterial();
    primitive_->draw();
    Renderer* renderer = Director::getInstance()->getRenderer();
    renderer->addDrawnBatches(1);
    // The count added is the primitive's count, which is indices when it is indexed.
    renderer->addDrawnVertices(static_cast<std::uint64_t>(primitive_->getCount()));
}

} // namespace engine
