#pragma once
// Scene: the root node the director runs; every screen lives inside one.

#include "engine/scene/Node.h"

#include <vector>

namespace engine {

class Camera;
class EventCustom;
class EventListenerCustom;
class Renderer;

/// A scene covers the director's window: its content size is the window size (design points),
/// its anchor the centre, and it ignores the anchor for its position.
///
/// It owns a default camera (a child, depth 0) that follows the director's projection, and
/// keeps the list of cameras that entered it; it is drawn once per visible camera.
class Scene : public Node {
public:
    /// A new, autoreleased scene; null when it cannot be made.
    static Scene* create();

    ~Scene() override;

    bool init() override;
    /// "<Scene | tag = %d>".
    std::string getDescription() const override;

    /// Walks the scene once per visible camera, lowest depth first, with that camera's
    /// view-projection as the projection, and has the renderer draw after each walk.
    /// Called by the director's frame on the running scene.
    virtual void render(Renderer* renderer);

    /// Removes every child (with clean-up) but the default camera, which stays a child.
    void removeAllChildren() override;

    // Cameras.

    /// The cameras that entered this scene, not retained; sorted by depth at the next render.
    const std::vector<Camera*>& getCameras() const { return cameras_; }
    Camera* getDefaultCamera() const { return defaultCamera_; }
    /// Has the next render sort the cameras by depth again.
    void setCameraOrderDirty() { cameraOrderDirty_ = true; }
    /// Sets the default camera up again for the director's new projection.
    void onProjectionChanged(EventCustom* event);

protected:
    Scene();

private:
    friend class Camera;  // joins and leaves the camera list

    std::vector<Camera*> cameras_;
    Camera* defaultCamera_ = nullptr;  // held as a child
    bool cameraOrderDirty_ = true;
    EventListenerCustom* projectionListener_ = nullptr;  // retained
};

} // namespace engine
