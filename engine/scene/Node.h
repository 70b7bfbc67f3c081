#pragma once
// Node: the root class of everything drawn and of every screen. A node has a place in a tree,
// a local transform, a colour and opacity that may cascade to its children, and it is the target
// through which actions, scheduled functions and event listeners reach the engine's services.

#include "engine/foundation/AffineTransform.h"
#include "engine/foundation/Color.h"
#include "engine/foundation/Geometry.h"
#include "engine/foundation/Mat4.h"
#include "engine/foundation/Quaternion.h"
#include "engine/foundation/Ref.h"
#include "engine/foundation/Timer.h"
#include "engine/foundation/Vec2.h"
#include "engine/foundation/Vec3.h"
#include "engine/foundation/Vector.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class Action;
class ActionManager;
class Component;
class ComponentContainer;
class Director;
class EventDispatcher;
class GLProgram;
class GLProgramState;
class Renderer;
class Scene;
class Scheduler;
class Touch;

/// A node on or off the running stage.
///
/// Ownership: a parent retains its children; the parent pointer is not retained. A node retains
/// the scheduler, action manager and event dispatcher it uses (the director's, from
/// construction), and its user object. It owns its component container.
///
/// Setters compare with the stored value and do nothing when it is unchanged; a change marks the
/// transform dirty, and the node-to-parent transform is rebuilt lazily when next asked for.
/// Positions, sizes and anchors in points unless named otherwise; angles in degrees.
/// Subclasses that override a life-cycle operation call the base version. Main thread only.
class Node : public Ref {
public:
    /// Bits handed down the walk to every visit and draw: a child whose flags carry a dirty bit
    /// recomputes its model-view matrix.
    enum VisitFlags : std::uint32_t {
        FLAGS_TRANSFORM_DIRTY = 1u << 0,
        FLAGS_CONTENT_SIZE_DIRTY = 1u << 1,
        FLAGS_DIRTY_MASK = FLAGS_TRANSFORM_DIRTY | FLAGS_CONTENT_SIZE_DIRTY,
    };

    /// The tag of a node that was never given one.
    static constexpr int INVALID_TAG = -1;

    ~Node() override;

    /// "<Node | Tag = %d" (there is no closing bracket).
    virtual std::string getDescription() const;

    // Ordering. The local z-order orders siblings (below 0: drawn before the parent); the
    // global z-order orders the render queue and the event dispatcher's scene-graph priority.

    /// Stores z, has the parent re-sort its children and marks the node's listeners for re-sorting.
    virtual void setLocalZOrder(int localZOrder);
    virtual void setZOrder(int localZOrder) { setLocalZOrder(localZOrder); }
    /// Stores z only: no re-sort, no dispatcher notice.
    virtual void assignLocalZOrder(int localZOrder) { localZOrder_ = localZOrder; }
    virtual int getLocalZOrder() const { return localZOrder_; }
    virtual int getZOrder() const { return getLocalZOrder(); }
    virtual void setGlobalZOrder(float globalZOrder);
    virtual float getGlobalZOrder() const { return globalZOrder_; }
    /// Tie-break among siblings of equal local z-order: lower arrived earlier.
    int getOrderOfArrival() const { return orderOfArrival_; }
    void setOrderOfArrival(int orderOfArrival) { orderOfArrival_ = orderOfArrival; }

    // Scale.

    virtual void setScaleX(float scaleX);
    virtual float getScaleX() const { return scaleX_; }
    virtual void setScaleY(float scaleY);
    virtual float getScaleY() const { return scaleY_; }
    virtual void setScaleZ(float scaleZ);
    virtual float getScaleZ() const { return scaleZ_; }
    /// Sets X, Y and Z.
    virtual void setScale(float scale);
    /// The X factor.
    virtual float getScale() const { return scaleX_; }
    /// Sets X and Y; Z stays.
    virtual void setScale(float scaleX, float scaleY);

    // Position, in the parent's space.

