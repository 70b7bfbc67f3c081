// The layout's life cycle, children, arrangement, size and copies.

#include "engine/ui/Layout.h"

#include "engine/foundation/ObjectFactory.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/LayerGradient.h"
#include "engine/ui/LayoutManager.h"
#include "engine/ui/LayoutParameter.h"
#include "engine/ui/RelativeLayoutManager.h"
#include "engine/ui/Scale9Sprite.h"

#include <new>

namespace engine::ui {

namespace {
// Registers the class with the object factory when the program starts.
const ObjectFactory::TypeEntry kFactoryEntry("Layout", &Layout::createForFactory);
} // namespace

// Allocates without throwing. Only a layout whose `init` succeeded is autoreleased and returned.
Layout* Layout::create() {
    auto* layout = new (std::nothrow) Layout();
    if (layout != nullptr && layout->init()) {
        layout->autorelease();
        return layout;
    }
    // Reached when allocation failed (deleting null does nothing) or `init` failed. Both happen
    // before `autorelease`, so deleting here is the only cleanup.
    delete layout;
    return nullptr;
}

Ref* Layout::createForFactory() {
    return create();
}

// Drops the stencil shape that `setClippingEnabled` retained. It is non-null only while stencil
// clipping is on.
Layout::~Layout() {
    if (clippingStencil_ != nullptr) {
        clippingStencil_->release();
    }
}

bool Layout::init() {
    if (!Widget::init()) {
        return false;
    }
    ignoreContentAdaptWithSize(false);
    setContentSize(Size::ZERO);
    setAnchorPoint(Vec2::ZERO);
    // The lambda captures `this`, so the picker always calls back into this layout's own
    // `nearestChildIndex`. A cloned layout gets its own picker from its own `init`, not a copy.
    childPicker = [this](FocusDirection direction, Widget* base) { return nearestChildIndex(direction, base); };
    return true;
}

std::string Layout::getDescription() const {
    return "Layout";
}

// Children.

void Layout::addChild(Node* child) {
    // The one- and two-argument forms check `canAdopt` and then go through the three-argument
    // form, so the layout parameter and the dirty flag are handled there once.
    if (canAdopt(child)) {
        addChild(child, child->getLocalZOrder(), child->getTag());
    }
}

void Layout::addChild(Node* child, int localZOrder) {
    if (canAdopt(child)) {
        addChild(child, localZOrder, child->getTag());
    }
}

void Layout::addChild(Node* child, int localZOrder, int tag) {
    // Only widgets get a layout parameter; a plain node is added as it is.
    if (auto* widget = dynamic_cast<Widget*>(child)) {
        ensureChildLayoutParameter(widget);
    }
    Widget::addChild(child, localZOrder, tag);
    // Marks the children for arrangement at the next visit instead of arranging them now, so many
    // additions cost one arrangement.
    layoutDirty_ = true;
}

void Layout::addChild(Node* child, int localZOrder, const std::string& name) {
    if (auto* widget = dynamic_cast<Widget*>(child)) {
        ensureChildLayoutParameter(widget);
    }
    Widget::addChild(child, localZOrder, name);
    layoutDirty_ = true;
}

void Layout::removeChild(Node* child, bool cleanup) {
    // The flag is set after the base removal, whether or not the node was a child.
    Widget::removeChild(child, cleanup);
    layoutDirty_ = true;
}

void Layout::removeAllChildren() {
    Widget::removeAllChildren();
    layoutDirty_ = true;
}

void Layout::removeAllChildrenWithCleanup(bool cleanup) {
    Widget::removeAllChildrenWithCleanup(cleanup);
    layoutDirty_ = true;
}

// Arrangement.

void Layout::ensureChildLayoutParameter(Widget* child) {
    LayoutParameter* current = child->getLayoutParameter();
    // A parameter of the right kind is kept, so settings already on it survive. ABSOLUTE leaves
    // whatever parameter the child has.
    switch (layoutType_) {
    case Type::VERTICAL:
    case Type::HORIZONTAL:
        if (dynamic_cast<LinearLayoutParameter*>(current) == nullptr) {
            child->setLayoutParameter(LinearLayoutParameter::create());
        }
        break;
    case Type::RELATIVE:
        if (dynamic_cast<RelativeLayoutParameter*>(current) == nullptr) {
            child->setLayoutParameter(RelativeLayoutParameter::create());
        }
        break;
    case Type::ABSOLUTE:
        break;
    }
}

void Layout::setLayoutType(Type type) {
    // There is no same-value check: setting the current type still walks the children and marks
    // them dirty.
    layoutType_ = type;
    for (Node* child : children_) {
        if (auto* widget = dynamic_cast<Widget*>(child)) {
            ensureChildLayoutParameter(widget);
        }
    }
    layoutDirty_ = true;
}

void Layout::forceDoLayout() {
    // Setting the flag first makes `doLayout` run even if nothing changed.
    layoutDirty_ = true;
    doLayout();
}

void Layout::doLayout() {
    if (!layoutDirty_) {
        return;
    }
    // Sorting first means the manager walks the children in their sorted order, not in insertion
    // order.
    sortAllChildren();
    // ABSOLUTE yields no manager, so children keep their positions and only the sort and the flag
    // reset happen.
    if (LayoutManager* manager = createLayoutManager()) {
        manager->doLayout(this);
    }
    // Cleared even without a manager, so an ABSOLUTE layout does not re-sort every frame.
    layoutDirty_ = false;
}

LayoutManager* Layout::createLayoutManager() {
    switch (layoutType_) {
    case Type::VERTICAL:
        return LinearVerticalLayoutManager::create();
    case Type::HORIZONTAL:
        return LinearHorizontalLayoutManager::create();
    case Type::RELATIVE:
        return RelativeLayoutManager::create();
    case Type::ABSOLUTE:
        break;
    }
    return nullptr;
}

// Size, life cycle and drawing.

void Layout::onSizeChanged() {
    Widget::onSizeChanged();
    // The stencil shape is redrawn to the new rectangle, and the cached scissor rectangle is
    // worked out again at the next use.
    resizeStencil();
    layoutDirty_ = true;
    clippingRectDirty_ = true;
    const Size& size = getContentSize();
    if (backgroundImage_ != nullptr) {
        // The picture is kept at the centre of the new size; for example, 200×100 puts it at (100,
        // 50).
        backgroundImage_->setPosition(Vec2(size.width / 2, size.height / 2));
        // Only a nine-sliced picture is stretched to the layout; otherwise it keeps its own size.
        if (backgroundNineSlice_) {
            backgroundImage_->setPreferredSize(size);
        }
    }
    if (colorLayer_ != nullptr) {
        colorLayer_->setContentSize(size);
    }
    if (gradientLayer_ != nullptr) {
        gradientLayer_->setContentSize(size);
    }
}

void Layout::onEnter() {
    Widget::onEnter();
    if (clippingStencil_ != nullptr) {
        clippingStencil_->onEnter();
    }
    // Entering the stage re-arranges the children and recomputes the clipping rectangle, since
    // either may have been built while off stage.
    layoutDirty_ = true;
    clippingRectDirty_ = true;
}

void Layout::onExit() {
    Widget::onExit();
    if (clippingStencil_ != nullptr) {
        clippingStencil_->onExit();
    }
}

void Layout::visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) {
    // An invisible layout skips arranging, clipping and drawing its whole subtree.
    if (!visible_) {
        return;
    }
    adaptRenderers();
    // Arranging happens after the renderers adapt and before the rectangle check, so the children
    // are drawn at this frame's positions.
    doLayout();
    // A move of the layout or of an ancestor moves its rectangle on screen.
    if ((parentFlags & FLAGS_TRANSFORM_DIRTY) != 0 || transformUpdated_) {
        clippingRectDirty_ = true;
    }
    // With clipping off, the base visit draws normally. Otherwise the clipping type picks which
    // visit wraps the children in clipping commands.
    if (!clippingEnabled_) {
        Widget::visit(renderer, parentTransform, parentFlags);
    } else if (clippingType_ == ClippingType::STENCIL) {
        stencilClippingVisit(renderer, parentTransform, parentFlags);
    } else if (clippingType_ == ClippingType::SCISSOR) {
        scissorClippingVisit(renderer, parentTransform, parentFlags);
    }
}

