#pragma once
// GLProgramCache: the 24 built-in GL programs, compiled once and shared by key.

#include "engine/foundation/Map.h"
#include "engine/foundation/Ref.h"

#include <string>

namespace engine {

class GLProgram;

/// Singleton, created on first use (which compiles and links every built-in program, so a GL
/// context must be current) and destroyed by the director's reset. Holds one reference to each
/// program; nodes and program states that keep one retain it. Main thread only.
class GLProgramCache : public Ref {
public:
    /// Null only when the cache cannot be allocated.
    static GLProgramCache* getInstance();
    /// Releases the cache and forgets it; the next getInstance builds every program again.
    static void destroyInstance();

    /// The program stored under the key (engine/rendering/ProgramKeys.h), or null.
    GLProgram* getGLProgram(const std::string& key) const;

    /// Builds every built-in program missing from the cache and stores it under its key.
    void loadDefaultGLPrograms();
    /// Compiles, links and readies `program` as the built-in type (0..23, see
    /// engine/rendering/shaders/BuiltinShaders.h); any other type leaves it untouched. A
    /// source that fails to compile is logged and the program is still linked.
    void loadDefaultGLProgram(GLProgram* program, int type);

    /// The definitions of the light counts that the lit 3D sources start with, from the
    /// configuration.
    std::string getShaderMacrosForLight() const;

private:
    GLProgramCache() = default;
    ~GLProgramCache() override = default;

    Map<std::string, GLProgram*> programs_;
};

} // namespace engine
