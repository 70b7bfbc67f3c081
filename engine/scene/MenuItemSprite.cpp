/*
 * Keeps up to three image nodes as tagged children and shows one of them according to the enabled
 * and selected states. Every setter goes through replaceImage, which adds the node or retags it,
 * fills the slot, and removes the previous node only when no slot still refers to it; each setter
 * then recomputes visibility. selected and unselected change visibility for the selection look,
 * and updateImageVisibility, called from the setters and setEnabled, shows the look for the
 * enabled state.
 */
#include "engine/scene/MenuItemSprite.h"

#include <initializer_list>
#include <new>

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                       const MenuItemCallback& callback) {
    auto* item = new (std::nothrow) MenuItemSprite();
    if (item != nullptr && item->initWithImages(normalImage, selectedImage, disabledImage, callback)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage, const MenuItemCallback& callback) {
    return create(normalImage, selectedImage, nullptr, callback);
}

bool MenuItemSprite::initWithImages(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                    const MenuItemCallback& callback) {
    // This sets the callback and makes enabled_ true before the setters compute visibility from
    // it.
    initWithCallback(callback);
    // The normal image is set first: the other setters refuse the normal node, so a node passed as
    // both normal and selected serves as normal only.
    setNormalImage(normalImage);
    setSelectedImage(selectedImage);
    setDisabledImage(disabledImage);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void MenuItemSprite::setNormalImage(Node* image) {
    if (image == normalImage_) {
        return;
    }
    // A node moving from another kind to normal stops serving as that kind.
    if (image != nullptr && image == selectedImage_) {
        selectedImage_ = nullptr;
    }
    if (image != nullptr && image == disabledImage_) {
        disabledImage_ = nullptr;
    }
    replaceImage(normalImage_, image, kNormalTag);
    if (normalImage_ != nullptr) {
        // A null image leaves the previous content size in place.
        setContentSize(normalImage_->getContentSize());
    }
    updateImageVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    // Only the normal node is refused; a node already in the other of the selected and disabled
    // slots is accepted and then serves as both.
    if (image == selectedImage_ || (image != nullptr && image == normalImage_)) {
        return;
    }
    replaceImage(selectedImage_, image, kSelectedTag);
    updateImageVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    if (image == disabledImage_ || (image != nullptr && image == normalImage_)) {
        return;
    }
    replaceImage(disabledImage_, image, kDisabledTag);
    updateImageVisibility();
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image, int tag) {
    if (image != nullptr) {
        if (image->getParent() == this) {
            // Already a child (another kind's image, or added by hand): adding it again would
            // corrupt the child list.
            image->setTag(tag);
        } else {
            addChild(image, 0, tag);
        }
        // Anchor zero places each image's lower-left corner at its position.
        image->setAnchorPoint(Vec2::ZERO);
    }
    Node* previous = slot;
    slot = image;
    // The slot is updated first, so isImage no longer counts the previous node for this kind; it
    // is removed only when no other slot holds it.
    if (previous != nullptr && !isImage(previous)) {
        removeChild(previous, true);
    }
}

bool MenuItemSprite::isImage(const Node* node) const {
    return node == normalImage_ || node == selectedImage_ || node == disabledImage_;
}

void MenuItemSprite::updateImageVisibility() {
    // Hidden first, shown last: one node may serve as two kinds.
    const bool showDisabled = !enabled_ && disabledImage_ != nullptr;
    for (Node* image : {normalImage_, selectedImage_, disabledImage_}) {
        if (image != nullptr) {
            image->setVisible(false);
        }
    }
    Node* shown = showDisabled ? disabledImage_ : normalImage_;
    if (shown != nullptr) {
        shown->setVisible(true);
    }
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    // With no normal image the visibility is left as it is; the selected flag is still set.
    if (normalImage_ == nullptr) {
        return;
    }
    // A disabled image that is showing is hidden, because the selection look replaces it.
    if (disabledImage_ != nullptr) {
        disabledImage_->setVisible(false);
    }
    if (selectedImage_ != nullptr) {
        normalImage_->setVisible(false);
        selectedImage_->setVisible(true);
    } else {
        normalImage_->setVisible(true);
    }
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    if (normalImage_ == nullptr) {
        return;
    }
    // The normal image is shown whatever enabled_ is.
    for (Node* image : {selectedImage_, disabledImage_}) {
        if (image != nullptr) {
            image->setVisible(false);
        }
    }
    normalImage_->setVisible(true);
}

void MenuItemSprite::setEnabled(bool enabled) {
    // An unchanged state returns early and leaves any selection look in place.
    if (enabled == enabled_) {
        return;
    }
    MenuItem::setEnabled(enabled);
    updateImageVisibility();
}

} // namespace engine
