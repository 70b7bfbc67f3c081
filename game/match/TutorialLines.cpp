#include "game/match/TutorialLines.h"

#include "engine/foundation/Geometry.h"
#include "engine/scene/Label.h"
#include "game/screens/LabelFit.h"

namespace {

// Points from the screen's left edge: the ball ends 50 pixels into the box, and the text keeps
// 8 points clear of it.
constexpr float kTextLeft = 108;

} // namespace

void fitTutorialLine(engine::Label* line) {
    // A centred line stays right of the ball while its half width is within its x less kTextLeft.
    const float widthPoints = 2 * (line->getPositionX() - kTextLeft);
    fitLabel(line, engine::Size(widthPoints / line->getScaleX(), 0));
}
