// The main window driven through Qt Test events: start-up, the picture in
// its bitmap, the sliders, the mouse steering, quitting, and errors thrown
// in handlers.
#include "Application.h"
#include "PictureCompare.h"
#include "PictureExtras.h"
#include "RecordingCanvas.h"
#include "Scene.h"
#include "Unit1.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest/QTest>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Both constants carry the alpha byte ff because QImage::pixel gives back opaque ARGB colours even
// for an 8-bit grey image. Written as 0x000000 or 0xffffff they would equal no pixel of the
// picture.
constexpr QRgb kBlack = 0xff000000;
constexpr QRgb kWhite = 0xffffffff;

// The picture DrawScene makes for two slider positions.
QImage ExpectedPicture(int azimuthPosition, int elevationPosition) {
    // The picture is drawn straight through DrawScene, with no window involved. Comparing with it
    // shows that the window passes on the right angles and redraws in time, not that the drawing
    // itself is right; picture_readBackFromTheBitmap tests single pixels for that.
    QImage image = NewPictureBitmap(kPictureWidth, kPictureHeight);
    TQtCanvas canvas(image);
    DrawScene(canvas, kPictureWidth, kPictureHeight,
              AnglesFromSliders(azimuthPosition, elevationPosition));
    canvas.Flush();
    return image;
}

// Counts the quit requests that reach the application, and swallows them so
// that the test process goes on.
class QuitCounter : public QObject {
public:
    // An event filter on the application object sees the events of other objects too, which is why
    // eventFilter compares the receiver. The filter is in force for the lifetime of this object,
    // so a test creates it before the action that may quit.
    QuitCounter() { qApp->installEventFilter(this); }
    ~QuitCounter() override { qApp->removeEventFilter(this); }

    // The quit request is posted, not sent, so it would still be waiting in the queue when the
    // test asks. Delivering just the application's Quit events brings it to the filter without
    // running other pending events. The total is kept between calls: a test may read 0, press a
    // key and then read 1.
    int Count() {
        QCoreApplication::sendPostedEvents(qApp, QEvent::Quit);
        return count_;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Returning true ends the event's way here, so the application does not act on the
        // request. Every other event gets false and goes on as usual.
        if (watched == qApp && event->type() == QEvent::Quit) {
            ++count_;
            return true;
        }
        return false;
    }

private:
    int count_ = 0;
};

// Keeps every error report instead of showing a message box.
class ReportLog {
public:
    ReportLog() {
        // The reporter holds a pointer to this log, so it must not stay installed after the log is
        // gone. The one it replaces is kept and put back by the destructor, even if the test has
        // installed yet another reporter in between.
        previous_ = SetErrorReporter([this](const std::string& m) { messages.push_back(m); });
    }
    ~ReportLog() { SetErrorReporter(previous_); }
    std::vector<std::string> messages;

private:
    TErrorReporter previous_;
};

// A fresh window as CreateForm makes it, with the redraws that the sliders
// cause counted by wrapping their change handlers.
class ViewerTest : public ::testing::Test {
protected:
    // The form is built but not shown, so that a test can look at the state before the first show.
    // The handlers are wrapped only after AfterConstruction, when the form is complete.
    void SetUp() override {
        form = std::make_unique<TForm1>();
        form->AfterConstruction();
        for (TTrackBar* slider : {form->TrackBar1, form->TrackBar2}) {
            // The capture copies the form's own handler before the assignment replaces it; a
            // wrapper that called slider->OnChange instead would call itself without end. The
            // count goes up before the handler runs, so it counts notices from the slider, and a
            // user step that changes nothing counts as well.
            slider->OnChange = [this, original = slider->OnChange](TObject* sender) {
                ++sliderRedraws;
                original(sender);
            };
        }
    }

    // Waiting for the exposure lets the first show finish before a test sends events or reads
    // pixels. A failed ASSERT leaves this helper only; the calling test goes on with its next
    // line.
    void Show() {
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    QImage Picture() { return form->Image1->Bitmap().Image(); }

    std::unique_ptr<TForm1> form;
    int sliderRedraws = 0;
};

// --- Start-up ---------------------------------------------------------------

TEST_F(ViewerTest, startUp_drawsOnceAtSixtyAndTwentyWithFocusOnEnd) {
    // Before showing: the bitmap is the picture's size and untouched.
    ASSERT_EQ(form->Image1->Bitmap().Width(), kPictureWidth);
    ASSERT_EQ(form->Image1->Bitmap().Height(), kPictureHeight);
    // The bitmap is compared with a new, undrawn one, which shows that construction alone draws
    // nothing: the first picture has to come from the show.
    EXPECT_TRUE(SamePicture(Picture(), NewPictureBitmap(kPictureWidth, kPictureHeight)));
    EXPECT_EQ(form->TrackBar1->Position(), 60);
    // The second slider counts downward from its top end: position 0 is elevation 90 and position
    // 90 is level. Position 70 is therefore the elevation 90 - 70 = 20 in the test's name.
    EXPECT_EQ(form->TrackBar2->Position(), 70);

    int shows = 0;
    // The form's own OnShow is copied into the wrapper and still called, since the first drawing
    // depends on the show. On the first call the window must not be exposed yet, so the picture is
    // ready before anything reaches the screen.
    form->OnShow = [&, original = form->OnShow](TObject* sender) {
        if (++shows == 1) {
            EXPECT_FALSE(form->windowHandle() && form->windowHandle()->isExposed());
        }
        original(sender);
    };
    Show();
    EXPECT_EQ(shows, 1);
    // The start-up picture is drawn without a notice from either slider. A count above 0 would
    // mean that setting the initial positions had caused redraws of their own.
    EXPECT_EQ(sliderRedraws, 0);
    EXPECT_TRUE(SamePicture(Picture(), ExpectedPicture(60, 70)));
    EXPECT_EQ(form->focusWidget(), form->Button2);

    EXPECT_EQ(form->TrackBar1->TickMarks(),
              (std::vector<int>{0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330, 360}));
    EXPECT_EQ(form->TrackBar2->TickMarks(),
              (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90}));