    /// Turns normalized positioning off.
    virtual void setPosition(const Vec2& position);
    /// Fractions of the parent's content size; the position follows at the next walk, which
    /// needs the node to have a parent.
    virtual void setNormalizedPosition(const Vec2& position);
    virtual const Vec2& getPosition() const { return position_; }
    virtual const Vec2& getNormalizedPosition() const { return normalizedPosition_; }
    virtual void setPosition(float x, float y);
    virtual void getPosition(float* x, float* y) const;
    virtual void setPositionX(float x);
    virtual float getPositionX() const { return position_.x; }
    virtual void setPositionY(float y);
    virtual float getPositionY() const { return position_.y; }
    virtual void setPosition3D(const Vec3& position);
    virtual Vec3 getPosition3D() const;
    virtual void setPositionZ(float positionZ);
    virtual void setVertexZ(float vertexZ) { setPositionZ(vertexZ); }
    virtual float getPositionZ() const { return positionZ_; }
    virtual float getVertexZ() const { return getPositionZ(); }

    // Skew, anchor, size, visibility.

    virtual void setSkewX(float skewXDegrees);
    virtual float getSkewX() const { return skewX_; }
    virtual void setSkewY(float skewYDegrees);
    virtual float getSkewY() const { return skewY_; }
    /// Normalized: (0, 0) is the lower-left corner of the content, (1, 1) the upper-right.
    virtual void setAnchorPoint(const Vec2& anchorPoint);
    virtual const Vec2& getAnchorPoint() const { return anchorPoint_; }
    virtual const Vec2& getAnchorPointInPoints() const { return anchorPointInPoints_; }
    /// Unscaled, in points.
    virtual void setContentSize(const Size& contentSize);
    virtual const Size& getContentSize() const { return contentSize_; }
    /// A hidden node and all its descendants are neither walked nor drawn.
    virtual void setVisible(bool visible);
    virtual bool isVisible() const { return visible_; }

    // Rotation. Positive angles turn clockwise on screen. A plain rotation sets both Z parts;
    // setting one part alone skews the node (rotationSkewX turns its vertical axis, rotationSkewY
    // its horizontal axis).

    virtual void setRotation(float degrees);
    virtual float getRotation() const { return rotationZX_; }
    /// X and Y rotations, and both parts of the Z rotation from z.
    virtual void setRotation3D(const Vec3& degrees);
    virtual Vec3 getRotation3D() const;
    virtual void setRotationQuat(const Quaternion& quaternion);
    virtual Quaternion getRotationQuat() const { return rotationQuat_; }
    virtual void setRotationSkewX(float degrees);
    virtual void setRotationX(float degrees) { setRotationSkewX(degrees); }
    virtual float getRotationSkewX() const { return rotationZX_; }
    virtual float getRotationX() const { return getRotationSkewX(); }
    virtual void setRotationSkewY(float degrees);
    virtual void setRotationY(float degrees) { setRotationSkewY(degrees); }
    virtual float getRotationSkewY() const { return rotationZY_; }
    virtual float getRotationY() const { return getRotationSkewY(); }
    /// When set, the lower-left corner of the content (not the anchor) lands on the position.
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    virtual bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    // Children. They are kept in insertion order and sorted lazily (by local z-order, then order
    // of arrival) before the next walk. A null child is ignored with a log line; a child that
    // already has a parent must be removed from it first (asserted in debug builds).

    /// With the child's own local z-order and name.
    virtual void addChild(Node* child);
    /// With the child's own name.
    virtual void addChild(Node* child, int localZOrder);
    /// Sets the child's tag; its name stays.
    virtual void addChild(Node* child, int localZOrder, int tag);
    /// Sets the child's name; its tag stays.
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    /// The first child in list order with this tag, else null.
    virtual Node* getChildByTag(int tag) const;
    /// The first child in list order with this name, else null.
    virtual Node* getChildByName(const std::string& name) const;
    /// Calls `callback` on every descendant matching `pattern` until it returns true. The pattern
    /// is a "/"-separated path of regular expressions (ECMAScript), each matched against a whole
    /// name, one level per segment. A leading "//" starts the path at every depth below this
    /// node; a trailing "/.." is replaced by a leading segment matching any name made of letters
    /// and digits. Patterns of one or two characters are taken as they are. This node itself is
    /// never a candidate; an invalid expression is logged and matches nothing.
    virtual void enumerateChildren(const std::string& pattern, const std::function<bool(Node*)>& callback) const;
    /// The children, each retained, in their current order (sorted only by the walk or
    /// `sortAllChildren`).
    virtual Vector<Node*>& getChildren() { return children_; }
    virtual const Vector<Node*>& getChildren() const { return children_; }
    virtual ssize_t getChildrenCount() const { return children_.size(); }
    /// Stores the pointer, not retained; the parent's child operations call it.
    virtual void setParent(Node* parent);
    virtual Node* getParent() { return parent_; }
    virtual const Node* getParent() const { return parent_; }

