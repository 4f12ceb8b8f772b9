// The free conjugate diameters' window under Qt Test events (offscreen):
// opened from the construction protocol, its handles dragged and moved by
// keys, its step, quarter turn and exercise, and every figure it draws
// compared with the exporter's trace of the same pair.
#include "Companions.h"
#include "FreePairWindow.h"
#include "PictureExtras.h"
#include "ProtocolWindow.h"
#include "TraceWriter.h"
#include "Translations.h"
#include "Unit1.h"
#include "WhenModal.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#include <thread>

// The pair as a failure names it.
void PrintTo(const TConjugatePair& p, std::ostream* out) {
    *out << "M (" << p.MX << ", " << p.MY << ") MP (" << p.PX << ", " << p.PY << ") MQ (" << p.QX
         << ", " << p.QY << ")";
}

namespace {

using THandle = TFreePairHandle::TWhich;

// Seventeen significant digits bring a double through text and back unchanged, so the exporter
// works with the window's own values and not with rounded ones. QString::number writes a decimal
// point in each locale, which keeps the comma free to separate x and y.
QString Number(double v) { return QString::number(v, 'g', 17); }

// The exporter's trace of the window's figure options, without its view
// line (a free figure has no view).
std::string ExporterTrace(const TFigureOptions& options) {
    // The pointer is dereferenced unchecked, so the options passed in must be of a kind that has a
    // pair.
    const TConjugatePair& pair = *KindPair(options.Kind);
    // P and Q are offsets from M, not points: for M (10, 5) and MP (100, -10) the point P lies at
    // (110, -5). The centre therefore goes to the exporter as an argument of its own.
    QStringList arguments = {
        QStringLiteral("--conjugate"),
        QStringLiteral("%1,%2:%3,%4")
            .arg(Number(pair.PX), Number(pair.PY), Number(pair.QX), Number(pair.QY)),
        QStringLiteral("--centre"),
        QStringLiteral("%1,%2").arg(Number(pair.MX), Number(pair.MY)),
        QStringLiteral("--turn"),
        QString::fromLatin1(TurnChoiceName(options.Construction.Turn)),
        QStringLiteral("--format"),
        QStringLiteral("trace"),
        QStringLiteral("-o"),
        QStringLiteral("-")};
    // The exercise takes the place of the step: the options keep their step number while the
    // exercise is on, but it is not passed.
    if (options.Construction.Exercise)
        arguments << QStringLiteral("--exercise");
    else
        arguments << QStringLiteral("--step") << QString::number(options.Construction.Step);
    // EXPORTER must be a string literal supplied by the build, since QStringLiteral works on
    // literals alone.
    QProcess exporter;
    exporter.start(QStringLiteral(EXPORTER), arguments);
    // These checks are EXPECT and not ASSERT because a function that returns a value cannot use
    // ASSERT. After a failure it still returns whatever output there was, and the caller's
    // comparison fails as well.
    EXPECT_TRUE(exporter.waitForFinished(60000));
    EXPECT_EQ(exporter.exitCode(), 0) << exporter.readAllStandardError().toStdString();
    const QByteArray out = exporter.readAllStandardOutput();
    // Without a newline in the output indexOf gives -1, and mid(0) below then returns the text
    // whole instead of cutting it.
    const int firstLine = out.indexOf('\n');
    EXPECT_TRUE(out.startsWith("view ")) << out.left(40).toStdString();
    return out.mid(firstLine + 1).toStdString();
}

// Turns the calls the window has recorded into the exporter's text form by replaying them into a
// trace canvas. No pixels are involved, so a difference shows up as a differing line of text.
std::string WindowTrace(const TFreePairWindow& window) {
    std::string trace;
    TTraceCanvas canvas(trace);
    Replay(window.Calls(), canvas);
    return trace;
}

// The window draws what the exporter draws for its pair and options, and
// what the core records for them.
void ExpectExportersFigure(const TFreePairWindow& window, const std::string& what) {
    SCOPED_TRACE(what);
    // Compares call by call with a recording made in this process; the next check compares text
    // with a separate process. The first shows a window that has not redrawn for its options, the
    // second a window and exporter that disagree about them.
    EXPECT_TRUE(window.Calls() == RecordFigure(TViewAngles{}, window.Options()));
    EXPECT_EQ(WindowTrace(window), ExporterTrace(window.Options()));
}

// The centre is in the coordinates of the handle's parent, which have to be the view's for the
// comparison with ToWidget to hold.
QPoint HandleCentre(const TFreePairWindow& window, THandle which) {
    return window.View->Handle(which)->geometry().center();
}

// Drags a handle with the left button from its centre to the model point
// (x, y), as the user does; by way of the point halfway, unless straight.
void Drag(TFreePairWindow& window, THandle which, double x, double y, bool straight = false) {
    TFreePairHandle* handle = window.View->Handle(which);
    // Both ends stay in floating point, so that the halfway point is rounded to a pixel once, when
    // the event is made.
    const QPointF to = window.View->ToWidget(x, y);
    const QPointF from = handle->geometry().center();
    // Each position where the handle is at that moment: it follows the
    // pointer.
    auto at = [&](QPointF p) { return handle->mapFrom(window.View, p.toPoint()); };
    // The press has to give the handle the keyboard focus too: no caller sets it before a drag,
    // and the test of the moves checks it afterwards.
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, at(from));
    // Halfway first, then the end: the handle follows.
    if (!straight)
        QTest::mouseMove(handle, at((from + to) / 2));
    // A target that is to be refused needs the straight way. With M at (5, 5) and Q at (35, 65), a
    // drag of Q onto M would stop at (20, 35), an offset of (15, 30) that can well be taken, and
    // the pair would no longer be the one at the start.
    QTest::mouseMove(handle, at(to));
    // The local position is worked out again, as the last move may have shifted the handle under
    // the pointer. The release is at the same point of the view and so asks for no further
    // movement.
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, at(to));
}