    EXPECT_FALSE(form->Button1->Visible());
    EXPECT_TRUE(form->Button2->Visible());
    EXPECT_EQ(form->windowTitle(),
              QStringLiteral("Parallelprojektion des Kreises     ") + QString(kSignature));

    // Showing the shown window again is no new show, and neither is the
    // window system's show after a restore or an uncover.
    form->Show();
    QShowEvent restored;
    // QEvent has no public setter for the spontaneous flag, so the helper class of Qt Test sets
    // it. The flag marks the event as coming from the window system; a form that ran OnShow for
    // each show event would bring the count to 2 here.
    QSpontaneKeyEvent::setSpontaneous(&restored);
    qApp->notify(form.get(), &restored); // sendEvent would clear the flag
    EXPECT_EQ(shows, 1);
    // The program hiding and showing it again is.
    form->hide();
    form->Show();
    EXPECT_EQ(shows, 2);
}

TEST_F(ViewerTest, sliders_showTheirMarksBelowAndRightWithTheMinimumLeftAndAtTheTop) {
    Show();
    struct Case {
        TTrackBar* slider;
        std::vector<int> between; // values that carry no mark
    };
    // The horizontal marks stand 30 apart and the vertical ones 10 apart. Most of the values
    // tested lie midway between two marks, such as 15 or 45; 185 lies only 5 past the mark at 180,
    // so a mark drawn slightly off its value has a chance to show.
    const Case cases[] = {{form->TrackBar1, {15, 45, 185, 345}}, {form->TrackBar2, {5, 45, 85}}};
    for (const Case& c : cases) {
        TTrackBar* slider = c.slider;
        SCOPED_TRACE(slider == form->TrackBar1 ? "TrackBar1" : "TrackBar2");
        const bool horizontal = slider->orientation() == Qt::Horizontal;
        const QImage shown = slider->grab().toImage();
        // Two pixels in from the bottom (right) edge, across the handle's
        // centre for the value.
        auto inked = [&](int value) {
            // HandleCentre gives the pixel of a value along the slider, so the test does not
            // repeat the slider's own scaling. The last row is height - 1, which makes height - 3
            // the row two pixels in; for the vertical slider the same holds for columns.
            const QPoint centre = slider->HandleCentre(value);
            const QPoint at = horizontal ? QPoint(centre.x(), shown.height() - 3)
                                         : QPoint(shown.width() - 3, centre.y());
            return qGray(shown.pixel(at)) < 128;
        };
        for (int mark : slider->TickMarks())
            EXPECT_TRUE(inked(mark)) << "mark " << mark;
        for (int value : c.between)
            EXPECT_FALSE(inked(value)) << "no mark at " << value;

        // Comparing the two ends catches a slider that is drawn inverted, where the marks alone
        // would look the same because they are spaced evenly.
        const QPoint low = slider->HandleCentre(slider->Min());
        const QPoint high = slider->HandleCentre(slider->Max());
        EXPECT_LT(horizontal ? low.x() : low.y(), horizontal ? high.x() : high.y());
    }
}

// --- The picture --------------------------------------------------------------

