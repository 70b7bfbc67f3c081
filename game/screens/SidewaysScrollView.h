#pragma once
// The sideways scrolling row the list screens put their wide content in.

#include "engine/foundation/Geometry.h"

namespace engine {
class Node;
namespace extension {
class ScrollView;
class ScrollViewDelegate;
} // namespace extension
} // namespace engine

/// A horizontal, bouncing scroll view at the screen's lower-left corner, `viewSize` points large,
/// over `container` (its content size is the container's), telling `delegate` of every move;
/// added to `screen` at `z`.
engine::extension::ScrollView* addSidewaysScrollView(engine::Node* screen, int z, engine::Node* container,
                                                     const engine::Size& viewSize,
                                                     engine::extension::ScrollViewDelegate* delegate);
