#pragma once
// EventFocus: a UI widget handing the input focus to another.

#include "engine/foundation/Event.h"

namespace engine {

namespace ui {
class Widget;
}

/// Either widget may be null. Neither is retained: the widgets outlive the dispatch.
class EventFocus : public Event {
public:
    EventFocus(ui::Widget* widgetLosingFocus, ui::Widget* widgetGettingFocus);

    ui::Widget* getWidgetLosingFocus() const { return widgetLosingFocus_; }
    ui::Widget* getWidgetGettingFocus() const { return widgetGettingFocus_; }

private:
    ui::Widget* widgetGettingFocus_;
    ui::Widget* widgetLosingFocus_;
};

} // namespace engine