// Gives each test a window of its own, shown and active before the test body runs. A failed ASSERT
// in SetUp skips the body, so the tests may use the window without checking it.
class FreePairWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<TFreePairWindow>();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Keyboard focus belongs to the active window alone: without the activation and the wait,
        // hasFocus() would stay false for the handles and boxes, and the key tests would fail.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    std::unique_ptr<TFreePairWindow> window;
};

} // namespace

// --- Opening ------------------------------------------------------------------------

TEST(FreePairOpening, fromTheProtocolByItsButtonAndByF3) {
    // Each way of opening gets a new main window, so the check that no free pair window exists yet
    // holds the second time as well.
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "F3" : "button");
        TForm1 form;
        form.AfterConstruction();
        TCompanions* companions = InstallCompanions(&form);
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // Measured after the window is exposed, so that its first layout does not count as a
        // change of size.
        const QSize formSize = form.size();
        companions->ToggleProtocol();
        TProtocolWindow* protocol = companions->Protocol();
        // A shortcut is matched in the active window, so F3 may be sent only once the protocol has
        // become that window.
        ASSERT_TRUE(
            QTest::qWaitFor([protocol] { return QApplication::activeWindow() == protocol; }));
        // The window is made on demand: the protocol returns null for it until the button or F3
        // has opened it.
        ASSERT_EQ(protocol->FreePair(), nullptr);
        if (byKey)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : protocol,
                            Qt::Key_F3);
        else
            QTest::mouseClick(protocol->FreePairButton, Qt::LeftButton);
        TFreePairWindow* free = protocol->FreePair();
        ASSERT_NE(free, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([free] { return QApplication::activeWindow() == free; }));
        // The main window as it was: no control, no size of its own changed.
        EXPECT_EQ(form.size(), formSize);
        // findChildren searches the whole tree below the form, so this also shows that the new
        // window hangs, directly or through other objects, from the main window, and that there is
        // just one.
        EXPECT_EQ(form.findChildren<TFreePairWindow*>().size(), 1);
        // F3 in the main window is no key of it.
        EXPECT_FALSE(form.actions().empty());
        // The list was checked for being empty first, since this loop would pass without testing
        // anything if the form had no actions.
        for (QAction* action : form.actions())
            EXPECT_FALSE(action->shortcuts().contains(QKeySequence(Qt::Key_F3)));
    }
}

TEST(FreePairOpening, takesTheMainWindowsFaceAsThePair) {
    TForm1 form;
    form.AfterConstruction();
    TCompanions* companions = InstallCompanions(&form);
    companions->ToggleProtocol();
    companions->Protocol()->OpenFreePair();
    TFreePairWindow* free = companions->Protocol()->FreePair();
    ASSERT_NE(free, nullptr);
    // isVisible() is true only when the button's window is shown too, so this covers both the
    // button and the opening.
    ASSERT_TRUE(free->FaceButton->isVisible());
    // A copy, so that the comparison after the click is with the old values and not with the
    // window's current pair.
    const TConjugatePair before = free->Pair();
    // No construction shown: nothing taken, and why.
    QTest::mouseClick(free->FaceButton, Qt::LeftButton);
    EXPECT_EQ(free->Pair(), before);
    EXPECT_FALSE(free->StatusLabel->text().isEmpty());

    // From here on the main window shows a construction, so the same click now has a face to take
    // the pair from.
    form.Extras->ShowConstruction(TFace::X100);
    QTest::mouseClick(free->FaceButton, Qt::LeftButton);
    // The expected points are computed from the main window's slider positions, independently of
    // what the free pair window took over.
    const TRytzConstruction face = FaceConstruction(
        TFace::X100, AnglesFromSliders(form.TrackBar1->Position(), form.TrackBar2->Position()));
    const TConjugatePair& pair = free->Pair();
    // The face's P and Q are points, the pair's are offsets, hence the subtraction of M. The
    // tolerance leaves room for values rounded to one decimal, which are off by 0.05 at most. The
    // centre is not compared.
    EXPECT_NEAR(pair.PX, face.P.X - face.M.X, 0.05);
    EXPECT_NEAR(pair.PY, face.P.Y - face.M.Y, 0.05);
    EXPECT_NEAR(pair.QX, face.Q.X - face.M.X, 0.05);
    EXPECT_NEAR(pair.QY, face.Q.Y - face.M.Y, 0.05);
    // This uses the pair as the window holds it, so any rounding on taking it over affects both
    // sides alike.
    ExpectExportersFigure(*free, "the face's pair");
}

