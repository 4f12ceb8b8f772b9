// Monkey test: 20,000 random user events on the real window (offscreen),
// among them the keys beside it and the controls of the construction
// protocol. Seeded and reproducible: MONKEY_SEED=<n> replays a run,
// MONKEY_EVENTS=<n> changes its length. After every event both sliders lie
// in their ranges; after every redraw the focus rests on "end"; every 100
// events the bitmap equals a fresh drawing of the current angles (with the
// hidden-edge mode of the moment); no handler reports an error.
#include "Application.h"
#include "Companions.h"
#include "HelpWindow.h"
#include "PictureExtras.h"
#include "ProtocolWindow.h"
#include "QtCanvas.h"
#include "Scene.h"
#include "Unit1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QWheelEvent>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// An unset or empty variable gives the fallback. Text that does not start with a number gives 0,
// as strtoul converts nothing.
unsigned long EnvironmentNumber(const char* name, unsigned long fallback) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0')
        return fallback;
    return std::strtoul(value, nullptr, 10);
}

// Qt Test warns about every pointer position beyond the window; the monkey
// puts them there on purpose.
QtMessageHandler previousHandler = nullptr;
// Both the type and the beginning of the text have to match for a message to be dropped;
// everything else goes on to the handler that was there before. That one is known only after
// qInstallMessageHandler has returned it.
void QuietOutsideWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text.startsWith(QStringLiteral("Mouse event at ")))
        return;
    previousHandler(type, context, text);
}

// All choices come from one generator, so a run depends on the order and number of the draws:
// adding or removing a single one changes every later event for the same seed. Form1 must be shown
// and its companions installed before the first Act().
class Monkey {
public:
    // The generator takes 32 bits of seed, so seeds that agree in their low 32 bits give the same
    // run.
    explicit Monkey(unsigned long seed) : random_(seed) {}

    // Performs one random event and returns what it was, for the log.
    std::string Act() {
        std::ostringstream what;
        // The limits add up to the shares in percent: 22 press, 12 release, 30 move, 6 double
        // click, 14 key, 5 wheel, 4 companion, 4 resize and 3 minimise or restore. A kind of 33
        // still releases, 34 moves. Presses outnumber releases, so many moves happen with a button
        // held.
        const int kind = Pick(0, 99);
        if (kind < 22)
            Press(what);
        else if (kind < 34)
            Release(what);
        else if (kind < 64)
            Move(what);
        else if (kind < 70)
            DoubleClick(what);
        else if (kind < 84)
            Key(what);
        else if (kind < 89)
            Wheel(what);
        else if (kind < 93)
            Companion(what);
        else if (kind < 97)
            Resize(what);
        else
            MinimiseOrRestore(what);
        // Events that were queued meanwhile, such as repaints and size changes, are handled here,
        // so the checks that follow see their effects too.
        QCoreApplication::processEvents();
        return what.str();
    }

private:
    // Both ends are included. The standard leaves open how a distribution uses the generator, so a
    // seed replays exactly with the same standard library.
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    // Of the hundred values 0 to 99, exactly the first percent of them count: Chance(60) holds for
    // 0 to 59.
    bool Chance(int percent) { return Pick(0, 99) < percent; }

    // Mouse events are sent to the window and not to a widget, so Qt itself finds the receiver, as
    // for a real mouse. The handle exists only once the window has been created on the screen.
    QWindow* Window() { return Form1->windowHandle(); }

