#pragma once
// MenuItemImage: a sprite menu item built from image files.

#include "engine/scene/MenuItemSprite.h"

#include <string>

namespace engine {

/// Each non-empty file name becomes a sprite of that picture; an empty name, or a picture that
/// cannot be loaded, gives no image of that kind (no normal image: a size of 0 x 0).
class MenuItemImage : public MenuItemSprite {
public:
    /// Each autoreleased; null when it cannot be made. An omitted disabled name is empty and
    /// an omitted callback does nothing.
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const MenuItemCallback& callback);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, const MenuItemCallback& callback);

    /// No images and no callback.
    bool init() override;
    /// Always true; a file that does not load only leaves that image out.
    bool initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                       const std::string& disabledFile, const MenuItemCallback& callback);

protected:
    MenuItemImage() = default;
};

} // namespace engine
