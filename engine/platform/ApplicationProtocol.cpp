/*
 * When the application object is destroyed, the process-wide script engine holder is shut down
 * first, then the autorelease pool manager.
 */
#include "engine/platform/ApplicationProtocol.h"

#include "engine/foundation/AutoreleasePool.h"
#include "engine/foundation/ScriptEngine.h"

namespace engine {

ApplicationProtocol::~ApplicationProtocol() {
    ScriptEngineManager::destroyInstance();
    PoolManager::destroyInstance();
}

} // namespace engine