// --- Handles ------------------------------------------------------------------------

TEST_F(FreePairWindowTest, startsWithTheExportersFigureFittedAndRescaledOnResize) {
    ExpectExportersFigure(*window, "at start");
    const double scale = window->View->Scale();
    // Both sides grow, because a fitted scale is limited by the tighter one: widening alone might
    // leave it as it was.
    window->resize(window->width() + 300, window->height() + 300);
    // The resize reaches the view through events, so the new scale has to be waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->View->Scale() > scale; }));
    // The handles stay on their points.
    for (THandle which : {TFreePairHandle::M, TFreePairHandle::P, TFreePairHandle::Q}) {
        const TConjugatePair& p = window->Pair();
        // The handles for P and Q sit at M plus the offset, so a handle placed at the bare offset
        // would show only when M is away from the origin.
        const QPointF at = which == TFreePairHandle::M   ? QPointF(p.MX, p.MY)
                           : which == TFreePairHandle::P ? QPointF(p.MX + p.PX, p.MY + p.PY)
                                                         : QPointF(p.MX + p.QX, p.MY + p.QY);
        const QPointF centre = window->View->ToWidget(at.x(), at.y());
        // A widget's geometry is in whole pixels while ToWidget is not, so the centre may be off
        // by a pixel in each direction: the limit is on |dx| + |dy|.
        EXPECT_LE((QPointF(HandleCentre(*window, which)) - centre).manhattanLength(), 2.0);
    }
}

