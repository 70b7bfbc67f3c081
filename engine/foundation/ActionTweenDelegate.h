#pragma once
// ActionTweenDelegate: the interface of objects that a tween drives by a named float value.

#include <string>

namespace engine {

/// Implemented by objects whose property a tween changes by key (the scroll view's zoom, for
/// one). Nothing in the engine retains a delegate through this interface.
class ActionTweenDelegate {
public:
    virtual ~ActionTweenDelegate() = default;

    /// Called with the tween's current value for the property named `key`.
    virtual void updateTweenAction(float value, const std::string& key) = 0;
};

} // namespace engine