TEST_F(ViewerTest, picture_readBackFromTheBitmap) {
    Show();
    QImage picture = Picture();
    EXPECT_EQ(picture.format(), QImage::Format_Grayscale8);
    // The control shows the bitmap from its top-left corner, pixel for pixel.
    EXPECT_TRUE(SamePicture(
        form->Image1->grab().toImage().convertToFormat(QImage::Format_Grayscale8), picture));
    EXPECT_EQ(picture.pixel(0, 0), kWhite);
    EXPECT_EQ(picture.pixel(kPictureWidth - 1, kPictureHeight - 1), kWhite);
    EXPECT_EQ(picture.pixel(600, 60), kWhite);
    EXPECT_EQ(picture.pixel(300, 336), kBlack) << "corner (0, 0, 0)";
    EXPECT_EQ(picture.pixel(227, 242), kBlack) << "corner (100, 100, 100)";

    // The first point traced of the first ellipse.
    TRecordingCanvas recording;
    // The recording canvas takes the same calls as the real one, so the first Move tells where the
    // first curve starts. The test can then look at that pixel without computing the ellipse a
    // second time.
    DrawScene(recording, kPictureWidth, kPictureHeight, AnglesFromSliders(60, 70));
    const auto& calls = recording.Calls();
    const auto firstMove = std::find_if(calls.begin(), calls.end(), [](const TCanvasCall& c) {
        return c.kind == TCanvasCall::Move;
    });
    // Without this check a recording that holds no Move would make the next line read through the
    // end iterator.
    ASSERT_NE(firstMove, calls.end());
    EXPECT_EQ(picture.pixel(firstMove->x, firstMove->y), kBlack)
        << "(" << firstMove->x << ", " << firstMove->y << ")";

    // Something is written where the signature starts.
    bool inked = false;
    for (int y = 10; y < 26; ++y)
        for (int x = 10; x < 30; ++x)
            inked = inked || picture.pixel(x, y) != kWhite;
    EXPECT_TRUE(inked);

    // Along the X axis, level: one square from (300, 336) to (500, 136), with
    // the face-on circle of radius 96 inside it.
    form->TrackBar1->SetPosition(0);
    // Position 90 is elevation 0, so the cube is seen level and its front face appears
    // undistorted. The edge of 100 units covers 200 pixels, two for each unit. Both sliders must
    // be set before the picture is read again, as the QImage taken earlier is not the new view.
    form->TrackBar2->SetPosition(90);
    picture = Picture();
    // The loop includes 200, so both ends of each side are tested: i = 0 and i = 200 give the
    // corners (300, 336), (500, 336), (300, 136) and (500, 136).
    for (int i = 0; i <= 200; ++i) {
        ASSERT_EQ(picture.pixel(300 + i, 336), kBlack) << "bottom side, column " << 300 + i;
        ASSERT_EQ(picture.pixel(300 + i, 136), kBlack) << "top side, column " << 300 + i;
        ASSERT_EQ(picture.pixel(300, 136 + i), kBlack) << "left side, row " << 136 + i;
        ASSERT_EQ(picture.pixel(500, 136 + i), kBlack) << "right side, row " << 136 + i;
    }
    // The circle's centre is (400, 236), the middle of the square, so its top is at 236 - 96 =
    // 140. The next pixel, (310, 146), is 90 away from the centre in both directions, a distance
    // of about 127, which is outside the circle but still inside the square.
    EXPECT_EQ(picture.pixel(400, 140), kBlack) << "top of the circle";
    EXPECT_EQ(picture.pixel(310, 146), kWhite) << "inside the square, outside the circle";
    EXPECT_EQ(picture.pixel(400, 236), kWhite) << "centre of the circle";
    EXPECT_EQ(picture.pixel(299, 236), kWhite) << "left of the square";
    EXPECT_EQ(picture.pixel(501, 236), kWhite) << "right of the square";
}

// --- The construction over the picture -------------------------------------------

namespace {

// Whether the overlay holds a coloured, visible pixel within r of (x, y).
bool ColourNear(const QImage& overlay, int x, int y, int r) {
    // The area searched is a square of side 2r + 1, so r = 4 looks at 81 pixels. A pixel counts
    // when it is not fully transparent and its three channels differ; black, white and grey do not
    // count. The caller keeps the square inside the image, since no coordinate is checked here.
    for (int j = y - r; j <= y + r; ++j)
        for (int i = x - r; i <= x + r; ++i) {
            const QRgb p = overlay.pixel(i, j);
            if (qAlpha(p) > 0 && (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p)))
                return true;
        }
    return false;
}

} // namespace

