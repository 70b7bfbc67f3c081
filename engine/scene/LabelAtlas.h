#pragma once
// LabelAtlas: a string shown as one cell of a character grid per byte.

#include "engine/scene/AtlasNode.h"
#include "engine/scene/LabelProtocol.h"

#include <string>

namespace engine {

/// Byte b shows cell (b - start character): cells run left to right, then row by row from the
/// top of the texture. Quads are laid left to right from the node's origin, one item wide each.
/// The director's statistics overlay is made of these.
class LabelAtlas : public AtlasNode, public LabelProtocol {
public:
    /// An empty label atlas without texture, autoreleased; initWithString gives it one.
    static LabelAtlas* create();

    /// Cells of `itemWidth` x `itemHeight` in `texture`, the first showing `startCharMap`.
    /// False when the texture atlas cannot be made.
    bool initWithString(const std::string& text, Texture2D* texture, int itemWidth, int itemHeight,
                        char startCharMap);

    /// Grows the quad room when the text is longer than ever before; the content size becomes
    /// (length x item width, item height).
    void setString(const std::string& text) override;
    const std::string& getString() const override { return text_; }

    /// "<LabelAtlas | Tag = %d, Label = '%s'>".
    std::string getDescription() const override;

    void rebuildQuads() override;

protected:
    LabelAtlas() = default;

    /// Writes the displayed colour (scaled by the opacity when opacity modifies RGB) into
    /// every quad of the text.
    void updateColor() override;

private:
    std::string text_;
    char startChar_ = 0;
};

} // namespace engine
