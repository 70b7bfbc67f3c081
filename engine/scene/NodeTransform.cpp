// The node's geometry: the properties that make up its node-to-parent transform, the lazily
// rebuilt transform caches, and the conversions between node, parent and world space.

#include "engine/scene/Node.h"

#include "engine/foundation/Touch.h"

#include <cfloat>
#include <cmath>

namespace engine {

namespace {
// Single-precision degree/radian factors; transforms depend on their exact values.
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;
} // namespace

// transformDirty_ makes getNodeToParentTransform rebuild, inverseDirty_ makes
// getParentToNodeTransform invert again, and transformUpdated_ is read by processParentFlags
// during the walk, which adds FLAGS_TRANSFORM_DIRTY so the model-view matrix is recomputed.
void Node::markTransformDirty() {
    transformDirty_ = true;
    inverseDirty_ = true;
    transformUpdated_ = true;
}

// Scale.

void Node::setScaleX(float scaleX) {
    // Setters compare first, so writing an equal value leaves the caches valid.
    if (scaleX_ != scaleX) {
        scaleX_ = scaleX;
        markTransformDirty();
    }
}

void Node::setScaleY(float scaleY) {
    if (scaleY_ != scaleY) {
        scaleY_ = scaleY;
        markTransformDirty();
    }
}

void Node::setScaleZ(float scaleZ) {
    if (scaleZ_ != scaleZ) {
        scaleZ_ = scaleZ;
        markTransformDirty();
    }
}

void Node::setScale(float scale) {
    if (scaleX_ != scale || scaleY_ != scale || scaleZ_ != scale) {
        scaleX_ = scaleY_ = scaleZ_ = scale;
        markTransformDirty();
    }
}

// The two-argument form leaves scaleZ_ as it is.
void Node::setScale(float scaleX, float scaleY) {
    if (scaleX_ != scaleX || scaleY_ != scaleY) {
        scaleX_ = scaleX;
        scaleY_ = scaleY;
        markTransformDirty();
    }
}

// Position.

void Node::setPosition(const Vec2& position) {
    setPosition(position.x, position.y);
}

void Node::setPosition(float x, float y) {
    if (position_.x == x && position_.y == y) {
        return;
    }
    position_ = Vec2(x, y);
    markTransformDirty();
    // An explicit position turns off normalized positioning, so processParentFlags stops
    // overwriting position_ from the parent's size.
    usingNormalizedPosition_ = false;
}

// Both pointers are written without a null check.
void Node::getPosition(float* x, float* y) const {
    *x = position_.x;
    *y = position_.y;
}

void Node::setPositionX(float x) {
    setPosition(x, position_.y);
}

void Node::setPositionY(float y) {
    setPosition(position_.x, y);
}

void Node::setPositionZ(float positionZ) {
    if (positionZ_ != positionZ) {
        positionZ_ = positionZ;
        markTransformDirty();
    }
}

void Node::setPosition3D(const Vec3& position) {
    setPositionZ(position.z);
    setPosition(position.x, position.y);
}

Vec3 Node::getPosition3D() const {
    return Vec3(position_.x, position_.y, positionZ_);
}

// Only flags change here; processParentFlags later derives position_ from the parent's content
// size, e.g. (0.5, 0.5) in a 200x100 parent gives (100, 50).
void Node::setNormalizedPosition(const Vec2& position) {
    if (normalizedPosition_.equals(position)) {
        return;
    }
    normalizedPosition_ = position;
    usingNormalizedPosition_ = true;
    normalizedPositionDirty_ = true;
    markTransformDirty();
}

// Skew, anchor, size, visibility.

void Node::setSkewX(float skewXDegrees) {
    if (skewX_ != skewXDegrees) {
        skewX_ = skewXDegrees;
        markTransformDirty();
    }
}

void Node::setSkewY(float skewYDegrees) {
    if (skewY_ != skewYDegrees) {
        skewY_ = skewYDegrees;
        markTransformDirty();
    }
}

void Node::setAnchorPoint(const Vec2& anchorPoint) {
    if (anchorPoint_.equals(anchorPoint)) {
        return;
    }
    anchorPoint_ = anchorPoint;
    // anchorPointInPoints_ is a cache recomputed here and in setContentSize, e.g. anchor (0.5,
    // 0.5) on a 200x100 size gives (100, 50).
    anchorPointInPoints_ = Vec2(contentSize_.width * anchorPoint_.x, contentSize_.height * anchorPoint_.y);
    markTransformDirty();
}

void Node::setContentSize(const Size& contentSize) {
    if (contentSize_.equals(contentSize)) {
        return;
    }
    contentSize_ = contentSize;
    anchorPointInPoints_ = Vec2(contentSize_.width * anchorPoint_.x, contentSize_.height * anchorPoint_.y);
    // processParentFlags turns this into FLAGS_CONTENT_SIZE_DIRTY for the subtree, so children
    // with a normalized position are placed again.
    contentSizeDirty_ = true;
    markTransformDirty();
}

void Node::setVisible(bool visible) {
    if (visible_ == visible) {
        return;
    }
    visible_ = visible;
    // A hidden node was not walked, so it may have missed changes of its ancestors.
    if (visible_) {
        markTransformDirty();
    }
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    if (ignoreAnchorPointForPosition_ != ignore) {
        ignoreAnchorPointForPosition_ = ignore;
        markTransformDirty();
    }
}

// Rotation.

void Node::setRotation(float degrees) {
    if (rotationZX_ == degrees) {
        return;
    }
    // Equal Z parts mean no rotation skew, so updateRotationQuat folds Z into the quaternion.
    rotationZX_ = rotationZY_ = degrees;
    markTransformDirty();
    updateRotationQuat();
}

void Node::setRotationSkewX(float degrees) {
    if (rotationZX_ == degrees) {
        return;
    }
    rotationZX_ = degrees;
    markTransformDirty();
    updateRotationQuat();
}

void Node::setRotationSkewY(float degrees) {
    if (rotationZY_ == degrees) {
        return;
    }
    rotationZY_ = degrees;
    markTransformDirty();
    updateRotationQuat();
}

void Node::setRotation3D(const Vec3& degrees) {
    // Z is compared against rotationZX_ only.
    if (rotationX_ == degrees.x && rotationY_ == degrees.y && rotationZX_ == degrees.z) {
        return;
    }
    markTransformDirty();
    rotationX_ = degrees.x;
    rotationY_ = degrees.y;
    rotationZX_ = rotationZY_ = degrees.z;
    updateRotationQuat();
}

Vec3 Node::getRotation3D() const {
    return Vec3(rotationX_, rotationY_, rotationZX_);
}

void Node::setRotationQuat(const Quaternion& quaternion) {
    // Here the quaternion is the source, and the Euler angles are derived back from it.
    rotationQuat_ = quaternion;
    updateRotation3D();
    markTransformDirty();
}

void Node::updateRotationQuat() {
    // A rotation-skewed node keeps its Z rotation out of the quaternion; the transform applies
    // the two Z parts separately.
    const float halfX = rotationX_ * 0.5f * kDegreesToRadians;
    const float halfY = rotationY_ * 0.5f * kDegreesToRadians;
    // Z enters negated and is left out entirely while the two Z parts differ.
    const float halfZ = rotationZX_ == rotationZY_ ? -rotationZX_ * 0.5f * kDegreesToRadians : 0.0f;
    const float sx = std::sin(halfX), cx = std::cos(halfX);
    const float sy = std::sin(halfY), cy = std::cos(halfY);
    const float sz = std::sin(halfZ), cz = std::cos(halfZ);
    // Standard composition of three half-angle axis rotations into one quaternion.
    rotationQuat_.x = sx * cy * cz - cx * sy * sz;
    rotationQuat_.y = cx * sy * cz + sx * cy * sz;
    rotationQuat_.z = cx * cy * sz - sx * sy * cz;
    rotationQuat_.w = cx * cy * cz + sx * sy * sz;
}

void Node::updateRotation3D() {
    const float x = rotationQuat_.x, y = rotationQuat_.y, z = rotationQuat_.z, w = rotationQuat_.w;
    // atan2 recovers the X angle over the full circle and asin gives Y in [-90, 90]. Z uses atan,
    // so it only comes back in (-90, 90) and any rotation skew is lost, because both Z parts are
    // set equal.
    rotationX_ = std::atan2(2.0f * (x * w + y * z), 1.0f - 2.0f * (x * x + y * y)) * kRadiansToDegrees;
    rotationY_ = std::asin(2.0f * (y * w - x * z)) * kRadiansToDegrees;
    rotationZX_ = rotationZY_ = -(std::atan(2.0f * (x * y + z * w) / (1.0f - 2.0f * (y * y + z * z))) * kRadiansToDegrees);
}

// Transforms.

const Mat4& Node::getNodeToParentTransform() const {
    // This const method rebuilds transform_ and clears transformDirty_, so both must be mutable
    // members.
    if (!transformDirty_) {
        return transform_;
    }
    float x = position_.x;
    float y = position_.y;
    const float z = positionZ_;
    // The position then names the point under the node's origin rather than the anchor, e.g.
    // position (10, 10) with anchor (100, 50) in points translates by (110, 60).
    if (ignoreAnchorPointForPosition_) {
        x += anchorPointInPoints_.x;
        y += anchorPointInPoints_.y;
    }
    const bool needsSkew = skewX_ != 0.0f || skewY_ != 0.0f;
    const bool hasAnchor = !anchorPointInPoints_.equals(Vec2::ZERO);
    const Vec2 scaledAnchor(anchorPointInPoints_.x * scaleX_, anchorPointInPoints_.y * scaleY_);
    // Example without skew: anchor (100, 50) in points, scale 2, position (300, 200). x becomes
    // 100 here and the translation is 300. Then translate(-200, -100) and the scaling map the
    // anchor (100, 50) to (0, 0), which ends at (300, 200): the anchor lands on the position and
    // rotation pivots on it.
    if (!needsSkew && hasAnchor) {
        x -= scaledAnchor.x;
        y -= scaledAnchor.y;
    }

    Mat4 translation;
    Mat4::createTranslation(x + scaledAnchor.x, y + scaledAnchor.y, z, &translation);
    Mat4::createRotation(rotationQuat_, &transform_);

    // Only when the Z parts differ; otherwise Z is already in the quaternion.
    if (rotationZX_ != rotationZY_) {
        // Each Z part turns one axis: rotationZX the vertical one, rotationZY the horizontal one.
        const float radiansX = rotationZX_ * kDegreesToRadians;
        const float radiansY = rotationZY_ * kDegreesToRadians;
        const float cosX = std::cos(radiansX), sinX = std::sin(-radiansX);
        const float cosY = std::cos(radiansY), sinY = std::sin(-radiansY);
        // The upper-left 2x2 of each of the first three columns is rewritten with separate angles
        // for the two axes.
        for (int column = 0; column < 3; ++column) {
            float* m = &transform_.m[4 * column];
            const float m0 = m[0], m1 = m[1];
            m[0] = cosY * m0 - sinX * m1;
            m[1] = sinY * m0 + cosX * m1;
        }
    }
    // The translation goes on the left, so it applies after the rotation.
    transform_ = translation * transform_;
    transform_.translate(-scaledAnchor.x, -scaledAnchor.y, 0.0f);

    // Scaling the first three columns is multiplying by the scale matrix on the right.
    const float scales[3] = {scaleX_, scaleY_, scaleZ_};
    for (int column = 0; column < 3; ++column) {
        // Columns with a scale of exactly 1 are skipped.
        if (scales[column] != 1.0f) {
            for (int row = 0; row < 3; ++row) {
                transform_.m[4 * column + row] *= scales[column];
            }
        }
    }

    if (needsSkew) {
        Mat4 skew;
        // In this column-major layout m[1] is row 1 of column 0 and m[4] is row 0 of column 1, so
        // x' = x + tan(skewX) * y and y' = y + tan(skewY) * x.
        skew.m[1] = std::tan(skewY_ * kDegreesToRadians);
        skew.m[4] = std::tan(skewX_ * kDegreesToRadians);
        transform_ = transform_ * skew;
        // The skew must pivot on the anchor, which the translation above left out.
        if (hasAnchor) {
            const Vec2& p = anchorPointInPoints_;
            // This adds the linear part applied to -anchor into the translation column, which
            // equals multiplying by a translation of -anchor on the right.
            transform_.m[12] += -(transform_.m[0] * p.x) - transform_.m[4] * p.y;
            transform_.m[13] += -(transform_.m[1] * p.x) - transform_.m[5] * p.y;
        }
    }
    if (useAdditionalTransform_) {
        // The additional matrix is multiplied on the right, so it acts in node space before every
        // other step.
        transform_ = transform_ * additionalTransform_;
    }
    transformDirty_ = false;
    return transform_;
}

AffineTransform Node::getNodeToParentAffineTransform() const {
    AffineTransform result;
    mat4ToAffineTransform(getNodeToParentTransform(), &result);
    return result;
}

// The matrix stays in use only until a property setter calls markTransformDirty; then the next get
// rebuilds it from the properties and this matrix is lost.
void Node::setNodeToParentTransform(const Mat4& transform) {
    transform_ = transform;
    transformDirty_ = false;
    transformUpdated_ = true;
    inverseDirty_ = true;
}

void Node::setAdditionalTransform(const Mat4* additionalTransform) {
    // Null turns the extra matrix off; the previously stored copy remains but is no longer
    // applied.
    useAdditionalTransform_ = additionalTransform != nullptr;
    if (additionalTransform != nullptr) {
        additionalTransform_ = *additionalTransform;
    }
    markTransformDirty();
}

const Mat4& Node::getParentToNodeTransform() const {
    if (inverseDirty_) {
        // The inverse is cached apart from the forward matrix and is recomputed only when
        // inverseDirty_ is set.
        inverse_ = getNodeToParentTransform().getInversed();
        inverseDirty_ = false;
    }
    return inverse_;
}

AffineTransform Node::getParentToNodeAffineTransform() const {
    AffineTransform result;
    mat4ToAffineTransform(getParentToNodeTransform(), &result);
    return result;
}

Mat4 Node::getNodeToWorldTransform() const {
    Mat4 result = getNodeToParentTransform();
    // Each ancestor is multiplied on the left up to the root, so this is not cached and costs one
    // multiply per level of depth.
    for (const Node* ancestor = getParent(); ancestor != nullptr; ancestor = ancestor->getParent()) {
        result = ancestor->getNodeToParentTransform() * result;
    }
    return result;
}

AffineTransform Node::getNodeToWorldAffineTransform() const {
    AffineTransform result = getNodeToParentAffineTransform();
    for (const Node* ancestor = getParent(); ancestor != nullptr; ancestor = ancestor->getParent()) {
        // concat(result, ancestor) applies result first, which matches the child-first order of
        // the Mat4 version.
        result = affineTransformConcat(result, ancestor->getNodeToParentAffineTransform());
    }
    return result;
}

Mat4 Node::getWorldToNodeTransform() const {
    // The whole chain is rebuilt and then inverted on every call.
    return getNodeToWorldTransform().getInversed();
}

AffineTransform Node::getWorldToNodeAffineTransform() const {
    return affineTransformInvert(getNodeToWorldAffineTransform());
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    Vec3 result;
    // A w of 1 makes the translation apply; z is taken as 0.
    getWorldToNodeTransform().transformVector(worldPoint.x, worldPoint.y, 0.0f, 1.0f, &result);
    return Vec2(result.x, result.y);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    Vec3 result;
    getNodeToWorldTransform().transformVector(nodePoint.x, nodePoint.y, 0.0f, 1.0f, &result);
    return Vec2(result.x, result.y);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    // touch is dereferenced without a null check.
    return convertToNodeSpace(touch->getLocation());
}

Rect Node::getBoundingBox() const {
    const Rect content(0.0f, 0.0f, contentSize_.width, contentSize_.height);
    // The axis-aligned box, in parent space, that holds the transformed content rectangle.
    return rectApplyAffineTransform(content, getNodeToParentAffineTransform());
}

void Node::updateTransform() {
    // The base class only forwards the call down the tree.
    for (Node* child : children_) {
        child->updateTransform();
    }
}

} // namespace engine