// Runs one chain of moves on a single window, by mouse and by keys, and checks the pair, the
// focus, the status line and the figure after each.
TEST_F(FreePairWindowTest, draggingAndKeysMoveTheHandleAndRedrawTheExportersFigure) {
    window->SetPair(TConjugatePair{0, 0, 80, 20, 30, 60});
    struct TCase {
        const char* what;
        THandle handle;
        bool drag;   // else keys
        double x, y; // drag: to this model point
        Qt::Key key; // keys: this one
        Qt::KeyboardModifiers mods;
        TConjugatePair expected;
    };
    // The order matters: each case starts from the pair the one before it left. Dragging M to (10,
    // 5) keeps both offsets, so P goes from (100, -10) to (110, -5). An arrow key moves by 1 and
    // with Shift by 10, and y grows upwards: Up takes Q's offset from 70 to 80, Down takes M from
    // 5 to 4.
    const TCase cases[] = {
        {"drag P",
         TFreePairHandle::P,
         true,
         100,
         -10,
         Qt::Key_unknown,
         {},
         {0, 0, 100, -10, 30, 60}},
        {"drag Q",
         TFreePairHandle::Q,
         true,
         -20,
         70,
         Qt::Key_unknown,
         {},
         {0, 0, 100, -10, -20, 70}},
        {"drag M carries P and Q",
         TFreePairHandle::M,
         true,
         10,
         5,
         Qt::Key_unknown,
         {},
         {10, 5, 100, -10, -20, 70}},
        {"P right", TFreePairHandle::P, false, 0, 0, Qt::Key_Right, {}, {10, 5, 101, -10, -20, 70}},
        {"Q up by ten",
         TFreePairHandle::Q,
         false,
         0,
         0,
         Qt::Key_Up,
         Qt::ShiftModifier,
         {10, 5, 101, -10, -20, 80}},
        {"M down", TFreePairHandle::M, false, 0, 0, Qt::Key_Down, {}, {10, 4, 101, -10, -20, 80}},
        {"M left by ten",
         TFreePairHandle::M,
         false,
         0,
         0,
         Qt::Key_Left,
         Qt::ShiftModifier,
         {0, 4, 101, -10, -20, 80}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TFreePairHandle* handle = window->View->Handle(c.handle);
        if (c.drag) {
            // The target is a point in the model, not an offset. The two drags of P and Q come
            // while M is still at the origin, where both are the same.
            Drag(*window, c.handle, c.x, c.y);
        } else {
            handle->setFocus(Qt::TabFocusReason);
            // The key below goes to whichever widget has the focus, so it must have arrived at
            // this handle first.
            ASSERT_TRUE(QTest::qWaitFor([handle] { return handle->hasFocus(); }));
            QTest::keyClick(QApplication::focusWidget(), c.key, c.mods);
        }
        // The events carry whole pixels, yet whole model units are expected, so the window has to
        // bring the pointer's position to the unit for a drag to pass.
        EXPECT_EQ(window->Pair(), c.expected);
        EXPECT_TRUE(handle->hasFocus()) << "the handle moved has the keys";
        EXPECT_TRUE(window->StatusLabel->text().isEmpty())
            << window->StatusLabel->text().toStdString();
        ExpectExportersFigure(*window, c.what);
    }
    // The last handle moved says where it is, for a screen reader too.
    const QString description = window->View->Handle(TFreePairHandle::M)->accessibleDescription();
    // M ends at x = 10 - 10 = 0 and y = 5 - 1 = 4 after the three key cases that follow the drags.
    // The description must be that of the last move, not of the drag.
    EXPECT_EQ(description.toStdString(), "Centre M at x = 0, y = 4");
    // The label gives the point and not the offset: P is (0 + 101, 4 - 10) = (101, -6), written
    // with the real minus sign U+2212.
    EXPECT_TRUE(window->PositionLabel->text().contains(QString::fromUtf8("P(101, \u22126)")))
        << window->PositionLabel->text().toStdString();
}

TEST_F(FreePairWindowTest, tabGoesMThenPThenQ) {
    // Only this first focus is set by hand; the later ones must come from the Tab key alone, which
    // is sent to whatever widget has the focus at that moment.
    window->View->Handle(TFreePairHandle::M)->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return window->View->Handle(TFreePairHandle::M)->hasFocus(); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(window->View->Handle(TFreePairHandle::P)->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(window->View->Handle(TFreePairHandle::Q)->hasFocus());
    // Tab must also lead out of the handles: after Q it goes to the step box and not round to M
    // again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(window->StepBox->hasFocus());
}

// Tries moves that end in a pair the window must turn down, and checks that neither the pair nor
// the drawing changes and that the status line names the part at fault.
TEST_F(FreePairWindowTest, aRefusedMoveLeavesThePairAndSaysWhy) {
    struct TCase {
        const char* what;
        TConjugatePair start;
        THandle handle;
        bool drag;
        double x, y; // drag: to this model point
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* named; // in the status line
    };
    // Each case sets its own start, so their order is free. P one unit to the left of (1, 0) would
    // make MP zero; M at 995 moved by ten would reach 1005; MP at 999.5 moved by one would reach
    // 1000.5.
    const TCase cases[] = {
        {"P onto M by a key",
         {0, 0, 1, 0, 30, 60},
         TFreePairHandle::P,
         false,
         0,
         0,
         Qt::Key_Left,
         {},
         "MP"},
        {"Q dragged onto M",
         {5, 5, 80, 20, 30, 60},
         TFreePairHandle::Q,
         true,
         5,
         5,
         Qt::Key_unknown,
         {},
         "MQ"},
        // Beside M, which the core takes (MQ one unit), but Q's handle
        // would lie over M's.
        {"Q dragged beside M",
         {5, 5, 80, 20, 30, 60},
         TFreePairHandle::Q,
         true,
         6,
         5,
         Qt::Key_unknown,
         {},
         "a dragged point"},
        {"M out of range",
         {995, 0, 80, 20, 30, 60},
         TFreePairHandle::M,
         false,
         0,
         0,
         Qt::Key_Right,
         Qt::ShiftModifier,
         "M"},
        {"MP out of range",
         {0, 0, 80, 999.5, 30, 60},
         TFreePairHandle::P,
         false,
         0,
         0,
         Qt::Key_Up,
         {},
         "MP"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // SetPair reports whether it took the pair. A start that was itself refused would leave
        // the pair of the case before and make the checks below meaningless.
        ASSERT_TRUE(window->SetPair(c.start));
        // The calls are copied before the move, so that a redraw in between cannot change what
        // they are compared with.
        const std::vector<TCanvasCall> before = window->Calls();
        if (c.drag) {
            // Straight to the target: a stop halfway could be taken as a move of its own and
            // change the pair.
            Drag(*window, c.handle, c.x, c.y, true);
        } else {
            window->View->Handle(c.handle)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(window->View->Handle(c.handle), c.key, c.mods);
        }
        EXPECT_EQ(window->Pair(), c.start);
        EXPECT_TRUE(window->Calls() == before);
        const QString status = window->StatusLabel->text();
        // The space after the name is part of the check: without it the expected "M" would also
        // match a message about "MP" or "MQ".
        EXPECT_TRUE(status.startsWith(QStringLiteral("Not taken: ") + QLatin1String(c.named) +
                                      QLatin1Char(' ')))
            << status.toStdString();
        EXPECT_FALSE(status.contains(QLatin1Char('\n')));
    }
}

// --- Step, quarter turn, exercise ------------------------------------------------------

TEST_F(FreePairWindowTest, stepTurnAndExerciseChangeTheFigureAsTheExportersOptions) {
    window->SetPair(TConjugatePair{0, 0, 70, 10, 20, 50});
    struct TCase {
        const char* what;
        QWidget* control;
        Qt::Key key;
        int step;
        TTurnChoice turn;
        bool exercise;
    };
    // One sequence on one window, which starts at step 7: Down gives 6, then 5. End goes to the
    // last turn, Right, and Up to the one before it, Left. PageUp asks for ten steps and stops at
    // the box's maximum, 8. The two last rows show that the exercise leaves step and turn as they
    // were.
    const TCase cases[] = {
        {"step 6", window->StepBox, Qt::Key_Down, 6, TTurnChoice::Larger, false},
        {"step 5", window->StepBox, Qt::Key_Down, 5, TTurnChoice::Larger, false},
        {"turn right", window->TurnBox, Qt::Key_End, 5, TTurnChoice::Right, false},
        {"turn left", window->TurnBox, Qt::Key_Up, 5, TTurnChoice::Left, false},
        {"step 8", window->StepBox, Qt::Key_PageUp, 8, TTurnChoice::Left, false},
        {"exercise", window->ExerciseBox, Qt::Key_Space, 8, TTurnChoice::Left, true},
        {"solution again", window->ExerciseBox, Qt::Key_Space, 8, TTurnChoice::Left, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<TCanvasCall> before = window->Calls();
        c.control->setFocus(Qt::TabFocusReason);
        QTest::keyClick(c.control, c.key);
        EXPECT_EQ(window->Options().Construction.Step, c.step);
        EXPECT_EQ(window->Options().Construction.Turn, c.turn);
        EXPECT_EQ(window->Options().Construction.Exercise, c.exercise);
        // Every key here must change the drawing. Without this check a figure that stayed the same
        // would be noticed only through the trace.
        EXPECT_FALSE(window->Calls() == before);
        ExpectExportersFigure(*window, c.what);
    }
}

TEST_F(FreePairWindowTest, specialPairsAreDrawnAsTheCoreDrawsThem) {
    struct TCase {
        const char* what;
        TConjugatePair pair;
        TConstructionCase situation;
    };
    // (60, 20) and (-30, -10) lie on one line, as 60 * -10 - 20 * -30 = 0. (50, 0) and (0, 50) are
    // perpendicular and equally long, which gives a circle. (70, 0) and (0, 30) are perpendicular
    // but unequal, so P and Q are already the ends of the axes.
    const TCase cases[] = {
        {"on one line: the segment", {0, 0, 60, 20, -30, -10}, TConstructionCase::EdgeOn},
        {"a circle", {0, 0, 50, 0, 0, 50}, TConstructionCase::Circle},
        {"P and Q vertices", {0, 0, 70, 0, 0, 30}, TConstructionCase::Vertices},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(window->SetPair(c.pair));
        ExpectExportersFigure(*window, c.what);
        // The caption may be part of a longer text, so it is searched for within each text call,
        // and one hit is enough.
        bool captioned = false;
        for (const TCanvasCall& call : window->Calls())
            captioned |= call.kind == TCanvasCall::Text &&
                         call.text.find(ConstructionCaption(c.situation, true)) != std::string::npos;
        EXPECT_TRUE(captioned);
    }
    // Neither a circle nor a segment makes an exercise: the solution stays,
    // and the status line says why.
    ASSERT_TRUE(window->SetPair(cases[1].pair));
    // Checking the box does not bring the exercise about here: the circle is still the pair, so
    // the option has to stay off although the box was set.
    window->ExerciseBox->setChecked(true);
    EXPECT_FALSE(window->Options().Construction.Exercise);
    EXPECT_FALSE(window->StatusLabel->text().isEmpty());
    EXPECT_TRUE(window->Calls() == RecordFigure(TViewAngles{}, window->Options()));
    // The box is not touched again. The wish for an exercise must have been kept through the
    // circle and take effect by itself with the first pair that allows one, which also clears the
    // status line.
    ASSERT_TRUE(window->SetPair(TConjugatePair{0, 0, 70, 10, 20, 50}));
    EXPECT_TRUE(window->Options().Construction.Exercise);
    EXPECT_TRUE(window->StatusLabel->text().isEmpty());
    ExpectExportersFigure(*window, "the task");
}

// --- Saving, languages ------------------------------------------------------------

// The window's Save passes its request whole: the exporter's file for the
// same pair, step, turn and task, in each format (a PDF's creation second
// aside).
TEST_F(FreePairWindowTest, saveWritesTheExportersFileForThePair) {
    // The same numbers stand in the exporter's arguments below, so a change here needs the same
    // change there.
    window->SetPair(TConjugatePair{-10, 5, 70, 10, 20, 50});
    // Cuts out the whole entry up to and including its closing bracket: found at 100 with the
    // bracket at 125, it removes 125 + 1 - 100 = 26 bytes. Bytes without the entry come back
    // unchanged.
    const auto withoutDate = [](QByteArray bytes) {
        const int at = bytes.indexOf("/CreationDate (D:");
        if (at >= 0)
            bytes.remove(at, bytes.indexOf(')', at) + 1 - at);
        return bytes;
    };
    const struct {
        const char* suffix;
        int step;
        int turn; // the box's index: larger, left, right
        bool exercise;
        QStringList arguments;
    } rows[] = {
        {"png", 4, 0, false, {"--step", "4"}},
        {"svg", 4, 0, false, {"--step", "4"}},
        {"pdf", 4, 0, false, {"--step", "4"}},
        {"svg", 8, 1, false, {"--step", "8", "--turn", "left"}},
        {"png", 3, 2, false, {"--step", "3", "--turn", "right"}},
        {"svg", 7, 0, true, {"--exercise"}},
    };
    // The rows of one format share their two file names, so each save replaces the files of an
    // earlier row. The folder and its contents go when this object is destroyed.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.arguments.join(QLatin1Char(' ')).toStdString() + " " + row.suffix);
        window->StepBox->setValue(row.step);
        window->TurnBox->setCurrentIndex(row.turn);
        // A combo box emits activated only when the user chooses, not on setCurrentIndex, so the
        // signal is sent by hand, after the index is set.
        emit window->TurnBox->activated(row.turn);
        window->ExerciseBox->setChecked(row.exercise);
        TPictureFormat format{};
        const QString saved =
            folder.filePath(QStringLiteral("window.") + QLatin1String(row.suffix));
        // The format is read from the file name's suffix, so each row's suffix decides both the
        // name and the format saved.
        ASSERT_TRUE(PictureFormatFromName(saved, format));
        QString error;
        ASSERT_TRUE(window->SavePicture(saved, format, error)) << error.toStdString();
        const QString exported =
            folder.filePath(QStringLiteral("exporter.") + QLatin1String(row.suffix));
        QProcess exporter;
        exporter.start(QStringLiteral(EXPORTER),
                       QStringList{"--conjugate", "70,10:20,50", "--centre", "-10,5"} +
                           row.arguments +
                           QStringList{"--format", QLatin1String(row.suffix), "-o", exported});
        ASSERT_TRUE(exporter.waitForFinished(60000));
        ASSERT_EQ(exporter.exitCode(), 0) << exporter.readAllStandardError().toStdString();
        QFile a(saved), b(exported);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        const QByteArray bytes = withoutDate(a.readAll());
        // Two empty files would compare equal, so an empty one is ruled out first.
        EXPECT_FALSE(bytes.isEmpty());
        EXPECT_TRUE(bytes == withoutDate(b.readAll()));
    }
}

TEST(FreePairLanguage, germanTranslatesEveryTextAndHandleName) {
    // Builds a window under the given language and lists its texts in a fixed order, so that the
    // same index means the same text in both languages. The translations go in before the window
    // is made, since its texts are set while it is built.
    auto collect = [](const QLocale& locale) {
        EXPECT_TRUE(InstallTranslations(locale));
        TFreePairWindow window;
        window.SetFaceSource([](TConjugatePair&, QString&) { return false; });
        window.SetPair(TConjugatePair{0, 0, 0.1, 0, 30, 60}); // refused: a status line
        std::vector<QString> texts = {
            window.windowTitle(), window.StatusLabel->text(), window.View->accessibleName(),
            window.View->accessibleDescription(), window.StatusLabel->accessibleName()};
        // The position label holds coordinates, which have a test of their own, and the status
        // line is in the list already.
        for (QLabel* label : window.findChildren<QLabel*>())
            if (label != window.PositionLabel && label != window.StatusLabel)
                texts.push_back(label->text());
        // QAbstractButton takes in the push buttons and the check box alike.
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
            texts.insert(texts.end(), {button->text(), button->toolTip()});
        for (int i = 0; i < window.TurnBox->count(); ++i)
            texts.push_back(window.TurnBox->itemText(i));
        for (THandle which : {TFreePairHandle::M, TFreePairHandle::P, TFreePairHandle::Q}) {
            // The name and description are read through the accessibility interface, as a screen
            // reader gets them, not from the handle's properties.
            QAccessibleInterface* handle =
                QAccessible::queryAccessibleInterface(window.View->Handle(which));
            EXPECT_NE(handle, nullptr);
            // The EXPECT above does not end the function, so a missing interface has to be kept
            // from being used here.
            if (handle)
                texts.insert(texts.end(), {handle->text(QAccessible::Name),
                                           handle->text(QAccessible::Description)});
        }
        return texts;
    };
    const std::vector<QString> english = collect(QLocale(QLocale::English));
    const std::vector<QString> german = collect(QLocale(QLocale::German, QLocale::Germany));
    // The translations belong to the application and not to the window, so German would otherwise
    // stay in force for the tests that follow.
    InstallTranslations(QLocale::system());
    // Must stop the test on a difference, because the loop uses one index for both lists.
    ASSERT_EQ(english.size(), german.size());
    for (std::size_t i = 0; i < english.size(); ++i) {
        SCOPED_TRACE(english[i].toStdString());
        EXPECT_FALSE(english[i].isEmpty());
        // A text that is spelled the same in both languages fails here too, so such a word cannot
        // be added to the window without an exception in collect.
        EXPECT_NE(german[i], english[i]) << "untranslated";
    }
    // Index 0 is the window's title, the first text that collect puts in its list.
    EXPECT_EQ(english[0], QStringLiteral("Free conjugate diameters"));
    EXPECT_EQ(german[0], QStringLiteral("Freie konjugierte Durchmesser"));
}

// The points' coordinates as a textbook writes them in the window's
// language: P(1000, 1000) and P(1000 | 1000), never a thousands separator
// that reads as a decimal sign; a decimal comma in German; a real minus.
TEST(FreePairLanguage, coordinatesAreWrittenAsATextbookWritesAPoint) {
    struct TCase {
        QLocale locale;
        TConjugatePair pair;
        const char* shown;
    };
    const QLocale english(QLocale::English), german(QLocale::German, QLocale::Germany);
    const TCase cases[] = {
        {english, {0, 0, 1000, 1000, 30, 60}, "P(1000, 1000)"},
        {english, {0, 0, 10.5, -6, 30, 60}, "P(10.5, \u22126)"},
        {english, {-2.5, 0, 10, 0, 30, 60}, "M(\u22122.5, 0)"},
        {german, {0, 0, 1000, 1000, 30, 60}, "P(1000 | 1000)"},
        {german, {0, 0, 10.5, -6, 30, 60}, "P(10,5 | \u22126)"},
        {german, {-2.5, 0, 10, 0, 30, 60}, "M(\u22122,5 | 0)"},
    };
    // Without arguments QLocale is the current default, kept here so that it can be put back after
    // the loop.
    const QLocale before;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.shown);
        ASSERT_TRUE(InstallTranslations(c.locale));
        // Translations and number format are separate: this sets what a QLocale made without
        // arguments uses. It is done before the window is made, so that its first text already
        // follows it.
        QLocale::setDefault(c.locale);
        TFreePairWindow window;
        window.SetFaceSource([](TConjugatePair&, QString&) { return false; });
        window.SetPair(c.pair);
        EXPECT_TRUE(window.PositionLabel->text().contains(QString::fromUtf8(c.shown)))
            << window.PositionLabel->text().toStdString();
    }
    QLocale::setDefault(before);
    InstallTranslations(QLocale::system());
}

TEST_F(FreePairWindowTest, saveButtonAsksThroughQtsDialogAndWritesTheChosenFormat) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("pair"));
    // Once the dialog is up and has the keyboard: SVG, and a name without a
    // suffix, which gets the filter's.
    bool chosen = false;
    // The click on Save returns only when the dialog has closed, so the dialog must be worked from
    // a timer that runs within the dialog's own event loop.
    QTimer poll;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* name = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        // The dialog being there is not enough: the name is typed into the line edit with the
        // focus, which must be one inside this dialog.
        if (!dialog || !dialog->isVisible() || !name || !dialog->isAncestorOf(name)) {
            // A dialog that never gets the keyboard fails the test, closed
            // so that its exec() returns.
            if (clock.hasExpired(60000)) {
                poll.stop();
                if (QWidget* modal = QApplication::activeModalWidget())
                    modal->close();
            }
            return;
        }
        // Stopped before the dialog is accepted, so that no further tick can act on it a second
        // time.
        poll.stop();
        dialog->selectNameFilter(QStringLiteral("SVG drawing (*.svg)"));
        // Choosing a filter in code does not send the signal that a user's choice does, so it is
        // sent by hand.
        emit dialog->filterSelected(QStringLiteral("SVG drawing (*.svg)"));
        name->setText(path);
        // accept() is protected in QFileDialog but public in QDialog. The cast gives access, and
        // as the function is virtual, the file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
        chosen = true;
    });
    // Must be running before the click below, which does not come back until the dialog is done.
    poll.start(10);
    QTest::mouseClick(window->SaveButton, Qt::LeftButton);
    EXPECT_TRUE(chosen);
    QString error;
    // The same figure saved without the dialog serves as the measure: equal bytes show that the
    // dialog's filter led to SVG.
    ASSERT_TRUE(window->SavePicture(folder.filePath(QStringLiteral("direct.svg")),
                                    TPictureFormat::Svg, error));
    QFile saved(path + QStringLiteral(".svg")),
        direct(folder.filePath(QStringLiteral("direct.svg")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << "no pair.svg";
    ASSERT_TRUE(direct.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll() == direct.readAll());
}

// Save asks about the name it writes: with the SVG filter "x.gif" is
// written as "x.gif.svg", so the question is about that file; "No" keeps
// it, "Yes" replaces it and a note says under which name it was saved.
TEST_F(FreePairWindowTest, saveAsksBeforeReplacingTheFileItWritesAndSaysWhichItWrote) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString written = folder.filePath(QStringLiteral("x.gif.svg"));
    // Each pass writes the old file anew, so the result of "Yes" does not depend on "No" having
    // kept it.
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "Yes" : "No");
        {
            // The block closes the file before the save starts, so that "old" is on disk by then.
            QFile file(written);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("old");
        }
        QString asked, note;
        // Held outside the file dialog's handler, because the message boxes come up only after
        // that handler has accepted the dialog, and because their results are read at the end.
        std::unique_ptr<TWhenModal<QMessageBox>> question, saved;
        TWhenModal<QFileDialog> save([&](QFileDialog* dialog) {
            // Set up before the dialog is accepted, as the question follows from that. It takes
            // replace by value and writes the text it finds to asked.
            question = std::make_unique<TWhenModal<QMessageBox>>([&, replace](QMessageBox* box) {
                asked = box->text();
                // Only "Yes" leads to a note, and its handler must be waiting before the button is
                // clicked.
                if (replace)
                    saved = std::make_unique<TWhenModal<QMessageBox>>([&](QMessageBox* info) {
                        note = info->text();
                        info->accept();
                    });
                box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
            });
            dialog->selectNameFilter(QStringLiteral("SVG drawing (*.svg)"));
            emit dialog->filterSelected(QStringLiteral("SVG drawing (*.svg)"));
            auto* name = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(name, nullptr);
            // The suffix .gif is not the filter's, so it counts as part of the name and .svg is
            // added: the existing x.gif.svg is the file at stake.
            name->setText(folder.filePath(QStringLiteral("x.gif")));
            static_cast<QDialog*>(dialog)->accept();
        });
        QTest::mouseClick(window->SaveButton, Qt::LeftButton);
        ASSERT_TRUE(save.Acted());
        ASSERT_TRUE(question && question->Acted()) << "no question about replacing";
        EXPECT_TRUE(asked.contains(QStringLiteral("x.gif.svg"))) << asked.toStdString();
        QFile file(written);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        if (replace) {
            EXPECT_TRUE(file.readAll().startsWith("<?xml"));
            ASSERT_TRUE(saved && saved->Acted()) << "nothing said what was saved";
            EXPECT_TRUE(note.contains(QStringLiteral("x.gif.svg"))) << note.toStdString();
        } else {
            EXPECT_EQ(file.readAll(), QByteArray("old"));
        }
        // Holds for both answers: nothing may be written under the name as it was typed.
        EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("x.gif"))));
    }
}

