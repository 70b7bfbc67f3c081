/*
 * Builds a focus event from the widget losing the focus and the one getting it.
 */
#include "engine/foundation/EventFocus.h"

namespace engine {

EventFocus::EventFocus(ui::Widget* widgetLosingFocus, ui::Widget* widgetGettingFocus)
    : Event(Type::FOCUS), widgetGettingFocus_(widgetGettingFocus), widgetLosingFocus_(widgetLosingFocus) {}

} // namespace engine
