/*
 * Implements the camera node. create and initDefault build the projection from the director's
 * window size and projection mode, lookAt turns a target direction into Euler angles for the
 * node's rotation, and the view matrices are cached against the node-to-world transform. Scene
 * membership is kept by hand in the scene's camera list: onEnter joins, onExit leaves, and a depth
 * change marks the scene's camera order dirty. The static visiting camera is only set by Scene.
 */
#include "engine/rendering/Camera.h"

#include "engine/foundation/Director.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

namespace engine {

namespace {

// The 3D camera repeats the director's own perspective (field of view, near plane) so that the
// default camera draws exactly what the director's projection would.
constexpr float kFieldOfViewDegrees = 60.0f;
constexpr float kNearPlane3D = 10.0f;
// Depth range of the 2D box.
constexpr float kNearPlane2D = -1024.0f;
constexpr float kFarPlane2D = 1024.0f;
constexpr float kDegreesPerRadian = 57.29578f;

} // namespace

Camera* Camera::visitingCamera_ = nullptr;

Camera* Camera::create() {
    Camera* camera = new (std::nothrow) Camera();
    if (camera == nullptr) {
        return nullptr;
    }
    camera->initDefault();
    camera->autorelease();
    // The constructor leaves depth at -1, so this call does change it; no scene has been joined
    // yet, so nothing is asked to re-sort.
    camera->setDepth(0);
    return camera;
}

bool Camera::initDefault() {
    const Director* director = Director::getInstance();
    const Size& size = director->getWinSize();
    switch (director->getProjection()) {
    case Director::Projection::PROJECTION_3D: {
        const float zEye = director->getZEye();
        // The far plane sits half a window height beyond the eye distance; zEye 800 on a 640-high
        // window gives 1120.
        Mat4::createPerspective(kFieldOfViewDegrees, size.width / size.height, kNearPlane3D, zEye + size.height / 2,
                                &projection_);
        // The dirty flag makes getViewProjectionMatrix rebuild with the new projection even when
        // the view is unchanged.
        viewProjectionDirty_ = true;
        setPosition3D(Vec3(size.width / 2, size.height / 2, zEye));
        lookAt(Vec3(size.width / 2, size.height / 2, 0), Vec3(0, 1, 0));
        break;
    }
    case Director::Projection::PROJECTION_2D:
        Mat4::createOrthographicOffCenter(0, size.width, 0, size.height, kNearPlane2D, kFarPlane2D, &projection_);
        viewProjectionDirty_ = true;
        setPosition3D(Vec3(0, 0, 0));
        setRotation3D(Vec3(0, 0, 0));
        break;
    case Director::Projection::PROJECTION_CUSTOM:
        break;
    }
    return true;
}

void Camera::lookAt(const Vec3& target, const Vec3& up) {
    Vec3 upAxis = up;
    upAxis.normalize();
    // The Z axis points from the target to the eye, so the camera looks down its negative Z.
    Vec3 zAxis = getPosition3D() - target;
    zAxis.normalize();
    Vec3 xAxis;
    Vec3::cross(upAxis, zAxis, &xAxis);
    xAxis.normalize();
    Vec3 yAxis;
    Vec3::cross(zAxis, xAxis, &yAxis);
    yAxis.normalize();

    const Mat4 rotation(xAxis.x, xAxis.y, xAxis.z, 0, yAxis.x, yAxis.y, yAxis.z, 0, zAxis.x, zAxis.y, zAxis.z, 0,
                        0, 0, 0, 1);
    Quaternion q;
    rotation.getRotation(&q);

    // Euler angles of the quaternion; Z is negated because a node's positive Z rotation turns
    // clockwise on screen.
    const float rotationX = std::atan2(2 * (q.w * q.x + q.y * q.z), 1 - 2 * (q.x * q.x + q.y * q.y));
    // The clamp keeps asin defined when rounding puts its argument just past plus or minus one.
    const float rotationY = std::asin(std::clamp(2 * (q.w * q.y - q.z * q.x), -1.0f, 1.0f));
    const float rotationZ = -std::atan2(2 * (q.w * q.z + q.x * q.y), 1 - 2 * (q.y * q.y + q.z * q.z));
    setRotation3D(Vec3(rotationX * kDegreesPerRadian, rotationY * kDegreesPerRadian, rotationZ * kDegreesPerRadian));
}

const Mat4& Camera::getViewMatrix() const {
    const Mat4 world = getNodeToWorldTransform();
    // A bytewise comparison of all 16 floats is the change test; viewInverse_ holds the transform
    // the cached view came from, and the mutable members let this const method refresh them.
    if (std::memcmp(world.m, viewInverse_.m, sizeof world.m) != 0) {
        viewProjectionDirty_ = true;
        viewInverse_ = world;
        view_ = world.getInversed();
    }
    return view_;
}

const Mat4& Camera::getViewProjectionMatrix() const {
    // Called for its side effect: it refreshes view_ and may set the dirty flag that is read next.
    getViewMatrix();
    if (viewProjectionDirty_) {
        viewProjectionDirty_ = false;
        Mat4::multiply(projection_, view_, &viewProjection_);
    }
    return viewProjection_;
}

float Camera::getDepthInView(const Mat4& transform) const {
    const Mat4 view = getNodeToWorldTransform().getInversed();
    const float* v = view.m;
    const float* t = transform.m;
    // Only the view's third row is needed: the translation part of transform is the origin's world
    // position, and its view-space z is negated so that points ahead come out positive.
    return -(v[2] * t[12] + v[6] * t[13] + v[10] * t[14] + v[14]);
}

void Camera::setDepth(int depth) {
    // An equal depth returns early, so repeated calls never dirty the scene's order.
    if (depth_ == depth) {
        return;
    }
    depth_ = depth;
    if (scene_ != nullptr) {
        scene_->setCameraOrderDirty();
    }
}

void Camera::onEnter() {
    if (scene_ == nullptr) {
        // A camera that already holds a scene keeps it; otherwise it joins the scene it now sits
        // under, if there is one.
        if (Scene* scene = getScene()) {
            setScene(scene);
        }
    }
    Node::onEnter();
}

void Camera::onExit() {
    setScene(nullptr);
    Node::onExit();
}

void Camera::setScene(Scene* scene) {
    if (scene_ == scene) {
        return;
    }
    if (scene_ != nullptr) {
        std::vector<Camera*>& cameras = scene_->cameras_;
        const auto found = std::find(cameras.begin(), cameras.end(), this);
        if (found != cameras.end()) {
            // Erasing keeps the other cameras in their relative order, so leaving asks for no
            // re-sort.
            cameras.erase(found);
        }
        scene_ = nullptr;
    }
    if (scene != nullptr) {
        scene_ = scene;
        std::vector<Camera*>& cameras = scene->cameras_;
        // The duplicate check keeps a camera listed once, and only an actual append marks the
        // order dirty.
        if (std::find(cameras.begin(), cameras.end(), this) == cameras.end()) {
            cameras.push_back(this);
            scene->setCameraOrderDirty();
        }
    }
}

} // namespace engine