    // Keys act in the active window, and the monkey's other events may have
    // activated another: the window is made active first, however long the
    // window system takes.
    static void Activate(QWidget* window) {
        window->activateWindow();
        // The wait keeps handling events and ends as soon as the window is active, after 30
        // seconds at the latest. A failure is recorded, but the event is still carried out.
        EXPECT_TRUE(
            QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 30000))
            << window->windowTitle().toStdString() << " did not become the active window";
    }

    Qt::MouseButton AnyButton() {
        static const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton,
                                                  Qt::MiddleButton};
        return buttons[Pick(0, 2)];
    }

    Qt::KeyboardModifiers AnyModifiers() {
        // Mostly none, so that plain drags and presses happen often.
        Qt::KeyboardModifiers mods;
        // In 60 of 100 cases nothing is added, and of the rest one in eight also ends without a
        // modifier, so about 65 percent of the events are plain.
        if (Chance(60))
            return mods;
        if (Chance(50))
            mods |= Qt::ShiftModifier;
        if (Chance(50))
            mods |= Qt::ControlModifier;
        if (Chance(50))
            mods |= Qt::AltModifier;
        return mods;
    }

    // A position in window coordinates: mostly on the picture (which starts
    // at (8, 8)), sometimes elsewhere in or near the window, sometimes up to
    // 100,000 pixels away from the picture on either side.
    QPoint AnyPosition() {
        const int where = Pick(0, 99);
        // Six in ten positions fall on the picture, two in ten in or around the window and two in
        // ten far away; the 8 is the picture's offset in the window.
        if (where < 60)
            return QPoint(8 + Pick(0, kPictureWidth - 1), 8 + Pick(0, kPictureHeight - 1));
        if (where < 80)
            return QPoint(Pick(-50, 800), Pick(-50, 700));
        return QPoint(8 + Pick(-100000, 100000), 8 + Pick(-100000, 100000));
    }

    static const char* Name(Qt::MouseButton b) {
        return b == Qt::LeftButton ? "left" : b == Qt::RightButton ? "right" : "middle";
    }

    // The result follows the button or key directly, as in "press left+Shift+Alt", and is empty
    // without modifiers.
    static std::string Describe(Qt::KeyboardModifiers mods) {
        std::string s;
        if (mods & Qt::ShiftModifier)
            s += "+Shift";
        if (mods & Qt::ControlModifier)
            s += "+Ctrl";
        if (mods & Qt::AltModifier)
            s += "+Alt";
        return s;
    }

    // Taking off the 8 turns window coordinates into the picture's own, so a press at (8, 8) is
    // logged as (0, 0).
    static std::ostream& At(std::ostream& out, QPoint p) {
        return out << " at (" << p.x() - 8 << ", " << p.y() - 8 << ") of the picture";
    }

    void Press(std::ostream& what) {
        // The draws are made in statements of their own, which fixes their order; as arguments of
        // one call they could be evaluated in any order.
        const Qt::MouseButton button = AnyButton();
        const Qt::KeyboardModifiers mods = AnyModifiers();
        const QPoint at = AnyPosition();
        what << "press " << Name(button) << Describe(mods);
        At(what, at);
        // Qt Test remembers the button as held until it is released; Release and Move read that
        // state, so the monkey keeps none of its own.
        QTest::mousePress(Window(), button, mods, at);
    }

    void Release(std::ostream& what) {
        // Usually a button that is held, so that drags end.
        Qt::MouseButton button = AnyButton();
        const Qt::MouseButtons held = QTestPrivate::qtestMouseButtons;
        // Each held button takes the place of the random one with a chance of 70 percent, and a
        // later one in the list replaces an earlier one. With the left button alone held, it is
        // released in about 80 percent of the cases: 70, plus a third of the remaining 30.
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            if ((held & b) && Chance(70))
                button = b;
        const QPoint at = AnyPosition();
        what << "release " << Name(button);
        At(what, at);
        QTest::mouseRelease(Window(), button, AnyModifiers(), at);
    }

    void Move(std::ostream& what) {
        // With whatever buttons are held: a drag step if one is.
        const Qt::KeyboardModifiers mods = AnyModifiers();
        const QPoint at = AnyPosition();
        // The stream has to be set back to decimal, or the coordinates that At() writes next would
        // come out in hexadecimal.
        what << "move" << Describe(mods) << " with buttons 0x" << std::hex
             << int(QTestPrivate::qtestMouseButtons) << std::dec;
        At(what, at);
        // A move names no button of its own; the buttons held during it come from Qt Test's state.
        QTest::mouseEvent(QTest::MouseMove, Window(), Qt::NoButton, mods, at);
    }

    void DoubleClick(std::ostream& what) {
        const Qt::MouseButton button = AnyButton();
        const Qt::KeyboardModifiers mods = AnyModifiers();
        const QPoint at = AnyPosition();
        what << "double click " << Name(button) << Describe(mods);
        At(what, at);
        QTest::mouseDClick(Window(), button, mods, at);
    }

    TTrackBar* AnySlider() { return Chance(50) ? Form1->TrackBar1 : Form1->TrackBar2; }

    void Key(std::ostream& what) {
        static const Qt::Key keys[] = {Qt::Key_Left,   Qt::Key_Right,    Qt::Key_Up,   Qt::Key_Down,
                                       Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
        // The names stand in the same order as the keys, since one index serves both arrays.
        static const char* const names[] = {"Left", "Right",  "Up",   "Down",
                                            "PgUp", "PgDown", "Home", "End"};
        TTrackBar* slider = AnySlider();
        const int k = Pick(0, 7);
        const Qt::KeyboardModifiers mods = AnyModifiers();
        what << "key " << names[k] << Describe(mods) << " on "
             << (slider == Form1->TrackBar1 ? "TrackBar1" : "TrackBar2");
        // As if the user had tabbed to the slider first.
        slider->setFocus(Qt::TabFocusReason);
        // If the key changes the slider, the redraw is expected to leave the focus on "end", so
        // the slider needs the focus anew for each key.
        QTest::keyClick(slider, keys[k], mods);
    }

    void Wheel(std::ostream& what) {
        QWidget* target =
            Chance(80) ? static_cast<QWidget*>(AnySlider()) : static_cast<QWidget*>(Form1->Image1);
        // Zero is possible too: a wheel event without any turn, which has to be harmless as well.
        const int notches = Pick(-3, 3);
        const Qt::KeyboardModifiers mods = AnyModifiers();
        what << "wheel " << notches << " notches" << Describe(mods) << " on "
             << (target == Form1->Image1      ? "Image1"
                 : target == Form1->TrackBar1 ? "TrackBar1"
                                              : "TrackBar2");
        const QPointF at = QPointF(target->rect().center());
        // Qt counts 120 units to a notch, so three notches are 360. The pixel distance stays
        // empty, as with an ordinary mouse wheel.
        QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                          QTestPrivate::qtestMouseButtons, mods, Qt::NoScrollPhase, false);
        // The event goes straight to the chosen widget and is handled before the call returns, so
        // it can live on the stack.
        QApplication::sendEvent(target, &wheel);
    }

    // A key of the companions typed into the main window, or a control of
    // the construction protocol (Save Picture As… excepted: it waits for
    // the user in a modal dialog).
    void Companion(std::ostream& what) {
        // The companions are looked up as a child of the form, where InstallCompanions has to have
        // put them beforehand.
        TCompanions* companions = Form1->findChild<TCompanions*>();
        TProtocolWindow* protocol = companions->Protocol();
        // The protocol window may not exist yet or may be hidden, and then no chance is drawn at
        // all. While it is visible, six in ten of these events go to its controls and the rest to
        // the main window.
        if (protocol && protocol->isVisible() && Chance(60)) {
            ProtocolControl(protocol, what);
            return;
        }
        struct Shortcut {
            const char* name;
            int key;
            Qt::KeyboardModifiers mods;
        };
        static const Shortcut keys[] = {
            {"C", Qt::Key_C, Qt::NoModifier},     {"Shift+C", Qt::Key_C, Qt::ShiftModifier},
            {"+", Qt::Key_Plus, Qt::NoModifier},  {"-", Qt::Key_Minus, Qt::NoModifier},
            {"=", Qt::Key_Equal, Qt::NoModifier}, {"Esc", Qt::Key_Escape, Qt::NoModifier},
            {"H", Qt::Key_H, Qt::NoModifier},     {"Ctrl+C", Qt::Key_C, Qt::ControlModifier},
            {"F2", Qt::Key_F2, Qt::NoModifier},   {"F1", Qt::Key_F1, Qt::NoModifier},
        };
        // The range follows the size of the table, so a new row takes part without further
        // changes.
        const Shortcut& k = keys[Pick(0, int(std::size(keys)) - 1)];
        what << "key " << k.name << " in the main window";
        Activate(Form1);
        // The key goes to the widget with the focus, as typing would; when nothing has the focus,
        // the form itself takes it.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : Form1;
        QTest::keyClick(target, Qt::Key(k.key), k.mods);
        // A help window that is open is closed half the time after any of these keys, not just
        // after F1, so events also happen while it is open.
        if (companions->Help() && companions->Help()->isVisible() && Chance(50))
            companions->Help()->close();
    }

    void ProtocolControl(TProtocolWindow* protocol, std::ostream& what) {
        // Eight controls are equally likely, and 7 is the default branch; a new case needs this
        // limit raised.
        const int control = Pick(0, 7);
        switch (control) {
        case 0: {
            const int view = Pick(0, int(protocol->ViewButtons.size()) - 1);
            what << "protocol: standard view " << view;
            QTest::mouseClick(protocol->ViewButtons[std::size_t(view)], Qt::LeftButton);
            break;
        }
        case 1: {
            QPushButton* buttons[] = {protocol->FirstButton, protocol->PreviousButton,
                                      protocol->NextButton, protocol->LastButton};
            const int b = Pick(0, 3);
            what << "protocol: step button " << b;
            QTest::mouseClick(buttons[b], Qt::LeftButton);
            break;
        }
        case 2: {
            const int row = Pick(0, protocol->StepList->count() - 1);
            what << "protocol: step row " << row;
            // The item's rectangle is given in the coordinates of the list's viewport, so the
            // click has to go to the viewport and not to the list.
            const QRect rect = protocol->StepList->visualItemRect(protocol->StepList->item(row));
            QTest::mouseClick(protocol->StepList->viewport(), Qt::LeftButton, {}, rect.center());
            break;
        }
        case 3: {
            const bool down = Chance(50);
            what << "protocol: face " << (down ? "Down" : "Up");
            // The arrow keys step through the faces without opening the drop-down list.
            QTest::keyClick(protocol->FaceBox, down ? Qt::Key_Down : Qt::Key_Up);
            break;
        }
        case 4:
            what << "protocol: hidden edges check box";
            QTest::keyClick(protocol->DashedBox, Qt::Key_Space);
            break;
        case 5:
            what << "protocol: Copy Picture";
            QTest::mouseClick(protocol->CopyButton, Qt::LeftButton);
            break;
        case 6:
            what << "protocol: F2 closes it";
            // Once the protocol is closed, Companion() finds it hidden and sends its keys to the
            // main window until it is shown again.
            Activate(protocol);
            QTest::keyClick(protocol, Qt::Key_F2);
            break;
        default: {
            static const int keys[] = {Qt::Key_C, Qt::Key_Plus, Qt::Key_Minus, Qt::Key_Escape,
                                       Qt::Key_H};
            // The upper limit 4 belongs to the five keys above and has to change with them.
            const int key = keys[Pick(0, 4)];
            what << "protocol: key " << QKeySequence(key).toString().toStdString();
            Activate(protocol);
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget()
                                                        : static_cast<QWidget*>(protocol),
                            Qt::Key(key));
            break;
        }
        }
    }

    void Resize(std::ostream& what) {
        // The window may be asked to become far smaller than the picture. The bitmap comparison is
        // not affected, since FreshPicture() takes its size from the bitmap itself.
        const QSize size(Pick(100, 1600), Pick(100, 1200));
        what << "resize to " << size.width() << " x " << size.height();
        Form1->resize(size);
    }

    void MinimiseOrRestore(std::ostream& what) {
        // The choice depends on the window's state, so the two alternate. As this comes up in 3 of
        // 100 events, a minimised window goes through some 30 other events before it is restored.
        if (Form1->isMinimized()) {
            what << "restore";
            Form1->showNormal();
        } else {
            what << "minimise";
            Form1->showMinimized();
        }
    }

    std::mt19937 random_;
};

