// What the tests of what only Qt shows may reach of its test driver: the widget of a control.
#pragma once

class QWidget;

namespace platform {
class Control;
}

namespace platform::testing {

QWidget* widgetOf(const Control& control);

} // namespace platform::testing
