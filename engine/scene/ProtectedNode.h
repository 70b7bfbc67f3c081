#pragma once
// ProtectedNode: a node with a second, hidden child list (the protected children) for the parts
// a widget draws itself, kept apart from the children its users add.

#include "engine/scene/Node.h"

namespace engine {

/// Protected children follow the node through the life cycle, the walk, the colour and opacity
/// cascade and the camera mask like ordinary children, but the public child operations (add,
/// remove, look up, enumerate, count) never see them. They are retained while in the list.
///
/// Draw order: ordinary children below local z 0, protected children below 0, the node itself,
/// the other protected children, the other ordinary children.
class ProtectedNode : public Node {
public:
    ~ProtectedNode() override;

    // Protected children. A null child is ignored with a log line; a child that already has a
    // parent must leave it first (asserted in debug builds).

    /// With the child's own local z-order and tag.
    virtual void addProtectedChild(Node* child);
    /// With the child's own tag.
    virtual void addProtectedChild(Node* child, int localZOrder);
    virtual void addProtectedChild(Node* child, int localZOrder, int tag);
    /// The first protected child in list order with this tag, else null.
    virtual Node* getProtectedChildByTag(int tag);
    /// Nothing when `child` is not a protected child of this node.
    virtual void removeProtectedChild(Node* child, bool cleanup = true);
    virtual void removeProtectedChildByTag(int tag, bool cleanup = true);
    virtual void removeAllProtectedChildren() { removeAllProtectedChildrenWithCleanup(true); }
    virtual void removeAllProtectedChildrenWithCleanup(bool cleanup);
    virtual void reorderProtectedChild(Node* child, int localZOrder);
    /// Sorts the protected children when their order changed since the last sort.
    virtual void sortAllProtectedChildren();

    // Node operations that also reach the protected children, after the ordinary ones.

    void onEnter() override;
    void onEnterTransitionFinished() override;
    void onExit() override;
    void onExitTransitionStarted() override;
    void cleanup() override;
    /// Unlike a plain node, a camera that does not draw this node skips its whole subtree.
    void visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) override;
    using Node::visit;
    /// Protected children always follow the displayed opacity (colour), cascading or not.
    void updateDisplayedOpacity(std::uint8_t parentOpacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;
    void setCameraMask(std::uint16_t mask, bool applyChildren = true) override;

protected:
    ProtectedNode() = default;

    void disableCascadeOpacity() override;
    void disableCascadeColor() override;

    Vector<Node*> protectedChildren_;
    bool reorderProtectedChildDirty_ = false;
};

} // namespace engine
