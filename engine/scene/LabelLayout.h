#pragma once
// LabelLayout: places, wraps and aligns the letters of an atlas-drawn label.

namespace engine {

class Label;

/// The three steps of laying out a label's UTF-16 text, in the order the label runs them:
/// place, then (when the text is wider than the maximum line width) wrap and place again,
/// then align. They write the label's letter records, letter count and content size; letter
/// positions are in points, label space, y up, each the top-left corner of its glyph quad.
/// Line height, offsets, advances and kernings come from the atlas in pixels and are divided
/// by the content scale factor on the way to points.
class LabelLayout {
public:
    /// Gives every unit a letter record and sets the content size. Vertical alignment happens
    /// here: with a label height, only whole lines that fit are placed and the letters after
    /// the last fitting line get no record. False only for an empty text (letter count 0).
    static bool placeLetters(Label* label);

    /// Rewrites the label's text with line breaks so that lines fit the maximum line width,
    /// using the records of a first placement; the label must be placed again afterwards.
    /// Breaks only at white space, and between CJK units or where CJK meets other text, so a
    /// word longer than a line stays whole. Units without a glyph are dropped from the text.
    static bool wrapLines(Label* label);

    /// Shifts each line for the horizontal alignment within the content width, which first
    /// grows to the label width when that is wider.
    static bool alignLines(Label* label);
};

} // namespace engine