// The picture that a fresh bitmap gets for the sliders' current positions.
QImage FreshPicture() {
    // Size, angles and scene options are all read from the live form, so the drawing has just the
    // state that the window should be showing.
    const int width = Form1->Image1->Bitmap().Width();
    const int height = Form1->Image1->Bitmap().Height();
    QImage image = NewPictureBitmap(width, height);
    TQtCanvas canvas(image);
    DrawScene(canvas, width, height,
              AnglesFromSliders(Form1->TrackBar1->Position(), Form1->TrackBar2->Position()),
              Form1->Extras->SceneOptions());
    // The image is returned while the canvas still exists, so pending drawing has to reach it
    // first.
    canvas.Flush();
    return image;
}

// The reporter and the message handler are in place before the form is created, so errors during
// its creation count as well. The checks run after every event, and the first failure ends the run
// with the last events in its message.
TEST(Monkey, randomEvents_keepSlidersPictureAndFocusConsistent) {
    const unsigned long seed = EnvironmentNumber("MONKEY_SEED", 20261215);
    const unsigned long events = EnvironmentNumber("MONKEY_EVENTS", 20000);
    // The seed is added to every failure in this test, so a run with a given seed can be repeated
    // from the log alone.
    SCOPED_TRACE("seed " + std::to_string(seed) +
                 " (replay with MONKEY_SEED=" + std::to_string(seed) + ")");

    std::vector<std::string> errors;
    const TErrorReporter previousReporter =
        SetErrorReporter([&](const std::string& message) { errors.push_back(message); });
    previousHandler = qInstallMessageHandler(QuietOutsideWarnings);

    // The order matters: the companions need the form, and the monkey needs both the companions
    // and a window on the screen.
    Application->CreateForm(Form1);
    InstallCompanions(Form1);
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));

    // Every redraw of a slider change ends with the focus on "end".
    long redraws = 0;
    long focusLost = 0;
    for (TTrackBar* slider : {Form1->TrackBar1, Form1->TrackBar2}) {
        // The old handler is copied into the lambda before the new one takes its place; a
        // reference to OnChange would make the handler call itself without end.
        slider->OnChange = [&, original = slider->OnChange](TObject* sender) {
            original(sender);
            ++redraws;
            // The form's own focusWidget() remembers the focus inside the form even while another
            // window is active, so an open protocol or help window does not spoil the check.
            if (Form1->focusWidget() != Form1->Button2)
                ++focusLost;
        };
    }

    // So does every redraw that the extras cause: the form's own handler
    // runs first, then this check.
    long extrasRedraws = 0;
    // Slots run in the order in which they were connected, so this one sees the focus as the
    // form's handler has left it.
    QObject::connect(Form1->Extras, &TPictureExtras::Changed, [&] {
        ++extrasRedraws;
        if (Form1->focusWidget() != Form1->Button2)
            ++focusLost;
    });

    // The last events, shown with a failure.
    std::deque<std::string> recent;
    // The text is put together only when an assertion fails, as the part streamed after it is not
    // evaluated otherwise.
    auto history = [&] {
        std::string text = "last events, oldest first:";
        for (const std::string& e : recent)
            text += "\n  " + e;
        return text;
    };

    Monkey monkey(seed);
    // Counting from 1 makes the numbers in the log match and puts the first picture comparison
    // after event 100.
    for (unsigned long i = 1; i <= events; ++i) {
        recent.push_back("#" + std::to_string(i) + " " + monkey.Act());
        // Twelve events are kept, the failing one included.
        if (recent.size() > 12)
            recent.pop_front();

        // The positions are read once per event, so the messages show the same values that were
        // checked.
        const int azimuth = Form1->TrackBar1->Position();
        const int elevation = Form1->TrackBar2->Position();
        ASSERT_TRUE(azimuth >= 0 && azimuth <= 360)
            << "TrackBar1 at " << azimuth << " after event " << i << "\n"
            << history();
        ASSERT_TRUE(elevation >= 0 && elevation <= 90)
            << "TrackBar2 at " << elevation << " after event " << i << "\n"
            << history();
        // The counter covers all redraws so far, including several within one event, so it has to
        // be zero after each event.
        ASSERT_EQ(focusLost, 0) << "a redraw left the focus elsewhere than on \"end\", by event "
                                << i << "\n"
                                << history();
        ASSERT_TRUE(errors.empty())
            << "handler error \"" << errors.front() << "\" in event " << i << "\n"
            << history();
        // A comparison costs a whole new drawing, so it is made after every hundredth event: 200
        // times in a run of 20,000.
        if (i % 100 == 0) {
            // The pixels have to be equal without any tolerance: whatever sequence of redraws led
            // here, the bitmap may depend only on the current state.
            ASSERT_TRUE(Form1->Image1->Bitmap().Image() == FreshPicture())
                << "the bitmap is not the picture of TrackBar1 " << azimuth << ", TrackBar2 "
                << elevation << " after event " << i << "\n"
                << history();
        }
    }
    std::printf("%lu events, %ld redraws from slider changes, %ld from the extras\n", events,
                redraws, extrasRedraws);
    // Without redraws of both kinds the focus checks would have had nothing to look at. A very
    // short run set through MONKEY_EVENTS can fail here for that reason.
    EXPECT_GT(redraws, 0);
    EXPECT_GT(extrasRedraws, 0);

    // The reporter writes into a list that belongs to this test, so the earlier one is put back
    // before the list goes.
    qInstallMessageHandler(previousHandler);
    SetErrorReporter(previousReporter);
}

} // namespace