TEST_F(ViewerTest, construction_isAnOverlayThatFollowsTheViewAndLeavesThePicture) {
    Show();
    EXPECT_TRUE(form->Image1->Overlay().isNull()) << "off at start-up";

    form->Extras->ShowConstruction(TFace::X100);
    const QImage full = form->Image1->Overlay();
    ASSERT_FALSE(full.isNull());
    EXPECT_EQ(full.size(), QSize(kPictureWidth, kPictureHeight));
    EXPECT_TRUE(full.hasAlphaChannel());
    // Drawn about the centre of the face X = 100, pixel (177, 306) at the
    // start-up view; clear far from it.
    EXPECT_TRUE(ColourNear(full, 177, 306, 4));
    EXPECT_EQ(qAlpha(full.pixel(600, 60)), 0);
    EXPECT_EQ(qAlpha(full.pixel(450, 300)), 0) << "over the face Y = 100";
    // The shown image is 32-bit while the picture has 8 bits, and QImage takes images of different
    // formats as unequal. Without the conversion this check would pass even if no overlay were
    // drawn, and the matching equality after HideConstruction could not hold.
    EXPECT_NE(form->Image1->Shown(), Picture().convertToFormat(QImage::Format_RGB32));
    // The 8-bit picture stays what the redraw pass makes.
    EXPECT_EQ(Picture(), ExpectedPicture(60, 70));
    EXPECT_EQ(form->focusWidget(), form->Button2);

    // Step 1 has to give an overlay that differs from the full construction but still has colour
    // about the face's centre, so the step picks a part of the drawing and does not move it.
    form->Extras->SetStep(1);
    const QImage first = form->Image1->Overlay();
    EXPECT_NE(first, full);
    EXPECT_TRUE(ColourNear(first, 177, 306, 4));

    // The overlay follows the view.
    form->TrackBar1->SetPosition(90);
    const QImage turned = form->Image1->Overlay();
    ASSERT_FALSE(turned.isNull());
    EXPECT_NE(turned, first);
    EXPECT_EQ(Picture(), ExpectedPicture(90, 70));

    // Another face, then off: the overlay goes, the picture is today's.
    form->Extras->ShowConstruction(TFace::Top);
    EXPECT_NE(form->Image1->Overlay(), turned);
    form->Extras->HideConstruction();
    EXPECT_TRUE(form->Image1->Overlay().isNull());
    EXPECT_EQ(Picture(), ExpectedPicture(90, 70));
    EXPECT_EQ(form->Image1->Shown(), Picture().convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(form->focusWidget(), form->Button2);
}

// --- Sliders ----------------------------------------------------------------------

TEST_F(ViewerTest, settingPosition_clampsAndRedrawsOnlyOnAChange) {
    // A position set by the program is first clamped and then compared with the old one. From 60,
    // the value 400 becomes 360 and gives one redraw, while 60 stays 60 and gives none. This
    // differs from a user's step, which redraws even at the end of the range.
    struct Case {
        const char* slider;
        int value;
        int position;
        int redraws;
    };
    const Case cases[] = {
        {"TrackBar1", 61, 61, 1},   {"TrackBar1", 60, 60, 0}, {"TrackBar1", -5, 0, 1},
        {"TrackBar1", 400, 360, 1}, {"TrackBar2", 70, 70, 0}, {"TrackBar2", -5, 0, 1},
        {"TrackBar2", 400, 90, 1},  {"TrackBar2", 90, 90, 1}, {"TrackBar2", 0, 0, 1},
    };
    Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.slider) + " set to " + std::to_string(c.value));
        // Each case starts from 60 and 70 so that its redraw count does not depend on the case
        // before. These two calls may redraw as well, so the counter is cleared after them.
        form->TrackBar1->SetPosition(60);
        form->TrackBar2->SetPosition(70);
        TTrackBar* slider =
            std::string(c.slider) == "TrackBar1" ? form->TrackBar1 : form->TrackBar2;
        // The slider takes the focus first; otherwise End might hold it already and the check
        // below would prove nothing. That check is made only when a redraw is expected, as it is
        // the change handler that hands the focus on.
        slider->setFocus();
        sliderRedraws = 0;

        slider->SetPosition(c.value);
        EXPECT_EQ(slider->Position(), c.position);
        EXPECT_EQ(slider->value(), c.position) << "the thumb";
        EXPECT_EQ(sliderRedraws, c.redraws);
        EXPECT_TRUE(SamePicture(
            Picture(), ExpectedPicture(form->TrackBar1->Position(), form->TrackBar2->Position())));
        if (c.redraws > 0) {
            EXPECT_EQ(form->focusWidget(), form->Button2);
        }
    }
}

TEST_F(ViewerTest, userSteps_redrawEvenWithoutChangeAndGiveFocusToEnd) {
    struct Case {
        const char* name;
        const char* slider;
        int start;
        int key; // 0: one wheel notch up
        int position;
    };
    const Case cases[] = {
        {"Right", "TrackBar1", 60, Qt::Key_Right, 61},
        {"Left", "TrackBar1", 60, Qt::Key_Left, 59},
        {"PageUp: toward the minimum on both sliders", "TrackBar1", 60, Qt::Key_PageUp, 58},
        {"PageDown", "TrackBar1", 60, Qt::Key_PageDown, 62},
        {"Home", "TrackBar1", 60, Qt::Key_Home, 0},
        {"End", "TrackBar1", 60, Qt::Key_End, 360},
        {"Right at the end", "TrackBar1", 360, Qt::Key_Right, 360},
        {"Up: the thumb moves up, toward 0", "TrackBar2", 70, Qt::Key_Up, 69},
        {"Down", "TrackBar2", 70, Qt::Key_Down, 71},
        {"PageUp", "TrackBar2", 70, Qt::Key_PageUp, 68},
        {"PageDown", "TrackBar2", 70, Qt::Key_PageDown, 72},
        {"Down at the bottom", "TrackBar2", 90, Qt::Key_Down, 90},
        {"Left: toward the minimum on both sliders", "TrackBar2", 70, Qt::Key_Left, 69},
        {"Right", "TrackBar2", 70, Qt::Key_Right, 71},
        // Qt turns a notch into three lines, at most one page.
        {"wheel up: the thumb moves up", "TrackBar2", 70, 0, 68},
    };
    Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.slider) + ", " + c.name);
        TTrackBar* slider =
            std::string(c.slider) == "TrackBar1" ? form->TrackBar1 : form->TrackBar2;
        // Only the slider under test is put back. The other keeps its last position: the cases for
        // TrackBar2 run with TrackBar1 at 360, left there by "Right at the end". The expected
        // picture is therefore built from the positions both sliders really have.
        slider->SetPosition(c.start);
        slider->setFocus();
        sliderRedraws = 0;

        if (c.key != 0) {
            QTest::keyClick(slider, Qt::Key(c.key));
        } else {
            const QPointF at = slider->rect().center();
            // Qt measures the wheel in eighths of a degree, and 120 is one notch. It would move
            // three single steps, but the page step of 2 is the limit, so 70 becomes 68 and not
            // 67.
            QWheelEvent wheel(at, slider->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(slider, &wheel);
        }
        EXPECT_EQ(slider->Position(), c.position);
        // One key press or notch gives exactly one notice, also in the cases "Right at the end"
        // and "Down at the bottom", where the position stays at 360 or 90.
        EXPECT_EQ(sliderRedraws, 1);
        EXPECT_TRUE(SamePicture(
            Picture(), ExpectedPicture(form->TrackBar1->Position(), form->TrackBar2->Position())));
        EXPECT_EQ(form->focusWidget(), form->Button2);
    }
}

