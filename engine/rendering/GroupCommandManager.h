#pragma once
// GroupCommandManager: hands out the ids of the renderer's extra render queues to group
// commands, reusing ids given back before making a new queue.

#include "engine/foundation/Ref.h"

#include <vector>

namespace engine {

class Renderer;

/// Owned by the renderer, which it points back to (not retained). Free ids are reused last in,
/// first out, so a group command that gives its id back and asks again gets the same one.
class GroupCommandManager : public Ref {
public:
    explicit GroupCommandManager(Renderer* renderer) : renderer_(renderer) {}

    /// The most recently returned free id, or the id of a new render queue of the renderer.
    int getGroupID();
    /// Gives an id back for reuse; its render queue stays.
    void releaseGroupID(int groupId);

private:
    Renderer* renderer_;  // not retained: it owns this manager
    std::vector<int> freeIds_;
};

} // namespace engine