// Copies.

Widget* Layout::createCloneInstance() {
    // The clone is a bare new layout; `copySpecialProperties` then fills in what `Widget` cloning
    // does not copy.
    return Layout::create();
}

void Layout::copySpecialProperties(Widget* model) {
    auto* layout = dynamic_cast<Layout*>(model);
    if (layout == nullptr) {
        return;
    }
    // Nine-slice is set before the picture, so the picture node is created with the right slicing
    // and the cap insets reach it after loading.
    setBackgroundImageNineSlice(layout->backgroundNineSlice_);
    setBackgroundImage(layout->backgroundImageFile_, layout->backgroundImageSource_);
    setBackgroundImageCapInsets(layout->backgroundCapInsets_);
    // The colour type comes before the colour values. Each setter stores its value even without a
    // layer, so the new layer and later setters agree.
    setBackgroundColorType(layout->colorType_);
    setBackgroundColor(layout->color_);
    setBackgroundGradientColors(layout->gradientStart_, layout->gradientEnd_);
    setBackgroundColorOpacity(layout->colorOpacity_);
    setBackgroundGradientVector(layout->gradientVector_);
    setLayoutType(layout->layoutType_);
    setClippingEnabled(layout->clippingEnabled_);
    // `setClippingType` switches clipping off and on around the change, so this keeps the enabled
    // state copied on the line before.
    setClippingType(layout->clippingType_);
    wrapFocus_ = layout->wrapFocus_;
    // `childPicker` is not copied; the clone keeps the one its own `init` bound.
    focusGoesToChild_ = layout->focusGoesToChild_;
}

} // namespace engine::ui
