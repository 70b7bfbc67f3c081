#pragma once
// TextureProtocol: the interface of nodes that draw one texture with a blend function.

#include "engine/scene/BlendProtocol.h"

namespace engine {

class Texture2D;

/// Implemented by sprites, sprite batches and atlas nodes. Setting a texture usually also picks
/// the blend function from the texture's premultiplied-alpha flag.
class TextureProtocol : public BlendProtocol {
public:
    virtual Texture2D* getTexture() const = 0;
    virtual void setTexture(Texture2D* texture) = 0;
};

} // namespace engine
