// The director's space: projection, matrix stacks, window sizes and point conversion.

#include "engine/foundation/Director.h"

#include "engine/foundation/EventDispatcher.h"
#include "engine/foundation/EventCustom.h"
#include "engine/platform/GLView.h"
#include "engine/rendering/GLStateCache.h"
#include "engine/rendering/Renderer.h"

#include <cassert>

namespace engine {

namespace {

// The 3D eye stands at the window height divided by this: with a 60-degree field of view the
// design surface at z = 0 then fills the view, one design unit to one point.
constexpr float kZEyeDivisor = 1.1566f;
constexpr float kFieldOfViewDegrees = 60.0f;
// Near plane of the 3D perspective; its far plane is worked out from the window height in
// setProjection.
constexpr float kNearClip3D = 10.0f;
// Depth range of the 2D projection.
constexpr float kNearClip2D = -1024.0f;
constexpr float kFarClip2D = 1024.0f;

} // namespace

// Projection.

void Director::setProjection(Projection projection) {
    const Size size = winSizeInPoints_;
    // Without a GL view only the viewport is skipped; the stacks are still rebuilt and the event
    // still sent.
    if (glView_ != nullptr) {
        glView_->setViewPortInPoints(0, 0, size.width, size.height);
    }
    switch (projection) {
    case Projection::PROJECTION_2D: {
        Mat4 orthographic;
        // Maps x in [0, width] and y in [0, height] to clip space: the origin at the bottom-left,
        // one unit per point.
        Mat4::createOrthographicOffCenter(0, size.width, 0, size.height, kNearClip2D, kFarClip2D, &orthographic);
        loadIdentityMatrix(MatrixStackType::PROJECTION);
        multiplyMatrix(MatrixStackType::PROJECTION, orthographic);
        loadIdentityMatrix(MatrixStackType::MODELVIEW);
        break;
    }
    case Projection::PROJECTION_3D: {
        const float zEye = getZEye();
        Mat4 perspective;
        // The far plane lies half a window height past the z = 0 surface. For a height of 640,
        // zEye is 640 / 1.1566 ≈ 553.3, so the far plane is ≈ 873.3.
        Mat4::createPerspective(kFieldOfViewDegrees, size.width / size.height, kNearClip3D,
                                zEye + size.height / 2, &perspective);
        // The view is folded into the projection stack, so the modelview stack starts from identity.
        Mat4 lookAt;
        // The eye sits over the centre of the surface, looking at it along z, with y up.
        Mat4::createLookAt(Vec3(size.width / 2, size.height / 2, zEye), Vec3(size.width / 2, size.height / 2, 0),
                           Vec3(0, 1, 0), &lookAt);
        // The projection top is reset and then multiplied by the perspective and the look-at, in
        // that order.
        loadIdentityMatrix(MatrixStackType::PROJECTION);
        multiplyMatrix(MatrixStackType::PROJECTION, perspective);
        multiplyMatrix(MatrixStackType::PROJECTION, lookAt);
        loadIdentityMatrix(MatrixStackType::MODELVIEW);
        break;
    }
    // Custom leaves both stacks as they are, for the caller to load; the mode is still recorded
    // and the event still sent.
    case Projection::PROJECTION_CUSTOM:
        break;
    }
    projection_ = projection;
    // Marked dirty so the GL state cache picks up the new projection.
    GL::setProjectionMatrixDirty();
    // Listeners hear of the change only after the stacks hold their final matrices.
    eventDispatcher_->dispatchEvent(eventProjectionChanged_);
}

void Director::setGLDefaultValues() {
    // Textures are premultiplied by default, so the default blend pair is the premultiplied one.
    GL::blendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    renderer_->setDepthTest(false);
    // Re-applying the current mode also resets the viewport and the projection and modelview
    // stacks.
    setProjection(projection_);
}

float Director::getZEye() const {
    // For a window 640 points high this gives ≈ 553.3.
    return winSizeInPoints_.height / kZEyeDivisor;
}

// Matrix stacks.

std::vector<Mat4>* Director::stackFor(MatrixStackType type) {
    switch (type) {
    case MatrixStackType::MODELVIEW:
        return &modelViewStack_;
    case MatrixStackType::PROJECTION:
        return &projectionStack_;
    case MatrixStackType::TEXTURE:
        return &textureStack_;
    }
    // Only a value outside the enum gets here; every caller then does nothing.
    return nullptr;
}

void Director::initMatrixStack() {
    // Each stack starts with one identity matrix, so back() is valid from then on.
    for (std::vector<Mat4>* stack : {&modelViewStack_, &projectionStack_, &textureStack_}) {
        stack->clear();
        stack->push_back(Mat4::IDENTITY);
    }
}

void Director::resetMatrixStack() {
    initMatrixStack();
}

void Director::pushMatrix(MatrixStackType type) {
    if (std::vector<Mat4>* stack = stackFor(type)) {
        // A copy first: push_back may reallocate under a reference to the top.
        const Mat4 top = stack->back();
        stack->push_back(top);
    }
}

void Director::popMatrix(MatrixStackType type) {
    std::vector<Mat4>* stack = stackFor(type);
    if (stack == nullptr) {
        return;
    }
    // The bottom matrix is never popped; in release builds an unmatched pop is ignored.
    assert(stack->size() > 1 && "popMatrix without a matching pushMatrix");
    if (stack->size() > 1) {
        stack->pop_back();
    }
}

void Director::loadIdentityMatrix(MatrixStackType type) {
    if (std::vector<Mat4>* stack = stackFor(type)) {
        stack->back() = Mat4::IDENTITY;
    }
}

void Director::loadMatrix(MatrixStackType type, const Mat4& matrix) {
    if (std::vector<Mat4>* stack = stackFor(type)) {
        stack->back() = matrix;
    }
}

void Director::multiplyMatrix(MatrixStackType type, const Mat4& matrix) {
    if (std::vector<Mat4>* stack = stackFor(type)) {
        stack->back().multiply(matrix);
    }
}

// Without stackFor, so it can stay const; any other type yields the modelview top. It relies on
// the stacks holding at least one matrix.
const Mat4& Director::getMatrix(MatrixStackType type) const {
    switch (type) {
    case MatrixStackType::PROJECTION:
        return projectionStack_.back();
    case MatrixStackType::TEXTURE:
        return textureStack_.back();
    default:
        return modelViewStack_.back();
    }
}

void Director::getClipTransform(Mat4* out) const {
    if (out != nullptr) {
        // The clip transform is the projection top times the modelview top.
        Mat4::multiply(projectionStack_.back(), modelViewStack_.back(), out);
    }
}

// Sizes and points.

Size Director::getWinSizeInPixels() const {
    // A window of 480 × 320 points at a scale of 2 gives 960 × 640 pixels.
    return Size(winSizeInPoints_.width * contentScaleFactor_, winSizeInPoints_.height * contentScaleFactor_);
}

Size Director::getVisibleSize() const {
    return glView_ != nullptr ? glView_->getVisibleSize() : Size::ZERO;
}

Vec2 Director::getVisibleOrigin() const {
    return glView_ != nullptr ? glView_->getVisibleOrigin() : Vec2::ZERO;
}

Vec2 Director::convertToGL(const Vec2& uiPoint) const {
    // In release builds a missing view yields the zero point.
    assert(glView_ != nullptr && "convertToGL needs a GL view");
    if (glView_ == nullptr) {
        return Vec2::ZERO;
    }
    Mat4 transform;
    getClipTransform(&transform);
    const Mat4 inverse = transform.getInversed();
    // The clip depth of the design origin, so the point lands on the design surface.
    const float zClip = transform.m[14] / transform.m[15];

    const Size& designSize = glView_->getDesignResolutionSize();
    // UI y grows downwards: in a 960 × 640 design, (0, 0) gives clip (-1, 1), the top-left, and
    // (480, 320) gives (0, 0).
    const Vec4 clipPoint(2.0f * uiPoint.x / designSize.width - 1.0f, 1.0f - 2.0f * uiPoint.y / designSize.height,
                         zClip, 1.0f);
    Vec4 glPoint;
    inverse.transformVector(clipPoint, &glPoint);
    // The perspective divide, needed once the 3D projection gives w other than 1.
    const float factor = 1.0f / glPoint.w;
    return Vec2(glPoint.x * factor, glPoint.y * factor);
}

Vec2 Director::convertToUI(const Vec2& glPoint) const {
    assert(glView_ != nullptr && "convertToUI needs a GL view");
    if (glView_ == nullptr) {
        return Vec2::ZERO;
    }
    Mat4 transform;
    getClipTransform(&transform);
    Vec4 clipPoint;
    // The point is taken on the z = 0 design surface.
    transform.transformVector(Vec4(glPoint.x, glPoint.y, 0.0f, 1.0f), &clipPoint);
    const float factor = 1.0f / clipPoint.w;

    const Size& designSize = glView_->getDesignResolutionSize();
    // The inverse of the mapping in convertToGL: clip x of -1 gives 0, and clip y of 1 gives 0 at
    // the top.
    return Vec2((clipPoint.x * factor + 1.0f) * 0.5f * designSize.width,
                (1.0f - clipPoint.y * factor) * 0.5f * designSize.height);
}

} // namespace engine