    // Removal. With cleanup the removed nodes also lose their actions and scheduled functions
    // for good; without it they keep them, paused. The parent's reference is released last, so
    // a removed node survives only when something else holds one.

    virtual void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);
    /// Nothing when `child` is not a child of this node.
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    /// Gives `child` (which must be a child of this node) a new local z-order and puts it behind
    /// its equal-z siblings at the next sort.
    virtual void reorderChild(Node* child, int localZOrder);
    /// Sorts the children when something changed their order since the last sort.
    virtual void sortAllChildren();

    // Identity and user data.

    virtual int getTag() const { return tag_; }
    virtual void setTag(int tag) { tag_ = tag; }
    virtual std::string getName() const { return name_; }
    virtual void setName(const std::string& name);
    /// Not owned.
    virtual void* getUserData() { return userData_; }
    virtual const void* getUserData() const { return userData_; }
    virtual void setUserData(void* userData) { userData_ = userData; }
    /// Retained while set.
    virtual Ref* getUserObject() { return userObject_; }
    virtual const Ref* getUserObject() const { return userObject_; }
    virtual void setUserObject(Ref* userObject);

    // Drawing program.

    /// Retained while set; null for nodes that draw nothing.
    GLProgramState* getGLProgramState() const { return glProgramState_; }
    virtual void setGLProgramState(GLProgramState* state);
    /// Takes the shared state of `program`; nothing when the current state already uses it.
    virtual void setGLProgram(GLProgram* program);
    /// The program of the program state, or null without a state.
    GLProgram* getGLProgram() const;

    // Life cycle. The director drives it on the scene it shows; a running parent drives it on
    // children that join or leave.

    virtual bool isRunning() const { return running_; }
    /// Enters the children, then resumes this node's schedules, actions and listeners and counts
    /// as running.
    virtual void onEnter();
    virtual void onEnterTransitionFinished();
    /// Pauses this node's schedules, actions and listeners, stops counting as running, then
    /// exits the children.
    virtual void onExit();
    virtual void onExitTransitionStarted();
    /// Drops this node's and its descendants' actions and scheduled functions for good.
    virtual void cleanup();

    // Drawing.

    /// Queues this node's own render commands; nothing in the base.
    virtual void draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags);
    /// Draws with the director's renderer, this node's model-view transform and a dirty transform.
    virtual void draw();
    /// Walks this node and its descendants in draw order: children below local z 0, this node,
    /// the other children. Hidden subtrees are skipped whole.
    virtual void visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags);
    /// Walks with the director's renderer and the top of its modelview stack.
    virtual void visit();

    /// The scene at the root of this node's tree, or null when the root is not a scene or this
    /// node has no parent.
    virtual Scene* getScene() const;
    /// The content rectangle in the parent's space.
    virtual Rect getBoundingBox() const;
    virtual Rect boundingBox() const { return getBoundingBox(); }

    // Services. Each is retained; replacing one makes the old one forget this node.

    virtual void setEventDispatcher(EventDispatcher* dispatcher);
    virtual EventDispatcher* getEventDispatcher() const { return eventDispatcher_; }
    virtual void setActionManager(ActionManager* actionManager);
    virtual ActionManager* getActionManager() { return actionManager_; }
    virtual const ActionManager* getActionManager() const { return actionManager_; }
    virtual void setScheduler(Scheduler* scheduler);
    virtual Scheduler* getScheduler() { return scheduler_; }
    virtual const Scheduler* getScheduler() const { return scheduler_; }

    /// Starts `action` on this node, paused while the node is not running; returns it.
    virtual Action* runAction(Action* action);
    void stopAllActions();

    /// Calls `selector` every frame (every `intervalSeconds` in the second form) until
    /// unscheduled; paused while the node is not running.
    void schedule(ScheduleSelector selector);
    void schedule(ScheduleSelector selector, float intervalSeconds);
    /// Nothing for a null selector.
    void unschedule(ScheduleSelector selector);
    void unscheduleUpdate();
    void unscheduleAllCallbacks();

    /// Resumes (pauses) this node's schedules, actions and listeners, not its descendants'.
    virtual void resume();
    virtual void pause();
    /// Per-frame update: drives the components, if any.
    virtual void update(float deltaSeconds);
    /// Calls `updateTransform` on every child; sprites in a batch override it.
    virtual void updateTransform();

    // Transforms. World space is the space of the root of the tree; the camera and the
    // projection play no part.

    virtual const Mat4& getNodeToParentTransform() const;
    virtual AffineTransform getNodeToParentAffineTransform() const;
    /// Replaces the computed transform until the next property change rebuilds it.
    virtual void setNodeToParentTransform(const Mat4& transform);
    virtual AffineTransform nodeToParentTransform() const { return getNodeToParentAffineTransform(); }
    virtual const Mat4& getParentToNodeTransform() const;
    virtual AffineTransform getParentToNodeAffineTransform() const;
    virtual AffineTransform parentToNodeTransform() const { return getParentToNodeAffineTransform(); }
    virtual Mat4 getNodeToWorldTransform() const;
    virtual AffineTransform getNodeToWorldAffineTransform() const;
    virtual AffineTransform nodeToWorldTransform() const { return getNodeToWorldAffineTransform(); }
    /// Recomputed on every call.
    virtual Mat4 getWorldToNodeTransform() const;
    virtual AffineTransform getWorldToNodeAffineTransform() const;
    virtual AffineTransform worldToNodeTransform() const { return getWorldToNodeAffineTransform(); }
    /// Applied after the node's own transform; null turns it off.
    void setAdditionalTransform(const Mat4* additionalTransform);

    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    /// The touch's location (design points) in this node's space.
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;

    // Components; the container is created on the first add.

    /// False when a component of the same name is already attached.
    virtual bool addComponent(Component* component);
    virtual bool removeComponent(const std::string& name);
    virtual bool removeComponent(Component* component);
    virtual void removeAllComponents();
    Component* getComponent(const std::string& name) const;

    // Colour and opacity. The real values are the node's own; the displayed values are what it
    // shows after cascading from a parent that cascades.

    virtual std::uint8_t getOpacity() const { return realOpacity_; }
    virtual std::uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setOpacity(std::uint8_t opacity);
    virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);
    virtual bool isCascadeOpacityEnabled() const { return cascadeOpacityEnabled_; }
    virtual void setCascadeOpacityEnabled(bool enabled);
    virtual const Color3B& getColor() const { return realColor_; }
    virtual const Color3B& getDisplayedColor() const { return displayedColor_; }
    virtual void setColor(const Color3B& color);
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual bool isCascadeColorEnabled() const { return cascadeColorEnabled_; }
    virtual void setCascadeColorEnabled(bool enabled);
    /// Nothing / false in the base; nodes that draw textures with premultiplied alpha override.
    virtual void setOpacityModifyRGB(bool) {}
    virtual bool isOpacityModifyRGB() const { return false; }

    /// Which cameras draw this node (bit set ANDed with a camera's flag); 1 by default.
    virtual void setCameraMask(std::uint16_t mask, bool applyChildren = true);
    std::uint16_t getCameraMask() const { return cameraMask_; }

    virtual bool init() { return true; }

    /// Derives the flags for the children and refreshes the model-view transform when this node
    /// or an ancestor changed since the previous walk. Called by `visit`.
    std::uint32_t processParentFlags(const Mat4& parentTransform, std::uint32_t parentFlags);
    /// Whether the camera being visited, if any, draws this node.
    bool isVisitableByVisitingCamera() const;

