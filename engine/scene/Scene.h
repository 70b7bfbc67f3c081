#pragma once
// Scene: the root node the director runs; every screen lives inside one.

#include "engine/scene/Node.h"

namespace engine {

class Renderer;

/// A scene covers the director's window: its content size is the window size (design points),
/// its anchor the centre, and it ignores the anchor for its position.
class Scene : public Node {
public:
    /// A new, autoreleased scene; null when it cannot be made.
    static Scene* create();

    bool init() override;
    /// "<Scene | tag = %d>".
    std::string getDescription() const override;

    /// Walks the scene so that its nodes queue their commands, then has the renderer draw them.
    /// Called by the director's frame on the running scene.
    virtual void render(Renderer* renderer);

protected:
    Scene();
};

} // namespace engine
