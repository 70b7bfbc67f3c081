/*
 * Turns image file names into sprites and passes them to the sprite item's initialisation. Each
 * create overload fills an omitted disabled name with an empty string and an omitted callback with
 * an empty one, then allocates, initialises and autoreleases the item.
 */
#include "engine/scene/MenuItemImage.h"

#include "engine/scene/Sprite.h"

#include <new>

namespace engine {

namespace {

/// A sprite of the picture; null for an empty name or a picture that does not load.
Node* imageFromFile(const std::string& file) {
    // The empty check skips the load for an omitted name; a null from Sprite::create passes
    // through as a missing image.
    return file.empty() ? nullptr : Sprite::create(file);
}

} // namespace

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile) {
    return create(normalFile, selectedFile, std::string(), MenuItemCallback());
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const MenuItemCallback& callback) {
    return create(normalFile, selectedFile, std::string(), callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile) {
    return create(normalFile, selectedFile, disabledFile, MenuItemCallback());
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, const MenuItemCallback& callback) {
    // With nothrow, a failed allocation gives null; the same path deletes an item whose init
    // failed, and deleting null does nothing.
    auto* item = new (std::nothrow) MenuItemImage();
    if (item != nullptr && item->initWithFiles(normalFile, selectedFile, disabledFile, callback)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool MenuItemImage::init() {
    // Three empty names create no sprites, so initWithImages receives three nulls.
    return initWithFiles(std::string(), std::string(), std::string(), MenuItemCallback());
}

bool MenuItemImage::initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                                  const std::string& disabledFile, const MenuItemCallback& callback) {
    // Function arguments are evaluated in an unspecified order, so the three files may load in any
    // order.
    return initWithImages(imageFromFile(normalFile), imageFromFile(selectedFile), imageFromFile(disabledFile),
                          callback);
}

} // namespace engine
