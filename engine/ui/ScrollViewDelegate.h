#pragma once
// ScrollViewDelegate: what a scroll view tells its owner after every move and zoom.

namespace engine::extension {

class ScrollView;

/// Both notices do nothing by default. A screen implements this as a second base and hands the
/// scroll view this sub-object; the view does not retain it.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;

    /// After every move of the container: a drag step, each frame of a glide or an animated
    /// move, and once at the end of an animated move.
    virtual void scrollViewDidScroll(ScrollView* /*view*/) {}
    virtual void scrollViewDidZoom(ScrollView* /*view*/) {}
};

} // namespace engine::extension