// A reader that opens the FIFO and does not read (its pipe one page): the
// save goes on on a thread of its own while the window takes its events,
// and Cancel ends it without a message. The reader gives up after 30 s, so
// that a save that blocked the window fails rather than hangs.
TEST_F(FreePairWindowTest, saveToAReaderThatDoesNotReadLeavesTheWindowGoingAndCancels) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString fifo = folder.filePath(QStringLiteral("slow.png"));
    const QByteArray name = QFile::encodeName(fifo);
    ASSERT_EQ(::mkfifo(name.constData(), 0600), 0);
    // With O_NONBLOCK the open for reading returns at once, although nobody has opened the FIFO
    // for writing yet. With a reader in place the save's own open does not have to wait, and it
    // gets stuck only when the pipe is full.
    const int reader = ::open(name.constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ::fcntl(reader, F_SETPIPE_SZ, 4096);
    // A second pipe, used only to wake the thread below: a byte in it ends the wait at once, so
    // the test takes 30 s only when the save hangs.
    int done[2];
    ASSERT_EQ(::pipe(done), 0);
    // Waits for the byte or the time limit and then closes the reading end in either case. With no
    // reader left, a write that is stuck in the FIFO fails and returns.
    std::thread giveUp([&] {
        pollfd ready{done[0], POLLIN, 0};
        ::poll(&ready, 1, 30000);
        ::close(reader);
    });
    bool savingSeen = false;
    bool progressShown = false;
    // Runs at the next turn of the event loop, which comes during SavePicture only if the save
    // lets the window's events through. A save that blocks leaves both flags false.
    QTimer::singleShot(0, [&] {
        savingSeen = window->Saving();
        // The step changes and the window redraws meanwhile.
        window->StepBox->setValue(window->StepBox->value() == 1 ? 2 : 1);
        for (QWidget* top : QApplication::topLevelWidgets())
            progressShown = progressShown || qobject_cast<QProgressDialog*>(top) != nullptr;
        // Comes last, since the state and the progress dialog have to be seen while the save is
        // still going.
        window->CancelSave();
    });
    QString error;
    const bool saved = window->SavePicture(fifo, TPictureFormat::Png, error);
    ASSERT_EQ(::write(done[1], "x", 1), 1);
    // The thread must have ended before the descriptors it polls are closed.
    giveUp.join();
    ::close(done[0]);
    ::close(done[1]);
    EXPECT_FALSE(saved);
    // False with an empty error is how a cancelled save differs from a failed one, which has a
    // message to show.
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_TRUE(savingSeen) << "the window's events waited for the save";
    EXPECT_TRUE(progressShown) << "no progress dialog to cancel the save with";
    EXPECT_FALSE(window->Saving());
    // The FIFO must still be there as a FIFO: a cancelled save may neither remove it nor put a
    // regular file in its place.
    struct stat st {};
    ASSERT_EQ(::stat(name.constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(FreePairWindowTest, aHandleShowsWhenThePointerIsOverItAndWhenItHasTheKeys) {
    TFreePairHandle* handle = window->View->Handle(TFreePairHandle::Q);
    // The picture at rest needs both signs absent, so the focus is sent to the step box and the
    // pointer to a corner of the view first.
    window->StepBox->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->StepBox->hasFocus(); }));
    QTest::mouseMove(window->View, QPoint(2, 2));
    const QImage rest = handle->grab().toImage();
    QTest::mouseMove(handle, handle->rect().center());
    ASSERT_TRUE(QTest::qWaitFor([handle] { return handle->underMouse(); }));
    const QImage hovered = handle->grab().toImage();
    EXPECT_NE(hovered, rest) << "no hover hint";
    // The pointer leaves before the handle gets the focus, so that the next picture shows the
    // focus alone.
    QTest::mouseMove(window->View, QPoint(2, 2));
    ASSERT_TRUE(QTest::qWaitFor([handle] { return !handle->underMouse(); }));
    handle->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([handle] { return handle->hasFocus(); }));
    const QImage focused = handle->grab().toImage();
    EXPECT_NE(focused, rest) << "no focus ring";
    // The two signs must also differ from each other, or a user could not tell which handle the
    // keys would move.
    EXPECT_NE(focused, hovered);
}