TEST_F(ViewerTest, thumbDragAndChannelClick_notifyEachStepAndTheEnd) {
    Show();
    TTrackBar* slider = form->TrackBar1;
    std::vector<int> seen;
    // This wraps the counting wrapper from SetUp once more and notes the position at each notice,
    // so the order of the steps can be compared and not only their number.
    slider->OnChange = [&, original = slider->OnChange](TObject* sender) {
        seen.push_back(slider->Position());
        original(sender);
    };

    // Drag the thumb from 60 to 90 and let go.
    QTest::mousePress(slider, Qt::LeftButton, {}, slider->HandleCentre(60));
    QTest::mouseMove(slider, slider->HandleCentre(75));
    QTest::mouseMove(slider, slider->HandleCentre(90));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, slider->HandleCentre(90));
    EXPECT_EQ(seen, (std::vector<int>{75, 90, 90})) << "the last notice ends the drag";
    EXPECT_TRUE(SamePicture(Picture(), ExpectedPicture(90, 70)));

    // A click on the channel right of the thumb: one page step, then the end.
    seen.clear();
    // The thumb stands at 90 and a page is 2, so the press moves it to 92, however far away the
    // click is. The release sends the second 92.
    QTest::mouseClick(slider, Qt::LeftButton, {}, slider->HandleCentre(300));
    EXPECT_EQ(seen, (std::vector<int>{92, 92}));
    EXPECT_EQ(form->focusWidget(), form->Button2);

    // A right click in the middle of a drag does not swallow the drag's end.
    seen.clear();
    // The argument held is the button state after the event, as Qt reports it: a press includes
    // its own button and a release no longer does. The events are built by hand so that two
    // buttons can overlap in a chosen order.
    auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, int at) {
        const QPoint p = slider->HandleCentre(at);
        QMouseEvent event(type, p, slider->mapToGlobal(p), button, held, Qt::NoModifier);
        QApplication::sendEvent(slider, &event);
    };
    // The drag starts at 92 because the page step left the thumb there; a press elsewhere would
    // hit the channel. The move gives the first 100 and the left release the second, while the
    // right button's press and release add nothing.
    send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, 92);
    send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, 100);
    send(QEvent::MouseButtonPress, Qt::RightButton, Qt::LeftButton | Qt::RightButton, 100);
    send(QEvent::MouseButtonRelease, Qt::RightButton, Qt::LeftButton, 100);
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, 100);
    EXPECT_EQ(seen, (std::vector<int>{100, 100}));
}

// --- Mouse steering -----------------------------------------------------------------

struct MouseStep {
    // For a Move, the player ignores the button field and sends no button, as Qt does; the value
    // in the table is only a filler. Which buttons count as held follows from the presses and
    // releases before it.
    enum Kind { Press, Release, Move, DoubleClick } kind;
    Qt::MouseButton button;
    Qt::KeyboardModifiers keys;
    QPoint at;
};

// The number of redraws is the number of slider notices. A press that changes both angles gives 2,
// and one that changes a single angle gives 1. In "drag past the left edge" the press gives 2 and
// the move changes only the azimuth, from 180 to 0, which makes 3.
struct SteeringCase {
    const char* name;
    std::vector<MouseStep> steps;
    int azimuth;   // TrackBar1 afterwards
    int elevation; // TrackBar2 afterwards
    int redraws;
};

// Sends one step to the picture as the window system would (QTest's own
// helpers cannot press at (0, 0): they take a null point for the centre).
class MousePlayer {
public:
    explicit MousePlayer(QWidget* picture) : picture_(picture) {}

    void Perform(const MouseStep& s) {
        QEvent::Type type = QEvent::MouseMove;
        Qt::MouseButton button = Qt::NoButton;
        switch (s.kind) {
        case MouseStep::Press:
            type = QEvent::MouseButtonPress;
            // The inner assignment runs first, so the step's button is stored and then added to
            // the held ones. This happens before the event is built, because a press must report
            // its own button as held.
            held_ |= button = s.button;
            break;
        case MouseStep::DoubleClick:
            type = QEvent::MouseButtonDblClick;
            held_ |= button = s.button;
            break;
        case MouseStep::Release:
            type = QEvent::MouseButtonRelease;
            // The release takes its button out of the held set before the event is sent, so other
            // buttons still down remain reported. The parentheses are needed for the assignment to
            // be made before the complement.
            held_ &= ~(button = s.button);
            break;
        case MouseStep::Move:
            break;
        }
        QMouseEvent event(type, s.at, picture_->mapToGlobal(s.at), button, held_, s.keys);
        QApplication::sendEvent(picture_, &event);
    }

private:
    QWidget* picture_;
    Qt::MouseButtons held_;
};

