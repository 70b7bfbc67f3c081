#pragma once
// Camera: the node that supplies the projection and view matrices a scene is drawn with.

#include "engine/foundation/Mat4.h"
#include "engine/foundation/Vec3.h"
#include "engine/scene/Node.h"

#include <cstdint>

namespace engine {

class Scene;

/// Every scene makes one default camera and re-initialises it when the director's projection
/// changes; `Scene::render` walks the scene once per visible camera, with that camera as the
/// visiting camera. A node is drawn by a camera when its camera mask shares a bit with the
/// camera's flag.
///
/// The view is the inverse of the camera's node-to-world transform, so a camera is placed and
/// turned like any node (position, `setRotation3D`, `lookAt`). The scene pointer is not retained:
/// the camera joins its scene's camera list when it enters the stage and leaves it on exit.
/// Main thread only.
class Camera : public Node {
public:
    /// The flag of a default camera; node masks default to the same value.
    static constexpr std::uint16_t kDefaultCameraFlag = 1;

    /// A new, autoreleased camera set up for the director's projection, at depth 0; null when
    /// it cannot be allocated.
    static Camera* create();

    /// The camera whose walk of its scene is in progress; null outside `Scene::render`.
    static Camera* getVisitingCamera() { return visitingCamera_; }

    /// Projection and placement for the director's current projection and window size: an
    /// orthographic 0..w x 0..h box for 2D, the director's 60-degree perspective eye for 3D.
    /// A custom projection changes nothing. Always true.
    bool initDefault();

    /// Turns the camera (in its parent's space) to face `target`, with `up` as the upward hint.
    virtual void lookAt(const Vec3& target, const Vec3& up);

    const Mat4& getProjectionMatrix() const { return projection_; }
    /// The inverse of the node-to-world transform, recomputed only when that transform changed.
    const Mat4& getViewMatrix() const;
    /// Projection times view, recomputed only after the view or the projection changed.
    const Mat4& getViewProjectionMatrix() const;
    /// How far in front of the camera the origin of `transform` lies (0 at the camera, positive
    /// ahead), in world units.
    float getDepthInView(const Mat4& transform) const;

    /// Cameras are drawn in increasing depth; a change re-sorts the scene's cameras.
    void setDepth(int depth);
    int getDepth() const { return depth_; }
    std::uint16_t getCameraFlag() const { return cameraFlag_; }

    /// Joins the scene the camera now belongs to.
    void onEnter() override;
    /// Leaves its scene's camera list.
    void onExit() override;
    /// Leaves the current scene's camera list and joins `scene`'s (appended, re-sorting the
    /// scene's cameras); null only leaves.
    void setScene(Scene* scene);

protected:
    Camera() = default;

private:
    friend class Scene;  // sets the visiting camera around each camera's walk

    static Camera* visitingCamera_;

    Scene* scene_ = nullptr;  // not retained
    Mat4 projection_;
    mutable Mat4 view_;
    // The node-to-world transform the view was computed from.
    mutable Mat4 viewInverse_;
    mutable Mat4 viewProjection_;
    mutable bool viewProjectionDirty_ = true;
    std::uint16_t cameraFlag_ = kDefaultCameraFlag;
    int depth_ = -1;
};

} // namespace engine
