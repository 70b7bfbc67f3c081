/*
 * Builds the scroll view and moves its container. Creation and initialisation set up a container
 * child and the defaults. Offsets are the container's position, and every immediate move goes
 * through setContentOffset, which clamps when bouncing is off and tells the delegate. An animated
 * move runs a move action while a per-frame step relays notices, until its completion callback or
 * a drag stops them. The glide, scheduled by the touch handlers, advances the container by the
 * last drag step each frame, decays that step and then hands over to relocateContainer, which
 * slides the container back into range.
 */
#include "engine/ui/ScrollView.h"

#include "engine/foundation/ActionInstant.h"
#include "engine/foundation/ActionMove.h"
#include "engine/foundation/ActionSequence.h"
#include "engine/ui/AncestorVisibility.h"
#include "engine/ui/ScrollViewDelegate.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace engine::extension {

namespace {

// The view made by `create`, in points.
constexpr float kDefaultViewSide = 200.0f;
// Room reserved for claimed touches, so that claiming one never allocates.
constexpr std::size_t kTouchCapacity = 15;
// An animated move to an offset takes this long.
constexpr float kAnimatedMoveSeconds = 0.15f;
// The glide keeps this share of its step every frame...
constexpr float kGlideDeceleration = 0.95f;
// ...and stops once the step is at most this many points on both axes.
constexpr float kGlideStopPoints = 1.0f;
// How far beyond each end the glide may carry the container, as a share of the view.
constexpr float kBounceMargin = 0.2f;

} // namespace

ScrollView* ScrollView::create() {
    auto* view = new (std::nothrow) ScrollView();
    // When init fails, the half-made view is deleted rather than autoreleased; if allocation
    // failed, deleting the null pointer does nothing.
    if (view != nullptr && view->init()) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

bool ScrollView::init() {
    return initWithViewSize(Size(kDefaultViewSide, kDefaultViewSide), nullptr);
}

bool ScrollView::initWithViewSize(const Size& size, Node* container) {
    if (!Layer::init()) {
        return false;
    }
    container_ = container;
    if (container_ == nullptr) {
        container_ = Layer::create();
        container_->setIgnoreAnchorPointForPosition(false);
        container_->setAnchorPoint(Vec2::ZERO);
    }
    // setViewSize also sets the node's own content size, although the overridden getContentSize
    // reports the container's size instead.
    setViewSize(size);
    setTouchEnabled(true);
    touches_.reserve(kTouchCapacity);
    delegate_ = nullptr;
    bounceable_ = true;
    clippingToBounds_ = true;
    direction_ = Direction::BOTH;
    container_->setPosition(Vec2::ZERO);
    touchLength_ = 0.0f;
    // Because the child is container_, the addChild override puts it on the layer itself rather
    // than inside the container.
    addChild(container_);
    // Equal bounds pin every zoom to a scale of 1.
    minScale_ = maxScale_ = 1.0f;
    return true;
}

// View and container.

void ScrollView::setViewSize(const Size& size) {
    viewSize_ = size;
    Node::setContentSize(size);
}

void ScrollView::setContainer(Node* container) {
    if (container == nullptr) {
        return;
    }
    // The old container and every other child go, with cleanup, before container_ is reassigned;
    // the addChild below then lands on the layer because the node now equals container_.
    removeAllChildrenWithCleanup(true);
    container_ = container;
    container_->setIgnoreAnchorPointForPosition(false);
    container_->setAnchorPoint(Vec2::ZERO);
    addChild(container_);
    setViewSize(viewSize_);
}

void ScrollView::setContentSize(const Size& size) {
    if (container_ != nullptr) {
        container_->setContentSize(size);
        updateInset();
    }
}

const Size& ScrollView::getContentSize() const {
    return container_->getContentSize();
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    if (child != container_) {
        container_->addChild(child, localZOrder, tag);
    } else {
        Layer::addChild(child, localZOrder, tag);
    }
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child != container_) {
        container_->addChild(child, localZOrder, name);
    } else {
        Layer::addChild(child, localZOrder, name);
    }
}

// Offsets.

Vec2 ScrollView::getContentOffset() const {
    return container_->getPosition();
}

Vec2 ScrollView::minContainerOffset() const {
    const Size& size = container_->getContentSize();
    // The view minus the container's scaled size: a 500 x 300 container in a 200 x 200 view gives
    // (-300, -100), while a container smaller than the view gives a positive minimum, above the
    // maximum of zero.
    return Vec2(viewSize_.width - size.width * container_->getScaleX(),
                viewSize_.height - size.height * container_->getScaleY());
}

