#include "engine/rendering/GLCalls.h"

namespace engine::gl {

namespace {

// What every entry point does without a context: nothing, returning zero (a null pointer, no
// error, no object).
template <typename Function>
struct NoContext;
template <typename Result, typename... Args>
struct NoContext<Result (*)(Args...)> {
    static Result call(Args...) { return Result(); }
};

bool attached = false;

} // namespace

#define EN_GL_DEFINE_FUNCTION(name, type) type name = &NoContext<type>::call;
EN_GL_CORE_FUNCTIONS(EN_GL_DEFINE_FUNCTION)
EN_GL_EXTENSION_FUNCTIONS(EN_GL_DEFINE_FUNCTION)
#undef EN_GL_DEFINE_FUNCTION

void attachContext() {
#define EN_GL_USE_LIBRARY(name, type) name = &::name;
    EN_GL_CORE_FUNCTIONS(EN_GL_USE_LIBRARY)
#undef EN_GL_USE_LIBRARY
    attached = true;
}

void detachContext() {
#define EN_GL_USE_STUB(name, type) name = &NoContext<type>::call;
    EN_GL_CORE_FUNCTIONS(EN_GL_USE_STUB)
    EN_GL_EXTENSION_FUNCTIONS(EN_GL_USE_STUB)
#undef EN_GL_USE_STUB
    attached = false;
}

bool hasContext() {
    return attached;
}

} // namespace engine::gl
