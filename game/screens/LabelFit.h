#pragma once
// LabelFit: keeps a label's text inside the box it is shown in, in every language. The pictures
// leave room for the English texts; a Korean or Japanese name or line is often wider. Every
// label that shows such a text in a box of a picture is fitted here, once it has its text and
// before it is drawn; a text that already fits is left exactly as it was made.

namespace engine {
class Label;
struct Size;
} // namespace engine

/// Fits `label`'s text into `box`, in points of the label's own space (its content size, before
/// its scale: a label drawn at scale 1 inside a picture takes the picture's pixels). A text too
/// wide for the box wraps at the box's width when the box is high enough for a second line, and
/// the font then shrinks a whole point at a time until the text fits. A box of height 0 keeps
/// the text on one line and only its width counts.
///
/// Only TrueType labels change (the others keep their size: their glyphs are fixed pictures or
/// the system's). Setting another text afterwards keeps the fitted size and does not fit again.
void fitLabel(engine::Label* label, const engine::Size& box);

/// The width a message line has inside "ui/popup_table.png" (388 wide) clear of its border.
constexpr float kPopupTableTextWidth = 356;
