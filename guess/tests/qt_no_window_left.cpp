// Qt only: once a window of the number game's form tests is gone, no top-level widget is left.
#include "guess/tests/guess_window.h"

#include <QApplication>

namespace {

const bool checksWindows = [] {
    guess::testing::afterWindowCloses() = [] {
        CHECK_MESSAGE(QApplication::topLevelWidgets().isEmpty(), "a top-level widget is left");
    };
    return true;
}();

} // namespace
