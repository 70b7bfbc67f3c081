#include "engine/rendering/GLCalls.h"

namespace engine::gl {

#define EN_GL_DEFINE_CORE_FUNCTION(name, type) type name = &::name;
EN_GL_CORE_FUNCTIONS(EN_GL_DEFINE_CORE_FUNCTION)
#undef EN_GL_DEFINE_CORE_FUNCTION

#define EN_GL_DEFINE_EXTENSION_FUNCTION(name, type) type name = nullptr;
EN_GL_EXTENSION_FUNCTIONS(EN_GL_DEFINE_EXTENSION_FUNCTION)
#undef EN_GL_DEFINE_EXTENSION_FUNCTION

} // namespace engine::gl
