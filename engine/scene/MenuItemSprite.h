#pragma once
// MenuItemSprite: a menu item that shows one of three nodes: normal, selected or disabled.

#include "engine/scene/MenuItem.h"

namespace engine {

/// Each image is a child of the item while set (tags 1, 2 and 3), anchored at its lower-left
/// corner; the item takes the normal image's content size. Without a selected image the
/// normal one stays visible while selected; without a disabled image the normal one shows
/// while disabled. Colour and opacity cascade to the images.
class MenuItemSprite : public MenuItem {
public:
    /// Autoreleased; null when it cannot be made. Any image may be null. The same node may be
    /// passed as the normal and the selected image: it then serves as the normal one only.
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                  const MenuItemCallback& callback);
    /// Without a disabled image.
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, const MenuItemCallback& callback);

    /// Always true.
    bool initWithImages(Node* normalImage, Node* selectedImage, Node* disabledImage,
                        const MenuItemCallback& callback);

    // Replacing an image removes the previous one of that kind with clean-up (unless it still
    // serves as another kind). Passing the current image of that kind changes nothing; the
    // normal image can never serve as the selected or disabled one, so passing it there
    // changes nothing either.

    /// Also sets the item's content size from the image (kept when the image is null).
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normalImage_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabledImage_; }

    void selected() override;
    void unselected() override;
    /// Shows the disabled image, when there is one, while disabled.
    void setEnabled(bool enabled) override;

protected:
    MenuItemSprite() = default;

    /// Shows the image that fits the enabled state, unselected.
    virtual void updateImageVisibility();

private:
    enum ImageTag : int {
        kNormalTag = 1,
        kSelectedTag = 2,
        kDisabledTag = 3,
    };

    /// Puts `image` in `slot` as the image of that kind; see the setters.
    void replaceImage(Node*& slot, Node* image, int tag);
    /// Whether the node serves as one of the three images.
    bool isImage(const Node* node) const;

    // Children of the item while set; the item's child list holds the references.
    Node* normalImage_ = nullptr;
    Node* selectedImage_ = nullptr;
    Node* disabledImage_ = nullptr;
};

} // namespace engine