// The table holds two rules. A press steers with any of the three buttons, and Shift does not
// prevent it. A move steers only while the left button alone is held and no Shift, Ctrl or Alt is
// down; otherwise the sliders stay where the press put them.
TEST_F(ViewerTest, mouseSteering_setsBothSlidersFromThePointer) {
    using S = MouseStep;
    const Qt::MouseButton L = Qt::LeftButton, R = Qt::RightButton, M = Qt::MiddleButton;
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    // The picture is 673 by 561 pixels; x / 673 * 360 and y / 561 * 90 are rounded and clamped.
    // The centre gives 179.7 and 44.9, thus 180 and 45, and (337, 281) rounds to the same. The
    // corner (672, 560) gives 359.5 and 89.8, thus 359 and 90: 360 is reached only by dragging
    // beyond the edge.
    const QPoint centre(336, 280);
    // Start: 60 and 70. (112, 436) points at 60 and 70 again.
    const SteeringCase cases[] = {
        {"press top-left", {{S::Press, L, none, {0, 0}}, {S::Release, L, none, {0, 0}}}, 0, 0, 2},
        {"press bottom-right pixel",
         {{S::Press, L, none, {672, 560}}, {S::Release, L, none, {672, 560}}},
         359,
         90,
         2},
        {"press at (336, 280)",
         {{S::Press, L, none, centre}, {S::Release, L, none, centre}},
         180,
         45,
         2},
        {"press at (337, 281)",
         {{S::Press, L, none, {337, 281}}, {S::Release, L, none, {337, 281}}},
         180,
         45,
         2},
        {"drag past the left edge",
         {{S::Press, L, none, centre},
          {S::Move, L, none, {-1, 280}},
          {S::Release, L, none, {-1, 280}}},
         0,
         45,
         3},
        {"drag past the right edge",
         {{S::Press, L, none, centre},
          {S::Move, L, none, {700, 280}},
          {S::Release, L, none, {700, 280}}},
         360,
         45,
         3},
        {"drag above the top edge",
         {{S::Press, L, none, centre},
          {S::Move, L, none, {336, -20}},
          {S::Release, L, none, {336, -20}}},
         180,
         0,
         3},
        {"drag below the bottom edge",
         {{S::Press, L, none, centre},
          {S::Move, L, none, {336, 600}},
          {S::Release, L, none, {336, 600}}},
         180,
         90,
         3},
        {"left drag with Shift",
         {{S::Press, L, none, centre},
          {S::Move, L, Qt::ShiftModifier, {0, 0}},
          {S::Release, L, none, {0, 0}}},
         180,
         45,
         2},
        {"left drag with Ctrl",
         {{S::Press, L, none, centre},
          {S::Move, L, Qt::ControlModifier, {0, 0}},
          {S::Release, L, none, {0, 0}}},
         180,
         45,
         2},
        {"left drag with Alt",
         {{S::Press, L, none, centre},
          {S::Move, L, Qt::AltModifier, {0, 0}},
          {S::Release, L, none, {0, 0}}},
         180,
         45,
         2},
        {"drag with left and right held",
         {{S::Press, L, none, centre},
          {S::Press, R, none, centre},
          {S::Move, L, none, {0, 0}},
          {S::Release, R, none, {0, 0}},
          {S::Release, L, none, {0, 0}}},
         180,
         45,
         2},
        {"right-button drag steers only at the press",
         {{S::Press, R, none, centre}, {S::Move, R, none, {0, 0}}, {S::Release, R, none, {0, 0}}},
         180,
         45,
         2},
        {"move with no button", {{S::Move, L, none, {0, 0}}}, 60, 70, 0},
        {"right press", {{S::Press, R, none, {0, 0}}, {S::Release, R, none, {0, 0}}}, 0, 0, 2},
        {"middle press",
         {{S::Press, M, none, {672, 560}}, {S::Release, M, none, {672, 560}}},
         359,
         90,
         2},
        {"press with Shift held steers",
         {{S::Press, L, Qt::ShiftModifier, centre}, {S::Release, L, Qt::ShiftModifier, centre}},
         180,
         45,
         2},
        {"double click: the second press changes nothing more",
         {{S::Press, L, none, centre},
          {S::Release, L, none, centre},
          {S::DoubleClick, L, none, centre},
          {S::Release, L, none, centre}},
         180,
         45,
         2},
        {"press at the current angles",
         {{S::Press, L, none, {112, 436}}, {S::Release, L, none, {112, 436}}},
         60,
         70,
         0},
        {"press that changes only the elevation",
         {{S::Press, L, none, {112, 0}}, {S::Release, L, none, {112, 0}}},
         60,
         0,
         1},
    };
    Show();
    for (const SteeringCase& c : cases) {
        SCOPED_TRACE(c.name);
        form->TrackBar1->SetPosition(60);
        form->TrackBar2->SetPosition(70);
        sliderRedraws = 0;
        // A new player for each case starts with no button held, so a case cannot inherit a
        // pressed button from the one before.
        MousePlayer player(form->Image1);
        for (const MouseStep& s : c.steps)
            player.Perform(s);
        EXPECT_EQ(form->TrackBar1->Position(), c.azimuth);
        EXPECT_EQ(form->TrackBar2->Position(), c.elevation);
        EXPECT_EQ(sliderRedraws, c.redraws);
        EXPECT_TRUE(SamePicture(Picture(), ExpectedPicture(c.azimuth, c.elevation)));
    }
}

