#pragma once
// BlendProtocol: the interface of nodes that draw with a blend function of their own.

#include "engine/foundation/BlendFunc.h"

namespace engine {

/// Implemented by the drawing nodes (sprites, sprite batches, coloured layers, atlas nodes); the
/// blend pair set here is used from the next draw on.
class BlendProtocol {
public:
    virtual ~BlendProtocol() = default;

    virtual void setBlendFunc(const BlendFunc& blendFunc) = 0;
    virtual const BlendFunc& getBlendFunc() const = 0;
};

} // namespace engine
