#pragma once
// ScrollView: a window (the view) onto one larger node (the container): drawing is clipped to
// the window, one finger drags the container along one or both axes, and after the finger lifts
// the container glides on, may run past its ends and is brought back.

#include "engine/foundation/ActionTweenDelegate.h"
#include "engine/rendering/CustomCommand.h"
#include "engine/scene/Layer.h"
#include "engine/ui/NestedScissor.h"

#include <string>
#include <vector>

namespace engine {
class EventListenerTouchOneByOne;
}

namespace engine::extension {

class ScrollViewDelegate;

/// The view's position is its lower-left corner (a layer ignores its anchor for position); its
/// node content size is the view size, while `getContentSize` speaks of the container. Offsets
/// are the container's position: from the minimum offset (container's far edge at the view's
/// far edge) up to (0, 0).
///
/// A drag starts once the finger has moved 7/160 inch (by the device's density and the GL
/// view's scale); that first step moves nothing. Beyond either end the container follows the
/// finger at 0.35 of its movement while bouncing is on. After a drag the container glides on by
/// its last step, shrinking by 0.95 every frame (whatever the frame's length), until the step is
/// at most 1 point on both axes or the container reaches an inset (0.2 x the view beyond an
/// end); it then slides back into range in 0.15 s. The delegate hears every move.
///
/// Drawing is clipped by the GL scissor to the view's rectangle on screen, intersected with a
/// scissor already in force, which is restored afterwards. Two fingers pinch-zoom, bounded to a
/// scale of 1. The listener, the container and the touches are not retained by the view beyond
/// the node tree's rules (the container is a child); the delegate is not retained. Main thread
/// only.
class ScrollView : public Layer, public ActionTweenDelegate {
public:
    enum class Direction : int {
        HORIZONTAL = 0,
        VERTICAL = 1,
        BOTH = 2,
    };

    /// A 200 x 200 point view over a new container layer; autoreleased, null when it cannot be
    /// made.
    static ScrollView* create();
    bool init() override;
    /// Without a container, a new layer anchored at its lower-left corner is made. Touch on,
    /// bouncing on, clipping on, both directions.
    bool initWithViewSize(const Size& size, Node* container = nullptr);

    // View and container.

    /// Also the node's own content size.
    void setViewSize(const Size& size);
    const Size& getViewSize() const { return viewSize_; }
    /// Replaces every child with the node (a null node is ignored), anchored at its lower-left
    /// corner. The insets are not recomputed: set the content size first.
    void setContainer(Node* container);
    Node* getContainer() const { return container_; }
    /// The container's size; recomputes the insets. Nothing without a container.
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const override;
    /// Children other than the container go into the container.
    using Node::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;

    // Behaviour.

    virtual void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }
    /// Off clamps every non-animated offset to the range.
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }
    /// Off drops the held touches and the drag state at once; a running glide goes on.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchListener_ != nullptr; }
    bool isDragging() const { return dragging_; }
    bool isTouchMoved() const { return touchMoved_; }

    // Offsets, in points.

    Vec2 getContentOffset() const;
    /// Animated: a 0.15 s move. Otherwise at once, clamped when not bounceable; the delegate
    /// hears of it.
    void setContentOffset(Vec2 offset, bool animated = false);
    /// Moves the container in `seconds`, the delegate hearing every frame and at the end. A
    /// drag that begins meanwhile silences the notices, not the move.
    void setContentOffsetInDuration(Vec2 offset, float seconds);
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const { return Vec2::ZERO; }
    /// The glide's limits: 0.2 x the view beyond each end.
    void updateInset();
    /// Brings the container back into range along the scroll direction's axes.
    void relocateContainer(bool animated);
    /// Bounded to the zoom range (1 to 1); keeps the zoom centre in place.
    void setZoomScale(float scale);
    /// The view's rectangle in world (design) points, through every ancestor's signed scale;
    /// rotation is not considered.
    Rect getViewRect() const;
    /// False as soon as an ancestor is hidden.
    bool isTouchInsideAncestorsVisible() const;

    // Touch handlers: claimed one-by-one, never swallowed.

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    /// Zooms to `value`, whatever the key.
    void updateTweenAction(float value, const std::string& key) override;

    /// Queues the scissor around the children, which are not re-sorted here.
    void visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) override;
    using Node::visit;

protected:
    ScrollView() = default;

private:
    /// One frame of the glide; the frame's length is not used.
    void deaccelerateScrolling(float deltaSeconds);
    void stepAnimatedScroll(float deltaSeconds);
    void finishAnimatedScroll();
    void notifyScrolled();
    /// Run by the renderer around the children.
    void beginScissor();
    void endScissor();
    /// The move of a one-finger drag step.
    void dragTo(Touch* touch);
    /// Forgets a released or cancelled touch, and the drag once no touch is held.
    void dropTouch(Touch* touch);

    ScrollViewDelegate* delegate_ = nullptr;  // not retained
    Direction direction_ = Direction::BOTH;
    bool dragging_ = false;
    Node* container_ = nullptr;  // a child
    bool touchMoved_ = false;
    Vec2 maxInset_;
    Vec2 minInset_;
    bool bounceable_ = false;
    bool clippingToBounds_ = false;
    // The last drag step: the glide's per-frame velocity.
    Vec2 scrollDistance_;
    // The last drag point in this node's space, or the midpoint of two touches.
    Vec2 touchPoint_;
    // Distance between two touches when the pinch began; 0 otherwise.
    float touchLength_ = 0.0f;
    // The touches claimed, at most 3; not retained: each is dropped by its end or cancel.
    std::vector<Touch*> touches_;
    Size viewSize_;
    float minScale_ = 0.0f;
    float maxScale_ = 0.0f;
    // The scissor box around the children, and the enclosing one it puts back.
    ui::NestedScissor scissor_;
    EventListenerTouchOneByOne* touchListener_ = nullptr;  // owned by the event dispatcher
    CustomCommand beforeDrawCommand_;
    CustomCommand afterDrawCommand_;
};

} // namespace engine::extension