TEST_F(ViewerTest, picture_reportsPressesAndMovesWithTheirShiftState) {
    Show();
    std::vector<std::string> events;
    // Assigning the handlers replaces the form's steering, so the sliders take no part in this
    // test and the log holds just what the control reports.
    form->Image1->OnMouseDown = [&](TObject* sender, TMouseButton button, TShiftState shift, int x,
                                    int y) {
        EXPECT_EQ(sender, static_cast<TObject*>(form->Image1));
        events.push_back("down " + std::to_string(button) + " " + shift.ToString() + " " +
                         std::to_string(x) + "," + std::to_string(y));
    };
    form->Image1->OnMouseMove = [&](TObject*, TShiftState shift, int x, int y) {
        events.push_back("move " + shift.ToString() + " " + std::to_string(x) + "," +
                         std::to_string(y));
    };
    const QPoint p(10, 20);
    QTest::mousePress(form->Image1, Qt::LeftButton, Qt::ControlModifier, p);
    // The point lies outside the picture on purpose: a move during a drag must arrive with its
    // real coordinates, unclamped. The button pressed before is still down and shows as ssLeft.
    QTest::mouseEvent(QTest::MouseMove, form->Image1, Qt::NoButton, Qt::ShiftModifier, {-4, 700});
    QTest::mouseRelease(form->Image1, Qt::LeftButton, {}, p);
    QTest::mouseDClick(form->Image1, Qt::RightButton, {}, p);
    QTest::mouseRelease(form->Image1, Qt::RightButton, {}, p);
    // The back button has no entry in the expected list, and neither have the releases: a press of
    // a button other than left, right and middle is not passed on.
    QTest::mousePress(form->Image1, Qt::BackButton, {}, p);
    QTest::mouseRelease(form->Image1, Qt::BackButton, {}, p);
    EXPECT_EQ(events, (std::vector<std::string>{
                          "down 0 {ssCtrl, ssLeft} 10,20",
                          "move {ssShift, ssLeft} -4,700",
                          "down 1 {ssRight, ssDouble} 10,20",
                      }));

    // Through the window system: the second press of a double click is
    // reported once, and as such.
    const QPoint inWindow = form->Image1->pos() + QPoint(30, 40);
    // The pointer is brought to the place first and the log cleared afterwards, so that a move
    // reported on the way is not taken for part of the double click. The window's point is the
    // picture's corner plus (30, 40), and the handler must receive (30, 40).
    QTest::mouseMove(form->windowHandle(), inWindow);
    events.clear();
    QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, inWindow);
    EXPECT_EQ(events, (std::vector<std::string>{
                          "down 0 {ssLeft} 30,40",
                          "down 0 {ssLeft, ssDouble} 30,40",
                      }));
}

// Real window-system events: the picture keeps the mouse it was pressed on,
// and a press elsewhere keeps it from the picture.
TEST_F(ViewerTest, mouseCapture_followsThePressedControl) {
    Show();
    // Events go to the window and not to a control, so that Qt itself chooses the receiver.
    // Sending them to the picture directly would skip the very capture that is tested.
    QWindow* window = form->windowHandle();
    ASSERT_NE(window, nullptr);
    const QPoint picture = form->Image1->pos();

    // Pressed on the picture, dragged over the elevation slider.
    QTest::mousePress(window, Qt::LeftButton, {}, picture + QPoint(100, 100));
    QTest::mouseMove(window, QPoint(720, 100));
    EXPECT_EQ(form->TrackBar1->Position(), 360); // 712 / 673 * 360 = 380.9, clamped
    EXPECT_EQ(form->TrackBar2->Position(), 15);  // 92 / 561 * 90 = 14.8
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(720, 100));

    // Pressed on the window's margin, dragged over the picture.
    form->TrackBar1->SetPosition(60);
    form->TrackBar2->SetPosition(70);
    // The picture begins at (8, 8), so (4, 4) is on the form itself. The form then keeps the mouse
    // until the release, and the picture must not steer although the pointer passes over it.
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(4, 4));
    QTest::mouseMove(window, picture + QPoint(300, 300));
    QTest::mouseRelease(window, Qt::LeftButton, {}, picture + QPoint(300, 300));
    EXPECT_EQ(form->TrackBar1->Position(), 60);
    EXPECT_EQ(form->TrackBar2->Position(), 70);
}

// --- Quitting -----------------------------------------------------------------------

