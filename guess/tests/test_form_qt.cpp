// The number game's window on Qt and Linux only: window flags, screen-reader names, the message
// loop, and a picture file that root cannot read.
#include "guess/tests/guess_window.h"
#include "platform/application.h"

#include "platform/qt/test_driver.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QTimer>
#include <QWidget>

#include <optional>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace guess::testing;

namespace {

// Root may read any file; this takes that power from the thread for a while, so that a file
// without read permission cannot be read by whoever runs the test.
class WithoutReadOverride {
public:
    WithoutReadOverride()
    {
        syscall(SYS_capget, &header_, saved_);
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        syscall(SYS_capset, &header_, reduced);
    }
    ~WithoutReadOverride() { syscall(SYS_capset, &header_, saved_); }
    WithoutReadOverride(const WithoutReadOverride&) = delete;
    WithoutReadOverride& operator=(const WithoutReadOverride&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
};

QWidget* widget(const GuessWindow& window, const char* name)
{
    return platform::testing::widgetOf(window.control(name));
}

} // namespace

TEST_SUITE_BEGIN("guess form on Qt");

TEST_CASE("the frame has no maximise or minimise box and a fixed size")
{
    GuessWindow window;
    const QWidget* form = platform::testing::widgetOf(*window.form);
    CHECK_FALSE(form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    CHECK_FALSE(form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    CHECK(form->size() == QSize(248, 215));
    CHECK(form->minimumSize() == form->maximumSize());
    CHECK_FALSE(qobject_cast<QMenuBar*>(widget(window, "ActionMainMenuBar1"))->isNativeMenuBar());
}

TEST_CASE("fields are named for screen readers by their captions")
{
    GuessWindow window;
    window.startGame("Action2", "1", "9");
    const auto nameOf = [&](const char* field) {
        return QAccessible::queryAccessibleInterface(widget(window, field))
            ->text(QAccessible::Name)
            .toStdString();
    };
    CHECK(nameOf("ot") == "от");
    CHECK(nameOf("otdo") == "до");
    CHECK(nameOf("tx1") == "Игрок:");
    CHECK(nameOf("tx2") == "Компьютер:");
}

TEST_CASE("\"Выход\" ends the message loop")
{
    GuessWindow window;
    window.startGame("Action2", "1", "9");
    QTimer::singleShot(0, [&] { window.driver->choose("Action1"); });
    QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
    CHECK(platform::testing::testApplication().run() == 0);
    CHECK(window.boxes.boxes().empty());
}

// The row of the bad-picture table that needs a reader without root's power to read anything.
TEST_CASE("an unreadable picture, then a working game")
{
    std::optional<WithoutReadOverride> withoutOverride;
    GuessWindow window([&] {
        copyGamePicture();
        REQUIRE(QFile::setPermissions(QString::fromStdString(utf8Of(pictureFile)), {}));
        withoutOverride.emplace();
    });
    withoutOverride.reset();

    REQUIRE(window.boxes.boxes().size() == 1);
    CHECK(window.boxes.boxes()[0].kind == platform::BoxKind::Error);
    CHECK(window.boxes.boxes()[0].text
          == "Cannot open file \"" + utf8Of(fs::current_path() / pictureFile)
                 + "\". Permission denied.");
    CHECK(window.driver->find<platform::Image>("Image1").pictureSize() == platform::Size{0, 0});

    window.boxes.clear();
    window.startGame("Action2", "7", "7");
    window.guess("tx1", "7");
    CHECK(window.texts()
          == std::vector<std::string>{"Вы выиграли!!!\r\nКолличество попыток:1.\rЧисло:7."});
}

TEST_SUITE_END();