void ScrollView::updateInset() {
    if (container_ == nullptr) {
        return;
    }
    // Example: a 200 x 200 view gives a margin of (40, 40), so with a minimum offset of (-300,
    // -100) the glide may reach from (-340, -140) up to (40, 40).
    const Vec2 margin(kBounceMargin * viewSize_.width, kBounceMargin * viewSize_.height);
    maxInset_ = maxContainerOffset() + margin;
    minInset_ = minContainerOffset() - margin;
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimatedMoveSeconds);
        return;
    }
    // Clamping happens only here: animated moves return above unclamped, and a bounceable view
    // accepts any offset.
    if (!bounceable_) {
        const Vec2 lowest = minContainerOffset();
        const Vec2 highest = maxContainerOffset();
        offset.x = std::max(lowest.x, std::min(highest.x, offset.x));
        offset.y = std::max(lowest.y, std::min(highest.y, offset.y));
    }
    container_->setPosition(offset);
    notifyScrolled();
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float seconds) {
    // The completion callback runs when the move ends; until then stepAnimatedScroll notifies the
    // delegate every frame.
    container_->runAction(Sequence::create(MoveTo::create(seconds, offset),
                                           CallFunc::create([this] { finishAnimatedScroll(); }), nullptr));
    schedule(selectorOf(&ScrollView::stepAnimatedScroll));
}

void ScrollView::stepAnimatedScroll(float) {
    // A drag stops only the per-frame notices; the move action keeps running.
    if (dragging_) {
        unschedule(selectorOf(&ScrollView::stepAnimatedScroll));
        return;
    }
    notifyScrolled();
}

void ScrollView::finishAnimatedScroll() {
    unschedule(selectorOf(&ScrollView::stepAnimatedScroll));
    notifyScrolled();
}

void ScrollView::notifyScrolled() {
    if (delegate_ != nullptr) {
        delegate_->scrollViewDidScroll(this);
    }
}

void ScrollView::relocateContainer(bool animated) {
    const Vec2 lowest = minContainerOffset();
    const Vec2 highest = maxContainerOffset();
    const Vec2 old = container_->getPosition();
    Vec2 target = old;
    // Example: a 100-wide container in a 200-wide view has lowest.x 100 and highest.x 0, so any x
    // becomes min(max(x, 100), 0) = 0.
    if (direction_ != Direction::VERTICAL) {
        // Raised to the minimum first: a container narrower than the view ends at its left edge.
        target.x = std::min(std::max(target.x, lowest.x), highest.x);
    }
    // Example: a 100-high container in a 200-high view has lowest.y 100 and highest.y 0, so any y
    // becomes max(min(y, 0), 100) = 100.
    if (direction_ != Direction::HORIZONTAL) {
        // Capped first: a container lower than the view ends at its top edge.
        target.y = std::max(std::min(target.y, highest.y), lowest.y);
    }
    // Already in range means no move and no delegate notice.
    if (target != old) {
        setContentOffset(target, animated);
    }
}

void ScrollView::deaccelerateScrolling(float) {
    if (dragging_) {
        unschedule(selectorOf(&ScrollView::deaccelerateScrolling));
        return;
    }
    // The container moves first and the step decays afterwards: a last drag step of 20 points
    // moves 20, then 19, and the stop check first sees a step of at most 1 in the 59th frame.
    container_->setPosition(container_->getPosition() + scrollDistance_);
    // A bounceable view stops at the insets, any other view at the range ends.
    const Vec2 upper = bounceable_ ? maxInset_ : maxContainerOffset();
    const Vec2 lower = bounceable_ ? minInset_ : minContainerOffset();
    const Vec2 reached = container_->getPosition();
    scrollDistance_ *= kGlideDeceleration;
    // This leaves the position unchanged unless the view is not bounceable, in which case it is
    // clamped; either way the delegate hears this frame's move.
    setContentOffset(reached);

    const bool slowEnough =
        std::fabs(scrollDistance_.x) <= kGlideStopPoints && std::fabs(scrollDistance_.y) <= kGlideStopPoints;
    // Every bound counts, whatever the direction.
    const bool atBound =
        reached.y >= upper.y || reached.y <= lower.y || reached.x >= upper.x || reached.x <= lower.x;
    if (slowEnough || atBound) {
        unschedule(selectorOf(&ScrollView::deaccelerateScrolling));
        // Animated, so an overshoot slides back over 0.15 s.
        relocateContainer(true);
    }
}

// Zoom.

void ScrollView::setZoomScale(float scale) {
    if (container_->getScale() == scale) {
        return;
    }
    // With no pinch under way, the view's centre in world space is used; during a pinch, the
    // stored touch midpoint is used.
    const Vec2 centre = touchLength_ == 0.0f ? convertToWorldSpace(Vec2(viewSize_.width / 2, viewSize_.height / 2))
                                             : touchPoint_;
    // The centre is taken into container coordinates before scaling and mapped back afterwards;
    // the difference is how far the scale moved that point, and the offset below cancels it.
    const Vec2 before = container_->convertToNodeSpace(centre);
    container_->setScale(std::max(minScale_, std::min(maxScale_, scale)));
    const Vec2 after = container_->convertToWorldSpace(before);
    const Vec2 shift = centre - after;
    if (delegate_ != nullptr) {
        delegate_->scrollViewDidZoom(this);
    }
    // This goes through setContentOffset, so it is clamped when not bounceable and the delegate
    // hears of the move.
    setContentOffset(container_->getPosition() + shift);
}

void ScrollView::updateTweenAction(float value, const std::string&) {
    // Lets tween actions drive the zoom.
    setZoomScale(value);
}

} // namespace engine::extension