TEST_F(ViewerTest, spaceAfterAnArrowKey_pressesEndAndQuits) {
    Show();
    QuitCounter quits;
    form->TrackBar1->setFocus();
    // The arrow key changes the slider, and its handler gives the focus to End. The space key is
    // then sent to whichever control has the focus, as a real keyboard would do it. The count of 0
    // in between shows that the arrow alone does not quit.
    QTest::keyClick(form->TrackBar1, Qt::Key_Right);
    ASSERT_EQ(form->focusWidget(), form->Button2);
    EXPECT_EQ(quits.Count(), 0);
    QTest::keyClick(form->focusWidget(), Qt::Key_Space);
    EXPECT_EQ(quits.Count(), 1);
    EXPECT_TRUE(form->isVisible()) << "the quit request is posted, not acted on by the handler";
}

TEST_F(ViewerTest, clickOnEnd_quits) {
    Show();
    QuitCounter quits;
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    EXPECT_EQ(quits.Count(), 1);
}

// The one test that runs the real loop: a handler's error is reported and the
// loop goes on; the close box then ends Run as "end" would.
TEST(Application, runGoesOnAfterAnErrorAndEndsWhenTheMainFormCloses) {
    // The log is installed before the form is created, so that the error thrown in the loop lands
    // in it and does not open a message box, which would block the test.
    ReportLog log;
    ASSERT_EQ(Application->MainForm(), nullptr);
    // CreateForm sets the global Form1 and makes it the main form. The check before it needs an
    // application without a main form; the fixture's tests respect this, as they build their
    // windows directly.
    Application->CreateForm(Form1);
    ASSERT_EQ(Application->MainForm(), Form1);

    bool closed = false;
    Form1->Button1->OnClick = [](TObject*) { throw std::runtime_error("thrown inside the loop"); };
    // Both timers wait for the loop that Run starts. The first click throws inside the loop; the
    // second callback can run only if the loop has survived that, and it then closes the window.
    QTimer::singleShot(0, Form1, [] { Form1->Button1->click(); });
    QTimer::singleShot(0, Form1, [&] {
        EXPECT_TRUE(Form1->isVisible());
        EXPECT_EQ(Form1->TrackBar1->Position(), 60);
        closed = Form1->close();
    });
    // Only a broken quit gets here.
    QTimer guard;
    guard.setSingleShot(true);
    // If the close does not end the loop, this marks the test as failed and leaves the loop, so
    // that the run does not hang. The guard has to be started before Run, which returns only when
    // the loop is over.
    QObject::connect(&guard, &QTimer::timeout, [] {
        ADD_FAILURE() << "Run did not end";
        QCoreApplication::exit(1);
    });
    guard.start(30000);
    Application->Run();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(log.messages, (std::vector<std::string>{"thrown inside the loop"}));
}

// --- Errors in handlers --------------------------------------------------------------

// A plain QObject whose own event handling throws: only the application's
// last guard stands between it and the loop.
class ThrowingObject : public QObject {
protected:
    // The throw comes from event itself, so no control's handler guard is passed on the way. It
    // happens for every event, whatever its type.
    bool event(QEvent*) override { throw std::runtime_error("from an event"); }
};

TEST(Errors, thrownInAnyHandler_areReportedAndTheProgramGoesOn) {
    ReportLog log;
    TForm form;
    auto* button = new TButton(QStringLiteral("b"), &form);
    auto* slider = new TTrackBar(trHorizontal, &form);
    slider->SetRange(0, 10);
    auto* picture = new TImage(&form);
    picture->resize(50, 50);
    auto fail = [](const char* what) {
        // The generic parameter list lets one lambda fit handlers with different signatures, from
        // OnClick to OnMouseDown. Each error carries the handler's name, so the log shows which
        // one threw and in which order.
        return [what](auto&&...) { throw std::runtime_error(what); };
    };
    form.OnCreate = fail("OnCreate");
    form.OnShow = fail("OnShow");
    button->OnClick = fail("OnClick");
    slider->OnChange = fail("OnChange");
    picture->OnMouseDown = fail("OnMouseDown");
    picture->OnMouseMove = fail("OnMouseMove");

    form.AfterConstruction();
    form.Show();
    EXPECT_TRUE(form.isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_EQ(slider->Position(), 1) << "the step is taken all the same";
    QTest::mousePress(picture, Qt::LeftButton, {}, {5, 5});
    QTest::mouseMove(picture, {6, 6});
    QTest::mouseRelease(picture, Qt::LeftButton, {}, {6, 6});
    ThrowingObject thrower;
    QEvent event(QEvent::User);
    // The exception must not reach this line. The application's guard catches it, reports it and
    // answers false, as for an event that nobody handled.
    EXPECT_FALSE(QCoreApplication::sendEvent(&thrower, &event));
    // A reporter that fails itself does not break the guard either.
    SetErrorReporter([](const std::string&) { throw std::logic_error("reporter"); });
    QTest::mouseClick(button, Qt::LeftButton);

    EXPECT_EQ(log.messages,
              (std::vector<std::string>{"OnCreate", "OnShow", "OnClick", "OnChange", "OnMouseDown",
                                        "OnMouseMove", "from an event"}));

    // A position set by the program hands its handler's error to the caller.
    EXPECT_THROW(slider->SetPosition(5), std::runtime_error);
}

} // namespace