protected:
    Node();

    /// Pushes this node's displayed opacity (colour) into its children when its parent cascades,
    /// else resets them from 255 (white).
    virtual void updateCascadeOpacity();
    virtual void disableCascadeOpacity();
    virtual void updateCascadeColor();
    virtual void disableCascadeColor();
    /// Rewrites what the node draws from its displayed colour and opacity; nothing in the base.
    virtual void updateColor() {}
    /// The displayed colour and opacity as a vertex colour, the colour multiplied by the opacity
    /// when opacity modifies RGB (premultiplied textures).
    Color4B getDisplayedVertexColor() const;

    /// The next number of the process-wide arrival counter (1, 2, 3, ...), shared by every kind
    /// of child list.
    static int takeOrderOfArrival();
    /// Marks the node-to-parent transform, its inverse and the walk's flags dirty.
    void markTransformDirty();
    void updateRotationQuat();
    void updateRotation3D();

    void addChildHelper(Node* child, int localZOrder, int tag, const std::string& name, bool setTag);
    /// The rest of adopting a child already in a list: it enters when this node runs, and takes
    /// this node's cascaded colour and opacity.
    void welcomeChild(Node* child);
    /// The start of taking a child out of a list: it exits when this node runs, is cleaned up
    /// when asked, and forgets its parent.
    void dismissChild(Node* child, bool cleanup);
    void detachChild(Node* child, bool cleanup);
    /// False, with a log line, for a null child; false, asserted in debug builds, for a child
    /// that still has a parent.
    bool canAdopt(const Node* child) const;

    /// Calls `call` on each node of `list` in order, for life-cycle walks. The length is read
    /// again before each access and each node is retained during its call, so a handler that
    /// removes nodes (even its own) cannot make the walk read past the end or use a destroyed
    /// node; a node that left its place during its call does not make the walk skip the next.
    template <class Call>
    static void forEachSafely(const Vector<Node*>& list, Call call) {
        for (ssize_t i = 0; i < list.size();) {
            Node* node = list.at(i);
            node->retain();
            call(node);
            if (i < list.size() && list.at(i) == node) {
                ++i;
            }
            node->release();
        }
    }

    // Transform state.
    float rotationX_ = 0.0f;
    float rotationY_ = 0.0f;
    float rotationZX_ = 0.0f;
    float rotationZY_ = 0.0f;
    Quaternion rotationQuat_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float scaleZ_ = 1.0f;
    Vec2 position_;
    float positionZ_ = 0.0f;
    Vec2 normalizedPosition_;
    bool usingNormalizedPosition_ = false;
    bool normalizedPositionDirty_ = false;
    float skewX_ = 0.0f;
    float skewY_ = 0.0f;
    Vec2 anchorPointInPoints_;
    Vec2 anchorPoint_;
    Size contentSize_;
    bool contentSizeDirty_ = true;
    // Parent transform times node-to-parent, refreshed by the walk.
    Mat4 modelViewTransform_;
    // Caches rebuilt lazily by the const getters.
    mutable Mat4 transform_;
    mutable bool transformDirty_ = true;
    mutable Mat4 inverse_;
    mutable bool inverseDirty_ = true;
    Mat4 additionalTransform_;
    bool useAdditionalTransform_ = false;
    // The transform changed since the last walk.
    bool transformUpdated_ = true;

    // Tree.
    int localZOrder_ = 0;
    float globalZOrder_ = 0.0f;
    Vector<Node*> children_;
    Node* parent_ = nullptr;  // not retained
    Director* director_;
    int tag_ = INVALID_TAG;
    std::string name_;
    std::size_t nameHash_ = 0;
    void* userData_ = nullptr;   // not owned
    Ref* userObject_ = nullptr;  // retained
    GLProgramState* glProgramState_ = nullptr;  // retained
    int orderOfArrival_ = 0;

    // Services, each retained.
    Scheduler* scheduler_;
    ActionManager* actionManager_;
    EventDispatcher* eventDispatcher_;

    bool running_ = false;
    bool visible_ = true;
    bool ignoreAnchorPointForPosition_ = false;
    bool reorderChildDirty_ = false;
    bool transitionFinished_ = false;
    int scriptType_ = 0;
    ComponentContainer* componentContainer_ = nullptr;  // owned

    // Colour.
    std::uint8_t displayedOpacity_ = 255;
    std::uint8_t realOpacity_ = 255;
    Color3B displayedColor_ = Color3B::WHITE;
    Color3B realColor_ = Color3B::WHITE;
    bool cascadeColorEnabled_ = false;
    bool cascadeOpacityEnabled_ = false;
    std::uint16_t cameraMask_ = 1;

private:
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Notifications for an installed script engine (never installed in this system): a
    // per-object engine hears first and may take the notification over, a handler engine hears
    // last.
    bool scriptTakesOver(int action);
    void notifyScriptAfter(int action);

    bool doEnumerate(const std::string& pattern, const std::function<bool(Node*)>& callback) const;
    bool doEnumerateRecursive(const std::string& pattern, const std::function<bool(Node*)>& callback) const;
};

/// The order of siblings: lower local z-order first, then earlier arrival.
bool nodeComparisonLess(const Node* a, const Node* b);

} // namespace engine
