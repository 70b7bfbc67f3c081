#pragma once
// The lines of the first match's tutorial box ("tutorial/tutobox.png" along the top of the
// screen at twice its size): labels at twice their size centred on the box, which has a ball at
// its left end. Every line of the box is fitted here, so that none runs in under the ball.

namespace engine {
class Label;
} // namespace engine

/// Fits a line of the tutorial box between the ball and the box's right edge, by its place and
/// scale on the HUD layer: call it once the line has both.
void fitTutorialLine(engine::Label* line);
