/*
 * Wraps a callable as a render command; init sets its ordering fields, and execute invokes the
 * callable when the renderer reaches it.
 */
#include "engine/rendering/CustomCommand.h"

namespace engine {

CustomCommand::CustomCommand() {
    type_ = Type::CUSTOM_COMMAND;
}

void CustomCommand::init(float globalZOrder, const Mat4& transform, std::uint32_t flags) {
    RenderCommand::init(globalZOrder, transform, flags);
}

void CustomCommand::init(float globalZOrder) {
    globalOrder_ = globalZOrder;
}

void CustomCommand::execute() {
    if (func) {
        func();
    }
}

} // namespace engine
