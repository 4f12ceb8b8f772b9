// The windows on a school's screen (1366 x 768 or 1280 x 720, as the
// offscreen platform's configuration makes it): the main window moved onto
// the screen with its form as it is, the protocol's every control within
// the screen, scrolled to where the column is lower than the screen.
#include "Companions.h"
#include "ProtocolWindow.h"
#include "Unit1.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The size the run's configuration gives the screen: SCHOOL_SCREEN=WxH.
QSize ConfiguredScreen() {
    const QList<QByteArray> parts = qgetenv("SCHOOL_SCREEN").split('x');
    return parts.size() == 2 ? QSize(parts[0].toInt(), parts[1].toInt()) : QSize();
}

bool Inside(const QRect& inner, const QRect& outer) { return outer.contains(inner); }

TEST(SchoolScreen, everyControlOfTheMainWindowAndTheProtocolIsOnTheScreen) {
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->geometry().size(), ConfiguredScreen());
    const QRect room = screen->availableGeometry();

    auto form = std::make_unique<TForm1>();
    form->AfterConstruction();
    TCompanions* companions = InstallCompanions(form.get());
    KeepOnScreen(form.get());
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Inside(form->frameGeometry(), room); }))
        << form->frameGeometry().y() << " " << form->frameGeometry().height();
    // The form itself as it is.
    EXPECT_EQ(form->size(), QSize(753, 641));
    for (QWidget* control : form->findChildren<QWidget*>()) {
        if (control->isVisible()) {
            EXPECT_TRUE(Inside(QRect(control->mapToGlobal(QPoint(0, 0)), control->size()), room))
                << control->metaObject()->className();
        }
    }

    companions->ToggleProtocol();
    TProtocolWindow* protocol = companions->Protocol();
    ASSERT_NE(protocol, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(protocol));
    EXPECT_TRUE(Inside(protocol->frameGeometry(), room))
        << protocol->frameGeometry().height() << " on " << room.height();
    // Each control brought into view where the column scrolls, whole
    // within the window and the screen.
    QList<QWidget*> controls;
    for (QWidget* w : protocol->findChildren<QWidget*>())
        if ((qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
             qobject_cast<QListWidget*>(w)) &&
            !w->isHidden())
            controls << w;
    ASSERT_GE(controls.size(), 15); // views, face, steps, turn, exercise, buttons, file
    const QRect window(protocol->mapToGlobal(QPoint(0, 0)), protocol->size());
    for (QWidget* control : controls) {
        // Scrolled to the whole control (a list's own rule shows only its
        // current row).
        const QPoint in = control->mapTo(protocol->Scroll->widget(), QPoint(0, 0));
        protocol->Scroll->ensureVisible(in.x() + control->width() / 2,
                                        in.y() + control->height() / 2, control->width() / 2,
                                        control->height() / 2);
        QCoreApplication::processEvents();
        const QRect at(control->mapToGlobal(QPoint(0, 0)), control->size());
        EXPECT_TRUE(Inside(at, window) && Inside(at, room))
            << control->metaObject()->className() << " " << control->objectName().toStdString()
            << " at " << at.y() << ".." << at.bottom() << " window " << window.y() << ".."
            << window.bottom() << " scroll " << protocol->Scroll->verticalScrollBar()->value()
            << "/" << protocol->Scroll->verticalScrollBar()->maximum();
    }
}

// Where the column fits, the window is the column; where not, as high as
// the room and a scroll bar wider.
TEST(SchoolScreen, theProtocolIsItsColumnOrAsHighAsTheRoom) {
    const QMargins frame(1, 30, 1, 1);
    EXPECT_EQ(TProtocolWindow::FitSize(QSize(426, 922), frame, QRect(0, 0, 1920, 1040), 15),
              QSize(426, 922));
    EXPECT_EQ(TProtocolWindow::FitSize(QSize(426, 922), frame, QRect(0, 0, 1366, 728), 15),
              QSize(441, 697));
    // The main window: moved as little as brings it onto the screen.
    EXPECT_EQ(PlaceOnScreen(QRect(298, 192, 753, 671), QRect(0, 0, 1366, 728)), QPoint(298, 57));
    EXPECT_EQ(PlaceOnScreen(QRect(298, 192, 753, 671), QRect(0, 0, 1920, 1040)), QPoint(298, 192));
    EXPECT_EQ(PlaceOnScreen(QRect(298, 192, 753, 671), QRect(0, 0, 640, 480)), QPoint(0, 0));
}

} // namespace
