// The keys and windows beside the main window, driven through Qt Test
// events (offscreen): the construction and hidden-edge keys, saving and
// copying the picture, the construction protocol and the help window, the
// German translation and what a screen reader reads.
#include "Application.h"
#include "Companions.h"
#include "ConstructionDrawing.h"
#include "ConstructionSteps.h"
#include "Figure.h"
#include "HelpWindow.h"
#include "NamedViews.h"
#include "PictureExport.h"
#include "PdfOptionsDialog.h"
#include "PictureExtras.h"
#include "ExportOptions.h"
#include "PrintLayout.h"
#include "ProtocolWindow.h"
#include "RecordingCanvas.h"
#include "Solids.h"
#include "SvgWriter.h"
#include "Translations.h"
#include "Unit1.h"
#include "WhenModal.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

// The picture DrawScene makes for two slider positions with these options.
QImage ExpectedBitmap(int azimuthPosition, int elevationPosition,
                      const TSceneOptions& options = TSceneOptions()) {
    // The arguments are slider positions, not angles: (60, 70) gives azimuth 60 and elevation 20,
    // because the second slider counts down from 90. Passing an elevation here would draw another
    // view.
    QImage image = NewPictureBitmap(kPictureWidth, kPictureHeight);
    TQtCanvas canvas(image);
    DrawScene(canvas, kPictureWidth, kPictureHeight,
              AnglesFromSliders(azimuthPosition, elevationPosition), options);
    // The image is handed out while the canvas on it still exists, so the canvas is flushed before
    // the return.
    canvas.Flush();
    return image;
}

QByteArray ReadFile(const QString& path) {
    // A file that cannot be opened reads as an empty array, just like an empty file. Two missing
    // files would therefore compare equal, which is why the loops that compare a saved file with
    // an exported one also check that the bytes are not empty.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A PDF carries the second it was made in; everything else is the figure.
QByteArray WithoutCreationDate(QByteArray pdf) {
    // Cuts from the key up to and including the next closing bracket: with the key at 100 and the
    // bracket at 130, 130 + 1 - 100 = 31 bytes go. Data without the key comes back unchanged, so
    // callers may pass SVG and PNG through here too.
    const int at = pdf.indexOf("/CreationDate (D:");
    if (at >= 0)
        pdf.remove(at, pdf.indexOf(')', at) + 1 - at);
    return pdf;
}

// What the exporter writes for a view: PNG by DrawPicture and EncodePng,
// SVG by AppendSvg over the recorded scene, in the canvas's font.
QByteArray ExporterPng(TViewAngles angles) {
    QImage bitmap = NewPictureBitmap(kPictureWidth, kPictureHeight);
    DrawPicture(bitmap, angles);
    QByteArray png;
    // EXPECT and not ASSERT: the ASSERT macros return without a value and do not compile in a
    // function that returns one.
    EXPECT_TRUE(EncodePng(bitmap, png));
    return png;
}

QByteArray ExporterSvg(TViewAngles angles) {
    TRecordingCanvas recording;
    DrawScene(recording, kPictureWidth, kPictureHeight, angles);
    // The SVG names its font and places its text by these measures, so they have to come from the
    // font the canvas draws with. A different family, size or ascent here would make the bytes
    // differ from the saved file though the scene is the same.
    const QFont font = TQtCanvas::DefaultFont();
    TSvgFont svgFont;
    svgFont.Family = font.family().toStdString();
    svgFont.PixelSize = font.pixelSize();
    svgFont.Ascent = QFontMetrics(font).ascent();
    std::string svg;
    AppendSvg(svg, kPictureWidth, kPictureHeight, recording.Calls(), svgFont);
    // The length is passed along and the bytes are copied, since the local string ends with this
    // function.
    return QByteArray(svg.data(), qsizetype(svg.size()));
}

// The construction as the window draws it over its picture, the exporter's
// overlay.
QImage ExpectedOverlay(TViewAngles angles, const TConstructionOptions& options) {
    return ConstructionOverlay(kPictureWidth, kPictureHeight, angles, options);
}

// Chooses a format and a file in Qt's dialog as the user does: the filter,
// then the name typed into the focused name field (selectFile() would leave
// a focused field as it is), then Save.
void ChooseFile(QFileDialog* dialog, const QString& filter, const QString& path) {
    dialog->selectNameFilter(filter);
    // TWhenModal acts only once the dialog holds the focus, so the focused widget is where a
    // user's typing would go.
    auto* name = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!name) {
        ADD_FAILURE() << "the focus is not in the name field";
        // Without the reject the dialog would stay open and its exec(), on which the test is
        // waiting, would not return.
        dialog->reject();
        return;
    }
    name->setText(path);
    // QFileDialog makes accept() protected, while QDialog has it public. The call is virtual, so
    // QFileDialog's own accept() still runs, with its handling of the name and the filter.
    static_cast<QDialog*>(dialog)->accept();
}

// Every text a window shows, keyed by where it stands, for the comparison of
// languages.
std::map<std::string, QString> TextsOf(QWidget* window) {
    std::map<std::string, QString> texts;
    texts["title"] = window->windowTitle();
    // One counter runs through the kinds of text: two labels and a button with a tooltip give
    // label0, label1, button2, tooltip3. Empty labels and tooltips take no number. A text present
    // in one language and absent in the other shifts the keys after it, so two maps can be
    // compared key by key only if both windows hold the same texts in the same order.
    int n = 0;
    auto key = [&n](const char* kind) { return std::string(kind) + std::to_string(n++); };
    for (QLabel* label : window->findChildren<QLabel*>())
        if (!label->text().isEmpty())
            texts[key("label")] = label->text();
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        texts[key("button")] = button->text();
        if (!button->toolTip().isEmpty())
            texts[key("tooltip")] = button->toolTip();
    }
    for (QGroupBox* box : window->findChildren<QGroupBox*>())
        texts[key("group")] = box->title();
    // Takes the items of the list and not just the current one, so that an untranslated choice is
    // found although nobody has selected it.
    for (QComboBox* combo : window->findChildren<QComboBox*>())
        for (int i = 0; i < combo->count(); ++i)
            texts[key("item")] = combo->itemText(i);
    for (QListWidget* list : window->findChildren<QListWidget*>())
        for (int i = 0; i < list->count(); ++i)
            texts[key("row")] = list->item(i)->text();
    return texts;
}

// The letter after the single & of a control's text, or 0.
QChar Mnemonic(const QString& text) {
    // "Copy &Picture" gives p. The letter is put in lower case because Alt with P and Alt with p
    // are the same key, so the two must collide in a set of letters. A text without an ampersand,
    // or with one as its last character, gives the null QChar.
    const int at = text.indexOf(QLatin1Char('&'));
    return at >= 0 && at + 1 < text.size() ? text.at(at + 1).toLower() : QChar();
}

// A shown and active main window as CreateForm makes it, with its companions.
class CompanionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Settings of this test only: the remembered folder and format, and
        // what Qt's file dialog keeps (history, last folder, its view), start
        // empty whichever test ran before.
        ASSERT_TRUE(settings.isValid());
        // setPath() has no effect on QSettings objects that already exist, so both formats are
        // redirected before the form and its companions are made.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
        form = std::make_unique<TForm1>();
        form->AfterConstruction();
        companions = InstallCompanions(form.get());
        // A fatal failure in SetUp() skips the test's body, but TearDown() still runs. It has to
        // cope with a fixture that is only half set up, and resetting an empty form pointer does
        // no harm.
        ASSERT_NE(companions, nullptr);
        // Connected before Show(), so the first drawing of the window is counted: redraws stands
        // at 1 when a test's body begins. The lambda keeps a pointer to the fixture, which
        // outlives the form because TearDown() destroys the form first.
        QObject::connect(form->Extras, &TPictureExtras::Redrawn,
                         [this](double azimuth, double elevation) {
                             ++redraws;
                             lastAzimuth = azimuth;
                             lastElevation = elevation;
                         });
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->activateWindow();
        // Without an active window QApplication has no focus widget, and Type() would have nothing
        // to send its keys to.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        ASSERT_TRUE(folder.isValid());
    }

    void TearDown() override {
        // The form goes while the settings paths still point into this test's folder, so that
        // nothing written during its destruction can land in the folder the whole run shares.
        form.reset();
        // Back to the run's folder before this test's is removed.
        const QString run = qEnvironmentVariable("XDG_CONFIG_HOME");
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, run);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, run);
    }

    // A key as the user types it: to whatever has the focus.
    void Type(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // The target is looked up for each key, because a redraw moves the focus to the end button
        // and a window that opens takes it away. The ASSERT leaves only this function, so after a
        // failure here the test goes on to its next line.
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, Qt::Key(key), mods);
    }

    // F2 is a toggle: called while the protocol is visible, this would close it. The wait for
    // activation matters because Type() sends the next key to the active window's focus widget.
    // The function returns a value and so can only EXPECT. Callers check the pointer for null
    // themselves.
    TProtocolWindow* OpenProtocol() {
        Type(Qt::Key_F2);
        TProtocolWindow* protocol = companions->Protocol();
        EXPECT_TRUE(protocol && protocol->isVisible());
        EXPECT_TRUE(
            QTest::qWaitFor([protocol] { return QApplication::activeWindow() == protocol; }));
        return protocol;
    }

    // Needed after a dialog or the protocol has taken the activation, since otherwise the next key
    // would go there or find no focus at all.
    void ActivateForm() {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == form.get(); }));
    }

    // The bitmap is the scene with the extras' hidden-edge mode, and the
    // overlay the construction of the extras' face and step, or none.
    void ExpectPictureOfTheExtras(const std::string& what) {
        // The expected picture is built from the state that the sliders and the extras report.
        // This proves that the picture agrees with that state, not that the state is the right
        // one, so callers compare face, step and the rest with their own tables as well.
        SCOPED_TRACE(what);
        const int azimuth = form->TrackBar1->Position();
        const int elevation = form->TrackBar2->Position();
        const TPictureExtras& extras = *form->Extras;
        EXPECT_TRUE(form->Image1->Bitmap().Image() ==
                    ExpectedBitmap(azimuth, elevation, extras.SceneOptions()));
        if (extras.ConstructionShown()) {
            EXPECT_TRUE(form->Image1->Overlay() ==
                        ExpectedOverlay(AnglesFromSliders(azimuth, elevation),
                                        extras.ConstructionOptions()));
        } else {
            // Null, not just blank: after the construction is switched off no overlay may remain
            // from the picture before.
            EXPECT_TRUE(form->Image1->Overlay().isNull());
        }
        EXPECT_EQ(form->focusWidget(), form->Button2) << "the focus rule of the main window";
    }

    // Declared before the form and so destroyed after it, even where TearDown() has not reset the
    // form.
    QTemporaryDir settings;
    std::unique_ptr<TForm1> form;
    TCompanions* companions = nullptr;
    // Where the tests put their files. Some tests count its entries, so a helper that drops a file
    // here changes their numbers.
    QTemporaryDir folder;
    int redraws = 0;
    // -1 lies outside the sliders' angles (0 to 360 and 0 to 90), so a comparison with a drawn
    // angle cannot succeed before a Redrawn signal has arrived.
    double lastAzimuth = -1;
    double lastElevation = -1;
};

// --- Keys on the main window -------------------------------------------------

TEST_F(CompanionsTest, constructionKeys_stepThroughFacesAndStepsAndSwitchOff) {
    struct Case {
        const char* keys;
        int key;
        Qt::KeyboardModifiers mods;
        bool shown;
        TFace face;
        int step;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    // The rows form one session on one window: each starts from the state the row before has left,
    // so a row cannot be moved or dropped alone. C walks none, top, x100, y100, bottom, x0, y0 and
    // back to none, and Shift+C walks the other way. The step survives a change of face and
    // switching off: Esc at step 4 is followed by top at step 4.
    const Case cases[] = {
        {"+ while off does nothing", Qt::Key_Plus, none, false, TFace::Top, 7},
        {"C shows top", Qt::Key_C, none, true, TFace::Top, 7},
        {"C: x100", Qt::Key_C, none, true, TFace::X100, 7},
        {"C: y100", Qt::Key_C, none, true, TFace::Y100, 7},
        {"C: bottom", Qt::Key_C, none, true, TFace::Bottom, 7},
        {"C: x0", Qt::Key_C, none, true, TFace::X0, 7},
        {"C: y0", Qt::Key_C, none, true, TFace::Y0, 7},
        {"C after y0: off", Qt::Key_C, none, false, TFace::Y0, 7},
        {"Shift+C from off: y0", Qt::Key_C, shift, true, TFace::Y0, 7},
        {"Shift+C: x0", Qt::Key_C, shift, true, TFace::X0, 7},
        {"+: step 8, the circles of curvature", Qt::Key_Plus, none, true, TFace::X0, 8},
        {"+ at the last step stays", Qt::Key_Plus, none, true, TFace::X0, 8},
        {"-", Qt::Key_Minus, none, true, TFace::X0, 7},
        {"-", Qt::Key_Minus, none, true, TFace::X0, 6},
        {"keypad -", Qt::Key_Minus, keypad, true, TFace::X0, 5},
        {"-", Qt::Key_Minus, none, true, TFace::X0, 4},
        {"-", Qt::Key_Minus, none, true, TFace::X0, 3},
        {"-", Qt::Key_Minus, none, true, TFace::X0, 2},
        {"-", Qt::Key_Minus, none, true, TFace::X0, 1},
        {"- at the first step stays", Qt::Key_Minus, none, true, TFace::X0, 1},
        {"=", Qt::Key_Equal, none, true, TFace::X0, 2},
        {"keypad +", Qt::Key_Plus, keypad, true, TFace::X0, 3},
        {"+", Qt::Key_Plus, none, true, TFace::X0, 4},
        {"Esc: off", Qt::Key_Escape, none, false, TFace::X0, 4},
        {"Esc while off does nothing", Qt::Key_Escape, none, false, TFace::X0, 4},
        {"C shows top again", Qt::Key_C, none, true, TFace::Top, 4},
        {"Shift+C before top: off", Qt::Key_C, shift, false, TFace::Top, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // Worked out before the key is typed, from the state still in force. A different face or
        // step counts only if the row ends with the construction shown. "+" at step 8 leaves
        // shown, x0 and 8 as they were, so no redraw may follow. C after y0 changes shown from
        // true to false, so exactly one must.
        const bool changes =
            form->Extras->ConstructionShown() != c.shown ||
            (c.shown && (form->Extras->Face() != c.face || form->Extras->Step() != c.step));
        const int before = redraws;
        Type(c.key, c.mods);
        EXPECT_EQ(form->Extras->ConstructionShown(), c.shown);
        // While the construction is off the table makes no demand on Face(). The step is compared
        // in either case, because it has to be kept for the next time.
        if (c.shown) {
            EXPECT_EQ(form->Extras->Face(), c.face);
        }
        EXPECT_EQ(form->Extras->Step(), c.step);
        EXPECT_EQ(redraws - before, changes ? 1 : 0);
        EXPECT_EQ(form->focusWidget(), form->Button2);
        ExpectPictureOfTheExtras(c.keys);
    }
}

TEST_F(CompanionsTest, keys_actWhicheverControlHasTheFocusAndLeaveTheSlidersKeysAlone) {
    // The focus is set anew before the keys because each redraw hands it to the end button. H is
    // typed once per slider, so after both rounds the hidden edges are back where they began. The
    // unchanged position shows that the slider itself did not act on the key.
    for (TTrackBar* slider : {form->TrackBar1, form->TrackBar2}) {
        slider->setFocus(Qt::TabFocusReason);
        const int position = slider->Position();
        Type(Qt::Key_H);
        EXPECT_EQ(slider->Position(), position);
        EXPECT_EQ(form->focusWidget(), form->Button2) << "the redraw hands the focus to end";
        slider->setFocus(Qt::TabFocusReason);
        Type(Qt::Key_C);
        EXPECT_TRUE(form->Extras->ConstructionShown());
        Type(Qt::Key_Escape);
        EXPECT_FALSE(form->Extras->ConstructionShown());
    }
    EXPECT_EQ(form->Extras->Hidden(), THiddenEdges::Shown) << "H twice: back to solid";

    // The sliders' own keys still step them.
    form->TrackBar1->setFocus(Qt::TabFocusReason);
    // The form starts at positions 60 and 70. Right adds one to the azimuth, giving 61. Page Down
    // adds two to the other position, giving 72, which lowers the elevation from 20 to 18. Home
    // and End go to the ends of the range, 0 and 360.
    Type(Qt::Key_Right);
    EXPECT_EQ(form->TrackBar1->Position(), 61);
    form->TrackBar2->setFocus(Qt::TabFocusReason);
    Type(Qt::Key_PageDown);
    EXPECT_EQ(form->TrackBar2->Position(), 72);
    form->TrackBar2->setFocus(Qt::TabFocusReason);
    Type(Qt::Key_Home);
    EXPECT_EQ(form->TrackBar2->Position(), 0);
    form->TrackBar1->setFocus(Qt::TabFocusReason);
    Type(Qt::Key_End);
    EXPECT_EQ(form->TrackBar1->Position(), 360);
}

TEST_F(CompanionsTest, hiddenEdgeKey_togglesDashedAndRedraws) {
    Type(Qt::Key_H);
    EXPECT_EQ(form->Extras->Hidden(), THiddenEdges::Dashed);
    ExpectPictureOfTheExtras("dashed");
    Type(Qt::Key_H);
    EXPECT_EQ(form->Extras->Hidden(), THiddenEdges::Shown);
    // One redraw comes from showing the window in SetUp() and one from each press of H.
    EXPECT_EQ(redraws, 1 + 2);
}

TEST_F(CompanionsTest, extrasSwitchedOff_giveTodaysBitmapExactly) {
    // The detour passes through dashed edges, two faces, step 6 and a move of the azimuth to 100
    // and back, so the picture is redrawn with the extras on before they are switched off. The
    // step stays at 6 afterwards, and that may not show in the bitmap.
    const QImage today = ExpectedBitmap(60, 70);
    ASSERT_TRUE(form->Image1->Bitmap().Image() == today);
    Type(Qt::Key_H);
    Type(Qt::Key_C);
    Type(Qt::Key_C);
    Type(Qt::Key_Minus);
    form->TrackBar1->SetPosition(100);
    form->TrackBar1->SetPosition(60);
    Type(Qt::Key_Escape);
    Type(Qt::Key_H);
    EXPECT_TRUE(form->Image1->Bitmap().Image() == today);
    EXPECT_TRUE(form->Image1->Overlay().isNull());
    // QImage's comparison also compares the pixel formats, so equal pictures in different formats
    // would count as different without the conversion.
    EXPECT_TRUE(form->Image1->Shown() == today.convertToFormat(QImage::Format_RGB32));
}

// --- Save and copy -----------------------------------------------------------

TEST_F(CompanionsTest, savePicture_writesTheExportersBytesForTheCurrentAngles) {
    // Position 45 happens to be elevation 45 as well (90 - 45), so this view cannot tell a
    // position from an angle. The second suggested name can: position 70 has to appear as el20.
    form->TrackBar1->SetPosition(30);
    form->TrackBar2->SetPosition(45);
    const TViewAngles angles = AnglesFromSliders(30, 45);
    EXPECT_EQ(SuggestedPictureName(angles, TPictureFormat::Png),
              QStringLiteral("parallelprojektion-az30-el45.png"));
    EXPECT_EQ(SuggestedPictureName(AnglesFromSliders(60, 70), TPictureFormat::Svg),
              QStringLiteral("parallelprojektion-az60-el20.svg"));

    const QString png = folder.filePath(QStringLiteral("view.png"));
    const QString svg = folder.filePath(QStringLiteral("view.svg"));
    // With true as the third argument the save goes through without a message box. Nothing here is
    // waiting to close one, and a modal box would hold the test up.
    ASSERT_TRUE(companions->SavePicture(png, TPictureFormat::Png, true));
    ASSERT_TRUE(companions->SavePicture(svg, TPictureFormat::Svg, true));
    EXPECT_EQ(ReadFile(png), ExporterPng(angles));
    EXPECT_EQ(ReadFile(svg), ExporterSvg(angles));
    // The saved PNG is the window's bitmap.
    EXPECT_TRUE(QImage::fromData(ReadFile(png), "PNG") == form->Image1->Bitmap().Image());

    // With the extras on: the exporter's file for the same figure, in every
    // format.
    Type(Qt::Key_H);
    // C twice goes from none over top to x100, and minus goes from step 7 to 6. These are the face
    // and step written into the options below, which describe the same state by hand and not by
    // asking the window.
    Type(Qt::Key_C);
    Type(Qt::Key_C);
    Type(Qt::Key_Minus);
    TFigureOptions options;
    options.Scene.Hidden = THiddenEdges::Dashed;
    options.Kind = TFaceFigure{TFace::X100};
    options.Construction.Step = 6;
    options.Print.StepLine = true; // an exported construction names its step
    const std::pair<TPictureFormat, TExportFormat> formats[] = {
        {TPictureFormat::Png, TExportFormat::Png},
        {TPictureFormat::Svg, TExportFormat::Svg},
        {TPictureFormat::Pdf, TExportFormat::Pdf}};
    for (const auto& [format, exportFormat] : formats) {
        SCOPED_TRACE(PictureSuffix(format));
        const QString path = folder.filePath(QStringLiteral("extras.") + PictureSuffix(format));
        ASSERT_TRUE(companions->SavePicture(path, format, true));
        const QByteArray saved = WithoutCreationDate(ReadFile(path));
        EXPECT_EQ(saved, WithoutCreationDate(RenderView(exportFormat, angles, options)));
        // Guards the comparison above: if both sides ignored the options they would still agree
        // with each other, but then they would also equal the plain figure.
        EXPECT_NE(saved, WithoutCreationDate(RenderView(exportFormat, angles, TFigureOptions())));
    }
    // The PNG's grey picture is the window's bitmap wherever the
    // construction left it alone.
    const QImage savedPng = QImage::fromData(ReadFile(folder.filePath("extras.png")), "PNG");
    // A point close to the lower left corner, away from the construction's lines, stands for the
    // untouched part of the picture.
    EXPECT_EQ(savedPng.pixel(5, kPictureHeight - 5),
              form->Image1->Bitmap().Image().pixel(5, kPictureHeight - 5));

    // A folder that does not exist: false, and nothing left behind.
    const QString bad = folder.filePath(QStringLiteral("missing/view.png"));
    EXPECT_FALSE(companions->SavePicture(bad, TPictureFormat::Png, true));
    EXPECT_FALSE(QFile::exists(bad));
    // The five are view.png, view.svg and extras in three formats. Hidden entries are counted too,
    // so a temporary file with a dot name left over from a save would show up.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 5);
}

// Keeps the text of the next message box and closes it.
struct TMessageBoxText : TWhenModal<QMessageBox> {
    TMessageBoxText()
        : TWhenModal<QMessageBox>([this](QMessageBox* box) {
              // Read before accept(), while the box is still up.
              Text = box->text();
              box->accept();
          }) {}
    QString Text;
};

// A name with a picture format's suffix decides the format; any other name
// gets the chosen format's suffix, and the user is told.
// The window's Save passes its figure on as one request: what it writes is
// the exporter program's file for the same figure, byte for byte (a PDF's
// creation second aside), for every kind of state the window can be in.
TEST_F(CompanionsTest, savePicture_writesWhatTheExporterProgramWritesForTheSameRequest) {
    const TAxisCross cabinet = FindNamedProjection("cabinet")->Cross;
    // A row says the same figure twice: as calls on the window's extras, starting from their
    // defaults, and as arguments for the exporter. The two have to be kept in step by hand. A
    // construction shown and then hidden must leave nothing behind, so its row has no construction
    // among the arguments.
    struct Row {
        const char* name;
        std::function<void(TPictureExtras&)> state;
        TPictureFormat format;
        TPdfChoices pdf;
        QStringList arguments; // the exporter's for the same figure
    };
    TPdfChoices a5;
    a5.Page = TPdfPage::A5;
    a5.Print.Fit = true;
    a5.Print.Scale = 0.4;
    a5.Print.Caption = TCaption{TCaptionMode::Text, "W\u00FCrfel"};
    const Row rows[] = {
        {"picture", [](TPictureExtras&) {}, TPictureFormat::Png, {}, {}},
        {"face, step, dashed",
         [](TPictureExtras& e) {
             e.ShowConstruction(TFace::X100);
             e.SetStep(5);
             e.SetHidden(THiddenEdges::Dashed);
         },
         TPictureFormat::Svg,
         {},
         {"--construction", "x100", "--step", "5", "--hidden", "dashed"}},
        {"turn",
         [](TPictureExtras& e) {
             e.ShowConstruction(TFace::Y0);
             e.SetStep(3);
             e.SetTurn(TTurnChoice::Left);
         },
         TPictureFormat::Png,
         {},
         {"--construction", "y0", "--step", "3", "--turn", "left"}},
        {"exercise",
         [](TPictureExtras& e) {
             e.ShowConstruction(TFace::Top);
             e.SetExercise(true);
         },
         TPictureFormat::Pdf,
         {},
         {"--construction", "top", "--exercise"}},
        {"hidden construction, omitted lines",
         [](TPictureExtras& e) {
             e.ShowConstruction(TFace::Top);
             e.HideConstruction();
             e.SetHidden(THiddenEdges::Omitted);
         },
         TPictureFormat::Svg,
         {},
         {"--hidden", "omitted"}},
        {"paper, fit, scale, caption",
         [](TPictureExtras& e) { e.ShowConstruction(TFace::Bottom); },
         TPictureFormat::Pdf,
         a5,
         {"--construction", "bottom", "--page", "a5", "--fit", "--scale", "0.4", "--caption",
          "W\u00FCrfel"}},
    };
    // Positions for azimuth 40 and elevation 90 - 60 = 30, the pair passed to the exporter for
    // each row below.
    form->TrackBar1->SetPosition(40);
    form->TrackBar2->SetPosition(60); // elevation 30
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.state(*form->Extras);
        const QString suffix = QLatin1String(PictureSuffix(row.format));
        const QString saved = folder.filePath(QStringLiteral("window.") + suffix);
        const QString exported = folder.filePath(QStringLiteral("exporter.") + suffix);
        // The three results are the return value, the file under its name, and the absence of a
        // message box, for which no handler is waiting.
        ASSERT_TRUE(companions->SavePicture(saved, row.format, true, row.pdf));
        QProcess exporter;
        exporter.start(QStringLiteral(EXPORTER),
                       QStringList{"--azimuth", "40", "--elevation", "30"} + row.arguments +
                           QStringList{"--format", suffix, "-o", exported});
        // Waits at most a minute, so an exporter that hangs fails the test and does not stall the
        // run.
        ASSERT_TRUE(exporter.waitForFinished(60000));
        ASSERT_EQ(exporter.exitCode(), 0) << exporter.readAllStandardError().toStdString();
        const QByteArray bytes = WithoutCreationDate(ReadFile(saved));
        // Needed because ReadFile() gives an empty array for a missing file, and two missing files
        // would pass the comparison.
        EXPECT_FALSE(bytes.isEmpty());
        EXPECT_TRUE(bytes == WithoutCreationDate(ReadFile(exported)));
        // Puts the extras back to their defaults for the next row. The step counts too: the row
        // for paper, fit and caption names no --step, so a step 3 left from the turn row would
        // make the window's figure differ from the exporter's.
        form->Extras->HideConstruction();
        form->Extras->SetHidden(THiddenEdges::Shown);
        form->Extras->SetExercise(false);
        form->Extras->SetTurn(TTurnChoice::Larger);
        form->Extras->SetStep(kEllipseStep);
    }
    // Drawn by an axis cross: the exporter's --axes.
    form->Extras->BeginProjection(cabinet, 40, 60);
    // The sliders stood at 40 and 60 when BeginProjection() was called. They are moved to the
    // positions that stand for the cross's angle and ratio before EndProjection() receives those
    // same positions. Moving a slider redraws at once, so the moves belong between the two calls.
    const int angle = CrossAngleSliderPosition(cabinet);
    const int ratio = CrossRatioSliderPosition(cabinet);
    form->TrackBar1->SetPosition(angle);
    form->TrackBar2->SetPosition(ratio);
    form->Extras->EndProjection(angle, ratio);
    form->Extras->ShowConstruction(TFace::Top);
    const QString saved = folder.filePath(QStringLiteral("cabinet-window.svg"));
    const QString exported = folder.filePath(QStringLiteral("cabinet-exporter.svg"));
    ASSERT_TRUE(companions->SavePicture(saved, TPictureFormat::Svg, true));
    QProcess exporter;
    // The window was given the axis cross itself and the exporter is given its name. Both ways
    // must end in the same bytes. An SVG carries no creation date, so nothing is cut out before
    // the comparison.
    exporter.start(QStringLiteral(EXPORTER), {"--projection", "cabinet", "--construction", "top",
                                              "--format", "svg", "-o", exported});
    ASSERT_TRUE(exporter.waitForFinished(60000));
    ASSERT_EQ(exporter.exitCode(), 0) << exporter.readAllStandardError().toStdString();
    EXPECT_EQ(ReadFile(saved), ReadFile(exported));
}

TEST_F(CompanionsTest, savePicture_neverWritesOneFormatUnderAnothersSuffix) {
    const TViewAngles angles = AnglesFromSliders(60, 70);
    // A known suffix decides over the chosen format, whatever its case: c.svg becomes SVG though
    // PNG was chosen, and d.PDF keeps its spelling. An unknown suffix stays and the chosen one is
    // added, so a.gif becomes a.gif.png. A name without a suffix, like f, gets one with no note,
    // because the user loses nothing he typed.
    const struct {
        const char* name;
        TPictureFormat chosen;
        const char* written;
        QByteArray start;
        bool noted;
    } cases[] = {
        {"a.gif", TPictureFormat::Png, "a.gif.png", "\x89PNG", true},
        {"b.trace", TPictureFormat::Svg, "b.trace.svg", "<?xml", true},
        {"c.svg", TPictureFormat::Png, "c.svg", "<?xml", true},
        {"d.PDF", TPictureFormat::Svg, "d.PDF", "%PDF", true},
        {"e.png", TPictureFormat::Png, "e.png", "\x89PNG", false},
        {"f", TPictureFormat::Pdf, "f.pdf", "%PDF", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.filePath(QLatin1String(c.name));
        const TPictureTarget target = PictureTarget(path, c.chosen);
        EXPECT_EQ(target.Path, folder.filePath(QLatin1String(c.written)));
        EXPECT_EQ(target.Note.isEmpty(), !c.noted) << target.Note.toStdString();
        ASSERT_TRUE(companions->SavePicture(path, c.chosen, true));
        // The first bytes tell the format actually written, independent of the name.
        EXPECT_TRUE(ReadFile(folder.filePath(QLatin1String(c.written))).startsWith(c.start));
    }
    EXPECT_EQ(ReadFile(folder.filePath("e.png")), ExporterPng(angles));
    // One file per row: a file under the bare name a.gif beside a.gif.png would make it seven.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 6);
    // Shown after the save where name and format disagreed.
    TMessageBoxText note;
    ASSERT_TRUE(companions->SavePicture(folder.filePath("g.gif"), TPictureFormat::Png));
    ASSERT_TRUE(note.Acted());
    EXPECT_TRUE(note.Text.contains(QStringLiteral("g.gif.png"))) << note.Text.toStdString();
}

// A FIFO (made here, in the test's folder): with no reader the window does
// not wait in open() but says so; a reader that goes away early is a
// "Broken pipe" in the message, not the end of the program by SIGPIPE.
TEST_F(CompanionsTest, savePicture_ontoAFifoNeverBlocksNorEndsTheWindow) {
    // A plain open() of a FIFO for writing waits until somebody opens it for reading. The first
    // save below meets exactly this case and has to come back with a message.
    const QString fifo = folder.filePath(QStringLiteral("pipe.png"));
    const QByteArray name = QFile::encodeName(fifo);
    ASSERT_EQ(::mkfifo(name.constData(), 0600), 0);

    {
        TMessageBoxText message;
        EXPECT_FALSE(companions->SavePicture(fifo, TPictureFormat::Png));
        ASSERT_TRUE(message.Acted());
        EXPECT_TRUE(message.Text.contains(QStringLiteral("No reader")))
            << message.Text.toStdString();
    }

    // A reader with a one-page pipe that takes a byte and leaves: the PNG
    // (several pages) cannot all go in before it is gone.
    const int reader = ::open(name.constData(), O_RDONLY | O_NONBLOCK);
    // O_NONBLOCK lets the reading end open at once although no writer is there yet. With the pipe
    // cut to 4096 bytes the kernel cannot take the whole picture in one go, so the save is still
    // writing when the reader leaves.
    ASSERT_GE(reader, 0);
    ::fcntl(reader, F_SETPIPE_SZ, 4096);
    // A thread of its own, because the save below keeps this one busy. It waits up to 30 seconds
    // for the first bytes, takes one and closes the only reading end, after which a further write
    // fails with EPIPE.
    std::thread leaving([reader] {
        pollfd ready{reader, POLLIN, 0};
        ::poll(&ready, 1, 30000);
        char byte = 0;
        (void)::read(reader, &byte, 1);
        ::close(reader);
    });
    TMessageBoxText message;
    EXPECT_FALSE(companions->SavePicture(fifo, TPictureFormat::Png));
    // Joined before the next ASSERT: a failing ASSERT returns from the test, and destroying a
    // thread that has not been joined ends the whole program.
    leaving.join();
    ASSERT_TRUE(message.Acted());
    EXPECT_TRUE(message.Text.contains(QStringLiteral("Broken pipe"))) << message.Text.toStdString();
    struct stat st {};
    ASSERT_EQ(::stat(name.constData(), &st), 0);
    // Shows that the save wrote into the FIFO itself and did not put a regular file in its place.
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(CompanionsTest, savePdf_offersPaperFitScaleAndCaptionAndWritesTheExportersBytes) {
    form->TrackBar1->SetPosition(40);
    form->TrackBar2->SetPosition(60);
    const TViewAngles angles = AnglesFromSliders(40, 60);
    const QString path = folder.filePath(QStringLiteral("sheet.pdf"));
    // Both handlers are armed before Ctrl+S, which does not return until the two dialogs are done.
    // They do not get in each other's way, since each acts only on a dialog of its own type. The
    // filters stand in the order PNG, SVG, PDF, so the value at 2 is PDF.
    TWhenModal<QFileDialog> file(
        [&](QFileDialog* dialog) { ChooseFile(dialog, dialog->nameFilters().value(2), path); });
    // Then the PDF's own options.
    TWhenModal<TPdfOptionsDialog> pdf([](TPdfOptionsDialog* options) {
        EXPECT_EQ(options->PageBox->count(), 3);
        EXPECT_FALSE(options->CaptionText->isEnabled());
        // The exporter's bounds of --scale and --caption.
        EXPECT_EQ(options->ScaleBox->maximum(), kMaxScale);
        // The box goes one step below the exporter's smallest scale, so its lowest value cannot be
        // mistaken for a scale the exporter accepts.
        EXPECT_EQ(options->ScaleBox->minimum() + options->ScaleBox->singleStep(), kMinScale);
        EXPECT_EQ(options->CaptionText->maxLength(), int(kMaxCaptionCharacters));
        options->PageBox->setCurrentIndex(options->PageBox->findText("A5"));
        options->FitBox->setChecked(true);
        options->ScaleBox->setValue(0.4);
        // The text field is disabled until the caption mode at index 2 is chosen, so the mode has
        // to be set before the text.
        options->CaptionBox->setCurrentIndex(2);
        EXPECT_TRUE(options->CaptionText->isEnabled());
        options->CaptionText->setText(QString::fromUtf8("W\u00FCrfel 1"));
        options->accept();
    });
    Type(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(file.Acted());
    ASSERT_TRUE(pdf.Acted());

    // What the exporter writes for the same choices.
    TExportOptions options;
    // An empty string means success here and in PreparePrint(). A failure shows the returned
    // message in the test's output.
    ASSERT_EQ(ParseExportOptions({"--azimuth", "40", "--elevation", "30", "--format", "pdf",
                                  "--page", "a5", "--fit", "--scale", "0.4", "--caption",
                                  "W\u00FCrfel 1"},
                                 options),
              "");
    std::vector<TFigureView> views = TFigureSeries(options).Views();
    // PreparePrint() comes before the rendering, and the options rendered are those of the first
    // view, not the ones parsed above. The views carry the print settings into the file.
    ASSERT_EQ(PreparePrint(options, options.Format, options.Page, views), "");
    const QByteArray expected =
        WithoutCreationDate(RenderView(TExportFormat::Pdf, angles, views.front().Options, options.Page));
    EXPECT_EQ(WithoutCreationDate(ReadFile(path)), expected);
    // Fitted to the drawing: not the plain picture on A5.
    EXPECT_NE(expected, WithoutCreationDate(RenderView(TExportFormat::Pdf, angles, TFigureOptions(),
                                                       TPdfPage::A5)));

    // A scale that does not fit the paper: nothing written, and the reason.
    TPdfChoices tooLarge;
    tooLarge.Page = TPdfPage::A5;
    tooLarge.Print.Scale = 5;
    const QString refused = folder.filePath(QStringLiteral("refused.pdf"));
    QString error;
    // Calls the function below the dialog directly, so that the reason arrives as a string and no
    // message box has to be closed.
    EXPECT_FALSE(SavePictureFile(refused, TPictureFormat::Pdf,
                                 companions->CurrentRequest(tooLarge.Print), error, tooLarge.Page));
    EXPECT_TRUE(error.contains(QStringLiteral("largest scale that fits"))) << error.toStdString();
    EXPECT_FALSE(QFile::exists(refused));

    // What the exporter refuses the window refuses too: a caption no file
    // can hold, a scale off its range, a page larger than a PDF allows.
    const auto refusal = [&](const TPdfChoices& choices) {
        QString why;
        EXPECT_FALSE(SavePictureFile(refused, TPictureFormat::Pdf,
                                     companions->CurrentRequest(choices.Print), why, choices.Page));
        EXPECT_FALSE(QFile::exists(refused));
        return why;
    };
    TPdfChoices control;
    // The hexadecimal escape ends at the bracket, which is no hexadecimal digit, so the caption
    // holds the single control character U+001B that the message has to name.
    control.Print.Caption = TCaption{TCaptionMode::Text, "a\x1b[31m"};
    EXPECT_TRUE(refusal(control).contains(QStringLiteral("U+001B")));
    TPdfChoices tooFine;
    // Just under the lower bound of 0.05.
    tooFine.Print.Scale = 0.04;
    EXPECT_TRUE(refusal(tooFine).contains(QStringLiteral("0.05 to 15")));
    TPdfChoices hugePage;
    // With Fit the page grows with the drawing, so this scale is not refused for the paper's size
    // as the scale of 5 was. It is the largest scale together with the widest caption allowed that
    // pushes the page itself past the limit.
    hugePage.Print.Fit = true;
    hugePage.Print.Scale = kMaxScale;
    hugePage.Print.Caption = TCaption{TCaptionMode::Text, std::string(kMaxCaptionCharacters, 'W')};
    EXPECT_TRUE(refusal(hugePage).contains(QStringLiteral("largest page a PDF allows")));
}

// The window's Save as a front end of the option table: every figure option
// the window offers (the protocol's choices and the PDF dialog's) changes
// the saved file, which is the exporter's for the same request.
TEST(WindowSave, everyOptionTheWindowOffersChangesTheSavedFile) {
    // Renders without a window: the arguments become options as in the exporter and then go
    // through the function that makes the window's files. The date is taken out of a PDF because
    // two renderings in different seconds would differ by it alone, and a difference is what the
    // rows below take as proof that the option works.
    const auto save = [](const std::vector<std::string>& args, TPictureFormat format) {
        TExportOptions options;
        EXPECT_EQ(ParseExportOptions(args, options), "");
        QByteArray data;
        QString error;
        EXPECT_TRUE(RenderPictureFile(format, options, data, error, options.Page))
            << error.toStdString();
        return format == TPictureFormat::Pdf ? WithoutCreationDate(data) : data;
    };
    const std::vector<std::string> construction = {"--construction", "top"};
    // Each row is rendered twice, with base alone and with base followed by option. Step, turn and
    // exercise need a construction to act on, so their base brings one. The print options are
    // tried on a PDF.
    const struct {
        std::vector<std::string> base, option;
        TPictureFormat format;
    } rows[] = {
        {{}, {"--view", "isometric"}, TPictureFormat::Svg},
        {{}, {"--projection", "cabinet"}, TPictureFormat::Svg},
        {{}, {"--axes", "210:0.5,0:1,90:1"}, TPictureFormat::Svg},
        {{}, {"--hidden", "dashed"}, TPictureFormat::Svg},
        {{}, {"--construction", "x100"}, TPictureFormat::Svg},
        {construction, {"--step", "5"}, TPictureFormat::Svg},
        {construction, {"--turn", "left"}, TPictureFormat::Png},
        {construction, {"--turn", "right"}, TPictureFormat::Png},
        {construction, {"--exercise"}, TPictureFormat::Svg},
        {{"--format", "pdf"}, {"--fit"}, TPictureFormat::Pdf},
        {{"--format", "pdf"}, {"--scale", "0.3"}, TPictureFormat::Pdf},
        {{"--format", "pdf"}, {"--caption", "Hallo"}, TPictureFormat::Pdf},
        {{"--format", "pdf"}, {"--page", "a5"}, TPictureFormat::Pdf},
    };
    // By itself the figure takes the larger turn, which is either left or right. One of the two
    // rows therefore reproduces the base picture and the other changes it. A count of 0 would mean
    // that --turn is ignored, a count of 2 that the default is neither of them.
    int turnsDiffering = 0;
    for (const auto& row : rows) {
        std::vector<std::string> with = row.base;
        with.insert(with.end(), row.option.begin(), row.option.end());
        const bool differs = save(row.base, row.format) != save(with, row.format);
        // One of the two turns is the one the figure takes by itself.
        if (row.option.front() == "--turn")
            turnsDiffering += differs;
        else
            EXPECT_TRUE(differs) << row.option.front();
    }
    EXPECT_EQ(turnsDiffering, 1);
}

TEST_F(CompanionsTest, saveKey_asksThroughQtsDialogAndRemembersTheFolder) {
    form->TrackBar1->SetPosition(15);
    const QString path = folder.filePath(QStringLiteral("chosen.svg"));
    QStringList filters;
    QString suggested;
    // The answers are stored in variables outside the lambda because the dialog is gone when
    // Ctrl+S returns.
    TWhenModal<QFileDialog> save([&](QFileDialog* dialog) {
        filters = dialog->nameFilters();
        suggested = dialog->selectedFiles().value(0);
        // A native dialog would not be made of Qt widgets, so ChooseFile() would find no name
        // field in it.
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        // The value at 1 is the SVG filter, and the path ends in .svg too. Format and name agree,
        // so no note follows that somebody would have to close.
        ChooseFile(dialog, filters.value(1), path);
    });
    Type(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(save.Acted());
    EXPECT_EQ(filters.size(), 3);
    EXPECT_TRUE(filters.value(0).contains(QStringLiteral("*.png")));
    EXPECT_TRUE(filters.value(1).contains(QStringLiteral("*.svg")));
    EXPECT_TRUE(filters.value(2).contains(QStringLiteral("*.pdf")));
    // Azimuth 15 was set above and elevation 20 is the starting view. The suggestion ends in .png
    // because the settings are empty and no format has been remembered yet.
    EXPECT_TRUE(suggested.endsWith(QStringLiteral("/parallelprojektion-az15-el20.png")))
        << suggested.toStdString();
    EXPECT_EQ(ReadFile(path), ExporterSvg(AnglesFromSliders(15, 70)));

    // The next time the dialog opens in that folder, with SVG chosen.
    ActivateForm();
    QString directory;
    QString filter;
    // Rejected this time: the test wants to see what the dialog opens with, and writes nothing.
    TWhenModal<QFileDialog> again([&](QFileDialog* dialog) {
        directory = dialog->directory().absolutePath();
        filter = dialog->selectedNameFilter();
        dialog->reject();
    });
    Type(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(again.Acted());
    EXPECT_EQ(directory, QDir(folder.path()).absolutePath());
    EXPECT_TRUE(filter.contains(QStringLiteral("*.svg")));
    EXPECT_EQ(form->focusWidget(), form->Button2);
}

// Hostile settings files: a FIFO at the settings' place (reading it would
// wait for ever), a value nested 100,000 deep (reading it would run out of
// stack), a huge file. The save asks, writes, and leaves them as they are.
TEST_F(CompanionsTest, saveKey_neverReadsAHostileSettingsFile) {
    // On Unix QSettings keeps a user's native settings under its path as
    // organisation/application.conf. With the path redirected in SetUp() this is the file the save
    // would find.
    const QString place = settings.filePath(QStringLiteral("parallelprojektion"));
    ASSERT_TRUE(QDir().mkpath(place));
    const QString file = place + QStringLiteral("/parallelprojektion.conf");
    const QByteArray name = QFile::encodeName(file);
    // A list in a list ... in a list, as QSettings streams a QVariant.
    QByteArray nested = "[save]\nformat=@Variant(";
    // The escapes are written as text with their backslashes, the form in which QSettings stores
    // such a value. Each round opens one more list inside the last, and the piece after the loop
    // closes the innermost.
    for (int depth = 0; depth < 100000; ++depth)
        nested += "\\0\\0\\0\\t\\0\\0\\0\\0\\x1";
    nested += "\\0\\0\\0\\x2\\0\\0\\0\\0\\x1)\n";
    for (const char* kind : {"fifo", "nested"}) {
        SCOPED_TRACE(kind);
        // Clears away what the round before left. mkfifo() fails if the name is taken, and opening
        // a leftover FIFO for writing would block.
        QFile::remove(file);
        if (std::strcmp(kind, "fifo") == 0) {
            ASSERT_EQ(::mkfifo(name.constData(), 0600), 0);
        } else {
            // In a block of its own, so that the file is closed and its contents are on disk
            // before the save begins.
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(nested);
        }
        ActivateForm();
        const QString path = folder.filePath(QStringLiteral("%1.svg").arg(kind));
        TWhenModal<QFileDialog> save(
            [&](QFileDialog* dialog) { ChooseFile(dialog, dialog->nameFilters().value(1), path); });
        Type(Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(save.Acted());
        EXPECT_TRUE(ReadFile(path).startsWith("<?xml"));
        // The checks look at the file system entry and do not open it: reading the FIFO here would
        // wait just as the program must not.
        struct stat st {};
        ASSERT_EQ(::stat(name.constData(), &st), 0);
        if (std::strcmp(kind, "fifo") == 0)
            EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the FIFO was replaced";
        else
            EXPECT_EQ(st.st_size, nested.size()) << "the file was rewritten";
    }
    QFile::remove(file);
}

// With the SVG filter, "x.gif" is written as "x.gif.svg": the question
// about replacing a file is about that name, and "No" keeps it.
TEST_F(CompanionsTest, saveKey_asksAboutReplacingTheNameItWrites) {
    const QString written = folder.filePath(QStringLiteral("x.gif.svg"));
    // No comes first, then Yes. The file is filled with "old" at the start of each round, so
    // either outcome can be read from its contents.
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "Yes" : "No");
        {
            QFile file(written);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("old");
        }
        ActivateForm();
        QString asked;
        QString note;
        // Both handlers wait for a QMessageBox, so if they existed together both would act on the
        // first box. The one for the note is therefore made inside the question's action, before
        // the answer opens the way to the next box. The pointers live outside the lambdas, so the
        // handlers are still there when their boxes come up.
        std::unique_ptr<TWhenModal<QMessageBox>> question;
        std::unique_ptr<TMessageBoxText> saved;
        TWhenModal<QFileDialog> save([&](QFileDialog* dialog) {
            // Armed before ChooseFile(), because accepting the dialog may bring up the question at
            // once.
            question = std::make_unique<TWhenModal<QMessageBox>>([&, replace](QMessageBox* box) {
                asked = box->text();
                if (replace)
                    saved = std::make_unique<TMessageBoxText>(); // "saved as x.gif.svg"
                // button() gives null when the box has no such button. Then the box is a mere
                // note, and it is accepted so that the test fails on the text below and does not
                // hang in the box.
                if (QAbstractButton* answer =
                        box->button(replace ? QMessageBox::Yes : QMessageBox::No))
                    answer->click();
                else
                    box->accept(); // no question, only a note
            });
            ChooseFile(dialog, dialog->nameFilters().value(1), folder.filePath(QStringLiteral("x.gif")));
        });
        Type(Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(save.Acted());
        ASSERT_TRUE(question && question->Acted()) << "no question about replacing";
        EXPECT_TRUE(asked.contains(QStringLiteral("x.gif.svg"))) << asked.toStdString();
        if (replace)
            EXPECT_TRUE(ReadFile(written).startsWith("<?xml"));
        else
            EXPECT_EQ(ReadFile(written), QByteArray("old"));
        // The typed name without the added suffix may not come into being in either round.
        EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("x.gif"))));
    }
    QSettings("parallelprojektion", "parallelprojektion").remove("save");
}

// A reader that opens the FIFO and does not read (its pipe one page): the
// save waits on a thread of its own while the window goes on drawing, and
// Cancel ends it. The reader gives up after 30 s, so that a save that
// blocks the window fails here instead of hanging.
TEST_F(CompanionsTest, savePicture_toAReaderThatDoesNotReadLeavesTheWindowGoingAndCancels) {
    const QString fifo = folder.filePath(QStringLiteral("slow.png"));
    const QByteArray name = QFile::encodeName(fifo);
    ASSERT_EQ(::mkfifo(name.constData(), 0600), 0);
    const int reader = ::open(name.constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ::fcntl(reader, F_SETPIPE_SZ, 4096);
    // A pipe by which the test tells the thread that the save is over.
    int done[2];
    ASSERT_EQ(::pipe(done), 0);
    // Waits for a byte in the pipe or for 30 seconds, whichever comes first, and then closes the
    // reading end. If the save is still stuck by then, the close breaks its pipe, it returns, and
    // the expectations below report the failure.
    std::thread giveUp([&] {
        pollfd ready{done[0], POLLIN, 0};
        ::poll(&ready, 1, 30000);
        ::close(reader);
    });

    bool savingSeen = false;
    const int redrawsBefore = redraws;
    int redrawsDuring = 0;
    // A timer of 0 ms runs as soon as an event loop gets to it. It can fire during the save only
    // if SavePicture() keeps the window's events going; if it blocked this thread, savingSeen
    // would still be false when it returns.
    QTimer::singleShot(0, [&] {
        savingSeen = companions->Saving();
        // Five degrees to the right, 60 to 65, forces a redraw in the middle of the save. The
        // count is taken before the cancel, so a redraw that comes after the save does not count.
        form->TrackBar1->SetPosition(form->TrackBar1->Position() + 5);
        redrawsDuring = redraws - redrawsBefore;
        companions->CancelSave();
    });
    // No handler for a message box is armed, so a cancelled save has to come back without one.
    const bool saved = companions->SavePicture(fifo, TPictureFormat::Png);
    // Ends the thread's wait at once; otherwise the join below would take up to 30 seconds. The
    // join has to come before the ASSERT further down, which could leave the test with the thread
    // still running.
    ASSERT_EQ(::write(done[1], "x", 1), 1);
    giveUp.join();
    ::close(done[0]);
    ::close(done[1]);

    EXPECT_FALSE(saved);
    EXPECT_TRUE(savingSeen) << "the window's events waited for the save";
    EXPECT_GT(redrawsDuring, 0) << "the picture was not redrawn during the save";
    EXPECT_FALSE(companions->Saving());
    struct stat st {};
    ASSERT_EQ(::stat(name.constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// A folder whose name is not UTF-8 has no exact QString: remembered as its
// bytes, the next Save starts in it, not in a folder of a similar name.
TEST_F(CompanionsTest, saveKey_remembersAFolderWhoseNameIsNotUtf8) {
    // The byte E9 on its own is not valid UTF-8, so QString cannot carry this name there and back
    // unchanged. The folder is therefore made and looked at through system calls on the raw bytes.
    const QByteArray bytes = QFile::encodeName(folder.path()) + "/caf\xe9";
    ASSERT_EQ(::mkdir(bytes.constData(), 0700), 0);
    // A precondition: if Qt could hold the name, the test would pass without proving anything.
    ASSERT_NE(QFile::encodeName(QFile::decodeName(bytes)), bytes) << "Qt holds this name exactly";
    // Saved there through a name Qt can hold for it.
    const int held = ::open(bytes.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    // The entry under /proc leads to the directory behind the open descriptor, whatever its name,
    // and is itself plain ASCII. It is good only as long as the descriptor is open.
    const QString alias = QStringLiteral("/proc/%1/fd/%2").arg(::getpid()).arg(held);
    TWhenModal<QFileDialog> saveFirst([&](QFileDialog* dialog) {
        ChooseFile(dialog, dialog->nameFilters().value(1), alias + QStringLiteral("/first.svg"));
    });
    Type(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(saveFirst.Acted());
    ::close(held);
    // The descriptor has been closed by now, so the alias leads nowhere. The second dialog can
    // reach the folder only by its real bytes.
    struct stat first {};
    ASSERT_EQ(::stat((bytes + "/first.svg").constData(), &first), 0);

    // The next dialog opens there: a file saved under a plain name lands
    // beside the first.
    ActivateForm();
    // A bare name is taken relative to the folder the dialog opened in, so the place where
    // second.svg lands tells which folder that was. The filter is left as the dialog offers it.
    TWhenModal<QFileDialog> again([&](QFileDialog* dialog) {
        ChooseFile(dialog, dialog->selectedNameFilter(), QStringLiteral("second.svg"));
    });
    Type(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(again.Acted());
    struct stat second {};
    EXPECT_EQ(::stat((bytes + "/second.svg").constData(), &second), 0)
        << "the second Save went elsewhere";
    QSettings("parallelprojektion", "parallelprojektion").remove("save");
    // QTemporaryDir cannot name this folder to remove it.
    ::unlink((bytes + "/first.svg").constData());
    ::unlink((bytes + "/second.svg").constData());
    ::rmdir(bytes.constData());
}

TEST_F(CompanionsTest, copyKey_putsTheShownPictureOnTheClipboard) {
    // Emptied first, so that a picture copied by an earlier test cannot satisfy the comparison.
    QGuiApplication::clipboard()->clear();
    Type(Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32) ==
                ExpectedBitmap(60, 70).convertToFormat(QImage::Format_RGB32));
    Type(Qt::Key_C);
    Type(Qt::Key_Minus);
    // Now the construction of the top face at step 6 lies over the picture. The copy has to match
    // Shown(), the bitmap together with its overlay, and not the bitmap alone.
    Type(Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32) ==
                form->Image1->Shown());
    EXPECT_TRUE(form->Extras->ConstructionShown()) << "Ctrl+C is not C";

    // What the window shows with a construction is the exporter's bitmap of
    // the same figure, so a saved or exported PNG is the picture on screen;
    // but for the caption, which the window's picture keeps as the
    // program's name and an English figure writes in English.
    TFigureOptions options;
    options.Kind = TFaceFigure{form->Extras->Face()};
    options.Construction.Step = form->Extras->Step();
    const QImage exported = RenderBitmap(AnglesFromSliders(60, 70), options);
    const QImage shown = form->Image1->Shown().convertToFormat(exported.format());
    // Covers columns 0 to 299 and rows 0 to 25. QRect's right() and bottom() are the last pixels
    // inside, hence the <= in the loops.
    const QRect caption(0, 0, 300, 26);
    // The copies share their pixels until the first setPixel(), which gives the changed image its
    // own. shown and exported therefore keep their captions, and shown is needed again below.
    QImage outside = shown, exportedOutside = exported;
    for (QImage* image : {&outside, &exportedOutside})
        for (int y = caption.top(); y <= caption.bottom(); ++y)
            for (int x = caption.left(); x <= caption.right(); ++x)
                image->setPixel(x, y, 0xFFFFFFFF);
    EXPECT_TRUE(outside == exportedOutside);
    // The second half of the proof: with the English signature replaced by the program's name the
    // caption has to match as well. The catalogue is passed by pointer and so has to outlive the
    // rendering.
    TTextCatalogue german;
    german.Add(kConstructionContext, ConstructionSignature(), kSignature);
    options.Texts = &german;
    EXPECT_TRUE(shown.copy(caption) ==
                RenderBitmap(AnglesFromSliders(60, 70), options).copy(caption));
}

// --- The construction protocol ----------------------------------------------

TEST_F(CompanionsTest, f2_opensAndClosesTheProtocol) {
    // Null until the first F2. After that the window is hidden and shown again but not replaced,
    // so the pointer stays good, as the comparison further down checks.
    EXPECT_EQ(companions->Protocol(), nullptr) << "nothing opens at start-up";
    TProtocolWindow* protocol = OpenProtocol();
    ASSERT_NE(protocol, nullptr);
    EXPECT_EQ(protocol->windowTitle(), QStringLiteral("Construction protocol"));
    EXPECT_TRUE(protocol->isWindow());
    EXPECT_FALSE(protocol->isModal());
    // F2 in the protocol closes it, F2 in the main window opens it again.
    Type(Qt::Key_F2);
    EXPECT_FALSE(protocol->isVisible());
    ActivateForm();
    Type(Qt::Key_F2);
    EXPECT_TRUE(protocol->isVisible());
    EXPECT_EQ(companions->Protocol(), protocol);
    // The main window's keys work from the protocol too.
    Type(Qt::Key_C);
    EXPECT_TRUE(form->Extras->ConstructionShown());
    EXPECT_EQ(form->focusWidget(), form->Button2);
}

TEST(ProtocolPlacement, besideTheMainWindowWithoutCoveringThePicture) {
    // The main window's frame: 753 x 641 inside, a title bar of 30 above.
    const QSize mainSize(753, 671);
    // The frame is the client area with its title bar, 641 + 30 = 671 high. The protocol is 420
    // wide and 640 high, frame included.
    const QSize outer(420, 640);
    struct Case {
        const char* screen;
        QPoint main;
        QRect room;
        QPoint expected;
    };
    // First row: 298 + 753 + 8 = 1059, and 1059 + 420 = 1479 fits into 1600. Second: 800 + 753 + 8
    // + 420 = 1981 does not, so it goes to 800 - 8 - 420 = 372 on the left. Third: 192 + 640 = 832
    // is more than 768, so the top moves up to 128.
    const Case cases[] = {
        {"wide: right of the frame", {298, 192}, QRect(0, 0, 1600, 900), {298 + 753 + 8, 192}},
        {"no room right: left of the frame",
         {800, 100},
         QRect(0, 0, 1600, 900),
         {800 - 8 - 420, 100}},
        {"short: pulled up to fit", {298, 192}, QRect(0, 0, 1600, 768), {298 + 753 + 8, 768 - 640}},
    };
    // The screen of 1280 is tested after the loop because it breaks the loop's rule. The right
    // side would need 1479 and the left would start at -130, so the protocol goes to 1280 - 420 =
    // 860. The picture reaches to 298 + 8 + 673 = 979, so some of it is covered.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        const QRect main(c.main, mainSize);
        const QPoint at = TProtocolWindow::PlaceBeside(main, outer, c.room);
        EXPECT_EQ(at, c.expected);
        // The picture, 673 x 561 at (8, 8) of the client area, stays clear.
        const QRect picture(main.left() + 8, main.top() + 30 + 8, 673, 561);
        EXPECT_FALSE(QRect(at, outer).intersects(picture));
        EXPECT_TRUE(c.room.contains(QRect(at, outer)));
    }
    // Too narrow for both: at the screen's right edge, over the right of
    // the picture, not over the cube.
    EXPECT_EQ(TProtocolWindow::PlaceBeside(QRect(QPoint(298, 192), mainSize), outer,
                                           QRect(0, 0, 1280, 1024)),
              QPoint(1280 - 420, 192));
}

TEST_F(CompanionsTest, protocolControls_changeThePictureAndKeepTheFocusOnEnd) {
    TProtocolWindow* protocol = OpenProtocol();
    ASSERT_NE(protocol, nullptr);
    // A click on a disabled button does nothing, so without this check a wrongly disabled button
    // would show up only as a puzzling state later.
    auto click = [](QAbstractButton* button) {
        ASSERT_TRUE(button->isEnabled()) << button->text().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    };
    // Rows count from 0 and steps from 1: row 2 is step 3. The rectangle is in the viewport's
    // coordinates, so the click goes to the viewport and not to the list.
    auto chooseRow = [protocol](int row) {
        QListWidget* list = protocol->StepList;
        const QRect rect = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    };
    struct Case {
        const char* what;
        std::function<void()> act;
        bool shown;
        TFace face;
        int step;
        THiddenEdges hidden;
    };
    const THiddenEdges solid = THiddenEdges::Shown;
    const THiddenEdges dashed = THiddenEdges::Dashed;
    // One session again, each row building on the last. The face box holds none at index 0 and the
    // faces after it, so Down from none gives top and Home goes back to none. Choosing none leaves
    // face and step in place, and a step picked while off brings the last face back.
    const std::vector<Case> cases = {
        {"face: Down from none gives top",
         [&] { QTest::keyClick(protocol->FaceBox, Qt::Key_Down); }, true, TFace::Top, 7, solid},
        {"face: Down again gives x100", [&] { QTest::keyClick(protocol->FaceBox, Qt::Key_Down); },
         true, TFace::X100, 7, solid},
        {"step 3 from the list", [&] { chooseRow(2); }, true, TFace::X100, 3, solid},
        {"First", [&] { click(protocol->FirstButton); }, true, TFace::X100, 1, solid},
        {"Next", [&] { click(protocol->NextButton); }, true, TFace::X100, 2, solid},
        {"Next", [&] { click(protocol->NextButton); }, true, TFace::X100, 3, solid},
        {"Previous", [&] { click(protocol->PreviousButton); }, true, TFace::X100, 2, solid},
        {"Last", [&] { click(protocol->LastButton); }, true, TFace::X100, 8, solid},
        {"dashed by its key", [&] { QTest::keyClick(protocol->DashedBox, Qt::Key_Space); }, true,
         TFace::X100, 8, dashed},
        {"face: none", [&] { QTest::keyClick(protocol->FaceBox, Qt::Key_Home); }, false,
         TFace::X100, 8, dashed},
        {"a step while off shows the last face", [&] { chooseRow(4); }, true, TFace::X100, 5,
         dashed},
        {"solid again", [&] { QTest::keyClick(protocol->DashedBox, Qt::Key_Space); }, true,
         TFace::X100, 5, solid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        EXPECT_EQ(form->Extras->ConstructionShown(), c.shown);
        EXPECT_EQ(form->Extras->Face(), c.face);
        EXPECT_EQ(form->Extras->Step(), c.step);
        EXPECT_EQ(form->Extras->Hidden(), c.hidden);
        // The protocol shows the state it set.
        EXPECT_EQ(protocol->FaceBox->currentIndex(), c.shown ? 1 + int(c.face) : 0);
        // The list keeps its row while the construction is off, so this holds for the hidden rows
        // of the table too.
        EXPECT_EQ(protocol->StepList->currentRow(), c.step - 1);
        EXPECT_EQ(protocol->DashedBox->isChecked(), c.hidden == dashed);
        ExpectPictureOfTheExtras(c.what);
    }

    // Keys on the main window show in the protocol.
    ActivateForm();
    // The table ended with x100, step 5 and solid lines. C goes on to y100, minus to step 4, which
    // is row 3, and H to dashed.
    Type(Qt::Key_C);
    Type(Qt::Key_Minus);
    Type(Qt::Key_H);
    EXPECT_EQ(protocol->FaceBox->currentIndex(), 1 + int(TFace::Y100));
    EXPECT_EQ(protocol->StepList->currentRow(), 3);
    EXPECT_TRUE(protocol->DashedBox->isChecked());

    // Copy Picture.
    QGuiApplication::clipboard()->clear();
    click(protocol->CopyButton);
    EXPECT_TRUE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32) ==
                form->Image1->Shown());
    // Save Picture As… opens the dialog.
    TWhenModal<QFileDialog> asked([](QFileDialog* dialog) { dialog->reject(); });
    click(protocol->SaveButton);
    EXPECT_TRUE(asked.Acted());
    EXPECT_EQ(form->focusWidget(), form->Button2);
}

// The quarter turn and the exercise, chosen in the protocol: the picture
// leaves the face's ellipse out for the exercise, and Save writes what the
// exporter writes for the same options.
TEST_F(CompanionsTest, protocolTurnAndExercise_changeTheFigureAndSaveIt) {
    TProtocolWindow* protocol = OpenProtocol();
    ASSERT_NE(protocol, nullptr);
    struct Case {
        const char* what;
        std::function<void()> act;
        TTurnChoice turn;
        bool exercise;
        bool stepsEnabled;
    };
    // The turn box holds larger, left and right in this order, so Down moves on by one and Home
    // returns to larger. The turn chosen stays in force when the exercise is switched on and off.
    // The step list is disabled for as long as the exercise is on.
    const std::vector<Case> cases = {
        {"face: top", [&] { QTest::keyClick(protocol->FaceBox, Qt::Key_Down); },
         TTurnChoice::Larger, false, true},
        {"turn: left", [&] { QTest::keyClick(protocol->TurnBox, Qt::Key_Down); }, TTurnChoice::Left,
         false, true},
        {"turn: right", [&] { QTest::keyClick(protocol->TurnBox, Qt::Key_Down); },
         TTurnChoice::Right, false, true},
        {"exercise", [&] { QTest::keyClick(protocol->ExerciseBox, Qt::Key_Space); },
         TTurnChoice::Right, true, false},
        {"solution again", [&] { QTest::keyClick(protocol->ExerciseBox, Qt::Key_Space); },
         TTurnChoice::Right, false, true},
        {"turn: larger", [&] { QTest::keyClick(protocol->TurnBox, Qt::Key_Home); },
         TTurnChoice::Larger, false, true},
        {"exercise by the mouse", [&] { QTest::mouseClick(protocol->ExerciseBox, Qt::LeftButton); },
         TTurnChoice::Larger, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        EXPECT_TRUE(form->Extras->ConstructionShown());
        EXPECT_EQ(form->Extras->Turn(), c.turn);
        EXPECT_EQ(form->Extras->Exercise(), c.exercise);
        EXPECT_EQ(protocol->ExerciseBox->isChecked(), c.exercise);
        EXPECT_EQ(protocol->StepList->isEnabled(), c.stepsEnabled);
        // The construction is on the top face throughout, whose circle has index 0; -1 leaves none
        // out.
        EXPECT_EQ(form->Extras->SceneOptions().OmittedCircle, c.exercise ? 0 : -1);
        ExpectPictureOfTheExtras(c.what);
    }

    // The exercise saved is the exporter's exercise.
    const TViewAngles angles =
        AnglesFromSliders(form->TrackBar1->Position(), form->TrackBar2->Position());
    // The table ends with the larger turn, the default, and with the exercise on, so the options
    // need to name no turn and no step.
    TFigureOptions options;
    options.Kind = TFaceFigure{TFace::Top};
    options.Construction.Exercise = true;
    const QString path = folder.filePath(QStringLiteral("task.svg"));
    ASSERT_TRUE(companions->SavePicture(path, TPictureFormat::Svg, true));
    EXPECT_EQ(ReadFile(path), RenderView(TExportFormat::Svg, angles, options));
    options.Construction.Exercise = false;
    // Had the exercise been lost on the way to the file, this solution would equal it.
    EXPECT_NE(ReadFile(path), RenderView(TExportFormat::Svg, angles, options));
}

// The solid chosen in the protocol: its steps follow the base's in the list,
// the picture draws the construction up to the step chosen, the keys and
// buttons reach the solid's last step, and Save writes what the exporter
// program writes for the same figure.
TEST_F(CompanionsTest, protocolSolid_addsItsStepsAndSavesTheExportersFigure) {
    TProtocolWindow* protocol = OpenProtocol();
    ASSERT_NE(protocol, nullptr);
    // An awkward view: azimuth 120, elevation 35.
    form->TrackBar1->SetPosition(120);
    // Position 55 is elevation 90 - 55 = 35, the value passed to the exporter below.
    form->TrackBar2->SetPosition(55);
    auto click = [](QAbstractButton* button) {
        ASSERT_TRUE(button->isEnabled()) << button->text().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    };
    auto chooseRow = [protocol](int row) {
        QListWidget* list = protocol->StepList;
        // With up to 14 steps the row may be scrolled out of sight, and a click at its rectangle
        // would then miss it.
        list->scrollToItem(list->item(row));
        const QRect rect = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    };
    const std::optional<TSolidKind> none;
    const std::optional<TSolidKind> cone = TSolidKind::Cone;
    const std::optional<TSolidKind> cylinder = TSolidKind::Cylinder;
    struct Case {
        const char* what;
        std::function<void()> act;
        bool shown;
        std::optional<TSolidKind> solid;
        int step;
        QStringList arguments; // the exporter's for the figure shown
    };
    // Save writes the exporter program's SVG and PNG for these words.
    const auto expectSavedAsByTheExporter = [this](const QStringList& arguments) {
        // Both formats are tried because the SVG shows the recorded drawing with its titles and
        // the PNG its pixels. The third argument lets a later case overwrite the files of an
        // earlier one without a question.
        for (const TPictureFormat format : {TPictureFormat::Svg, TPictureFormat::Png}) {
            const QString suffix = QLatin1String(PictureSuffix(format));
            const QString saved = folder.filePath(QStringLiteral("solid-window.") + suffix);
            const QString exported = folder.filePath(QStringLiteral("solid-exporter.") + suffix);
            ASSERT_TRUE(companions->SavePicture(saved, format, true));
            QProcess exporter;
            exporter.start(QStringLiteral(EXPORTER),
                           QStringList{"--azimuth", "120", "--elevation", "35"} + arguments +
                               QStringList{"--format", suffix, "-o", exported});
            ASSERT_TRUE(exporter.waitForFinished(60000));
            ASSERT_EQ(exporter.exitCode(), 0) << exporter.readAllStandardError().toStdString();
            const QByteArray bytes = ReadFile(saved);
            EXPECT_FALSE(bytes.isEmpty());
            EXPECT_TRUE(bytes == ReadFile(exported)) << suffix.toStdString();
        }
    };
    // The solid box holds none, cylinder and cone. Choosing a solid jumps to its finished drawing,
    // step 12 for the cylinder and 14 for the cone, and going back to none falls to the base's
    // last step, 8. A change of face keeps solid and step. Where no --step is given, the
    // exporter's default has to be that finished drawing.
    const std::vector<Case> cases = {
        {"a solid shows the finished cylinder on the top face",
         [&] { QTest::keyClick(protocol->SolidBox, Qt::Key_Down); }, true, cylinder, 12,
         {"--construction", "top", "--solid", "cylinder"}},
        {"on x100", [&] { QTest::keyClick(protocol->FaceBox, Qt::Key_Down); }, true, cylinder, 12,
         {"--construction", "x100", "--solid", "cylinder", "--step", "12"}},
        {"the cone", [&] { QTest::keyClick(protocol->SolidBox, Qt::Key_Down); }, true, cone, 14,
         {"--construction", "x100", "--solid", "cone"}},
        {"First", [&] { click(protocol->FirstButton); }, true, cone, 1,
         {"--construction", "x100", "--solid", "cone", "--step", "1"}},
        {"the cone's step 10 from the list", [&] { chooseRow(9); }, true, cone, 10,
         {"--construction", "x100", "--solid", "cone", "--step", "10"}},
        {"Next", [&] { click(protocol->NextButton); }, true, cone, 11,
         {"--construction", "x100", "--solid", "cone", "--step", "11"}},
        {"Last", [&] { click(protocol->LastButton); }, true, cone, 14,
         {"--construction", "x100", "--solid", "cone", "--step", "14"}},
        {"the cylinder again: the finished one", [&] {
             QTest::keyClick(protocol->SolidBox, Qt::Key_Up); }, true, cylinder, 12,
         {"--construction", "x100", "--solid", "cylinder"}},
        {"Previous", [&] { click(protocol->PreviousButton); }, true, cylinder, 11,
         {"--construction", "x100", "--solid", "cylinder", "--step", "11"}},
        {"no solid: the base's last step", [&] {
             QTest::keyClick(protocol->SolidBox, Qt::Key_Home); }, true, none, 8,
         {"--construction", "x100", "--step", "8"}},
        {"face none keeps the solid chosen", [&] {
             QTest::keyClick(protocol->SolidBox, Qt::Key_End);
             QTest::keyClick(protocol->FaceBox, Qt::Key_Home); }, false, cone, 14, {}},
        {"a step while off shows the solid on the last face", [&] { chooseRow(12); }, true, cone,
         13, {"--construction", "x100", "--solid", "cone", "--step", "13"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        const TPictureExtras& extras = *form->Extras;
        EXPECT_EQ(extras.ConstructionShown(), c.shown);
        EXPECT_EQ(extras.Solid(), c.solid);
        EXPECT_EQ(extras.Step(), c.step);
        // The protocol shows the solid and its steps, the base's first.
        const int last = c.solid ? SolidLastStep(*c.solid) : kConstructionSteps;
        EXPECT_EQ(protocol->SolidBox->currentIndex(), c.solid ? 1 + int(*c.solid) : 0);
        ASSERT_EQ(protocol->StepList->count(), last);
        EXPECT_EQ(protocol->StepList->currentRow(), c.step - 1);
        // Steps 1 to 8 have the base's sentences in each case and later ones come from the solid.
        // The solid is dereferenced only above step 8, and such a step exists only when one is
        // chosen.
        for (int step = 1; step <= last; ++step)
            EXPECT_EQ(protocol->StepList->item(step - 1)->text(),
                      QStringLiteral("%1. %2").arg(step).arg(
                          QCoreApplication::translate(
                              kConstructionContext,
                              step <= kConstructionSteps ? StepSentence(step, false)
                                                         : SolidStep(*c.solid, step)->Sentence)));
        EXPECT_EQ(protocol->NextButton->isEnabled(), c.step < last);
        EXPECT_EQ(protocol->LastButton->isEnabled(), c.step < last);
        // The task goes with a solid as with a face.
        EXPECT_TRUE(protocol->ExerciseBox->isEnabled());
        ExpectPictureOfTheExtras(c.what);
        // With the construction off there is no figure to request from the exporter by these
        // words, so those rows stop at the state.
        if (c.shown)
            expectSavedAsByTheExporter(c.arguments);
    }

    // The main window's keys step up to the solid's last step and no further.
    ActivateForm();
    // The table left the cone at step 13, so the first plus reaches 14 and the second has nowhere
    // to go.
    Type(Qt::Key_Plus);
    EXPECT_EQ(form->Extras->Step(), 14);
    Type(Qt::Key_Plus);
    EXPECT_EQ(form->Extras->Step(), 14);
    EXPECT_EQ(protocol->StepList->currentRow(), 13);

    // The cone's task: the exporter's exercise of the same solid, without
    // steps; a solid chosen under a task keeps the task.
    QTest::keyClick(protocol->ExerciseBox, Qt::Key_Space);
    EXPECT_TRUE(form->Extras->Exercise());
    EXPECT_EQ(form->Extras->Solid(), cone);
    EXPECT_FALSE(protocol->StepList->isEnabled());
    ExpectPictureOfTheExtras("the cone's task");
    expectSavedAsByTheExporter({"--construction", "x100", "--solid", "cone", "--exercise"});
    // Up from the cone gives the cylinder. The arguments name no step, because a task is drawn
    // without the steps.
    QTest::keyClick(protocol->SolidBox, Qt::Key_Up);
    EXPECT_EQ(form->Extras->Solid(), cylinder);
    EXPECT_TRUE(form->Extras->Exercise());
    expectSavedAsByTheExporter({"--construction", "x100", "--solid", "cylinder", "--exercise"});
    EXPECT_EQ(form->focusWidget(), form->Button2) << "the focus rule of the main window";
}

TEST_F(CompanionsTest, standardViews_setTheNearestWholeDegreesAndAreNamedUntilASliderMoves) {
    TProtocolWindow* protocol = OpenProtocol();
    ASSERT_NE(protocol, nullptr);
    // The buttons and the named views are paired by index below, so their numbers have to agree
    // before either is indexed.
    ASSERT_EQ(protocol->ViewButtons.size(), NamedViews().size());
    struct Case {
        const char* view;
        int azimuth;
        int elevationPosition;
        const char* label;
    };
    // The second number is a slider position, 90 less the elevation: 35.26° is rounded to 35 and
    // gives 55, and 19.47° to 19 and gives 71. The sign ≈ stands before the names whose angles had
    // to be rounded. The other three are met exactly and carry none.
    const Case cases[] = {
        {"isometric", 45, 90 - 35, "≈ isometric"}, // 35.26°
        {"dimetric", 21, 90 - 19, "≈ dimetric"},   // 20.70° and 19.47°
        {"front", 0, 90, "front view"},
        {"side", 90, 90, "side view"},
        {"top", 0, 0, "top view"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.view);
        // Ties each row to its button: if the order of the views changes, the test stops here and
        // does not press the wrong button.
        ASSERT_STREQ(NamedViews()[i].Name, c.view);
        QTest::mouseClick(protocol->ViewButtons[i], Qt::LeftButton);
        EXPECT_EQ(form->TrackBar1->Position(), c.azimuth);
        EXPECT_EQ(form->TrackBar2->Position(), c.elevationPosition);
        EXPECT_EQ(protocol->ViewLabel->text(), QString::fromUtf8(c.label));
        ExpectPictureOfTheExtras(c.view);
    }
    // A second press of the same view keeps the name; a slider step drops it.
    QTest::mouseClick(protocol->ViewButtons[0], Qt::LeftButton);
    // The second press finds the sliders already in place. The name may not depend on a slider
    // having moved.
    QTest::mouseClick(protocol->ViewButtons[0], Qt::LeftButton);
    EXPECT_EQ(protocol->ViewLabel->text(), QStringLiteral("≈ isometric"));
    form->TrackBar1->SetPosition(46);
    EXPECT_TRUE(protocol->ViewLabel->text().isEmpty());
    // The sliders are back at the isometric angles, but by hand. The label reports a choice and
    // does not recognise angles.
    form->TrackBar1->SetPosition(45);
    EXPECT_TRUE(protocol->ViewLabel->text().isEmpty()) << "named only when chosen";
}

TEST_F(CompanionsTest, anglesShown_followEveryRedraw) {
    TProtocolWindow* protocol = OpenProtocol();
    ASSERT_NE(protocol, nullptr);
    // Compares three places that have to agree: the sliders, the angles carried by the last
    // Redrawn signal, and the labels. arg() writes a whole number without decimals, so 123.0
    // appears as 123°.
    auto expectShown = [&](const char* what) {
        SCOPED_TRACE(what);
        const TViewAngles angles =
            AnglesFromSliders(form->TrackBar1->Position(), form->TrackBar2->Position());
        EXPECT_EQ(lastAzimuth, angles.Azimuth);
        EXPECT_EQ(lastElevation, angles.Elevation);
        EXPECT_EQ(protocol->AzimuthLabel->text(),
                  QStringLiteral("Azimuth: %1°").arg(angles.Azimuth));
        EXPECT_EQ(protocol->ElevationLabel->text(),
                  QStringLiteral("Elevation: %1°").arg(angles.Elevation));
    };
    expectShown("at opening");
    form->TrackBar1->SetPosition(123);
    expectShown("azimuth slider set");
    const int before = redraws;
    // The press is in the middle of the 673 x 561 picture, and the drag ends far from it so that
    // the angles are bound to change. At least two redraws are expected, one for the press and one
    // for the drag; how many moves are reported is left open.
    QTest::mousePress(form->Image1, Qt::LeftButton, {}, {336, 280});
    QTest::mouseMove(form->Image1, {100, 500});
    QTest::mouseRelease(form->Image1, Qt::LeftButton, {}, {100, 500});
    expectShown("after a press and a drag");
    EXPECT_GE(redraws - before, 2);
    form->TrackBar2->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->TrackBar2, Qt::Key_PageUp);
    expectShown("elevation slider from the keyboard");
    EXPECT_EQ(protocol->ElevationLabel->text(),
              QStringLiteral("Elevation: %1°").arg(90 - form->TrackBar2->Position()));
}

TEST_F(CompanionsTest, protocol_everyControlHasAMnemonicAndIsReachedByTab) {
    for (const QLocale& locale : {QLocale(QLocale::English), QLocale(QLocale::German)}) {
        SCOPED_TRACE(locale.name().toStdString());
        ASSERT_TRUE(InstallTranslations(locale));
        // A form of its own for each language, made after the translation is installed. The
        // fixture's form was built before that and has its texts already.
        TForm1 other;
        other.AfterConstruction();
        auto* otherCompanions = InstallCompanions(&other);
        otherCompanions->ToggleProtocol();
        TProtocolWindow* protocol = otherCompanions->Protocol();
        ASSERT_NE(protocol, nullptr);

        std::set<QChar> letters;
        // Records the letter of a text. insert() says through second whether the letter is new, so
        // two controls sharing one fail here. The set belongs to one language, since the same
        // letter may serve another control in the other.
        auto take = [&](const QString& text) {
            const QChar letter = Mnemonic(text);
            EXPECT_FALSE(letter.isNull()) << text.toStdString();
            EXPECT_TRUE(letters.insert(letter).second)
                << "the mnemonic of " << text.toStdString() << " is taken twice";
        };
        std::set<QWidget*> controls;
        for (QAbstractButton* button : protocol->findChildren<QAbstractButton*>()) {
            take(button->text());
            controls.insert(button);
        }
        for (QLabel* label : protocol->findChildren<QLabel*>()) {
            // A label's letter leads to its buddy, so the buddy is the control to be reached.
            // Labels without a buddy, such as those for the angles, merely show something and need
            // no letter.
            if (label->buddy()) {
                take(label->text());
                controls.insert(label->buddy());
            }
        }
        EXPECT_EQ(controls.count(protocol->FaceBox), 1u);
        EXPECT_EQ(controls.count(protocol->StepList), 1u);

        // Tab reaches each of them (the step buttons when enabled).
        other.Extras->SetStep(4);
        // Step 4 lies between the first and the last, so the buttons in both directions are
        // enabled.
        std::set<QWidget*> reached;
        QWidget* w = protocol;
        // The focus chain is a ring and has no end to stop at. 100 rounds go past the widgets of
        // this window more than once; a window with more widgets than that would need a higher
        // bound.
        for (int i = 0; i < 100; ++i) {
            w = w->nextInFocusChain();
            if (w->focusPolicy() & Qt::TabFocus)
                reached.insert(w);
        }
        for (QWidget* control : controls)
            EXPECT_EQ(reached.count(control), 1u) << control->metaObject()->className();
    }
    // Translations are installed for the whole application, so the tests that follow in this
    // process would otherwise run in German.
    InstallTranslations(QLocale::system());
}

// --- Help ---------------------------------------------------------------------

TEST_F(CompanionsTest, f1_showsEveryKeyAndMouseAction) {
    Type(Qt::Key_F1);
    THelpWindow* help = companions->Help();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    const QString text = help->Text->text();
    for (const char* key :
         {"C", "Shift+C", "+", "Esc", "H", "Ctrl+S", "Ctrl+C", "F1", "F2", "F3", "Page Up",
          "Home, End", "Space", "Tab", "Drag with the left button", "Mouse button on the picture"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(key))) << key;
    // The help window itself, not the main window that shares its
    // activation.
    ASSERT_TRUE(QTest::qWaitFor([help] { return QApplication::activeWindow() == help; }));
    // Sent to the help window directly, once it is active. Esc on the main window would mean
    // switching off the construction.
    QTest::keyClick(help, Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible());
    EXPECT_FALSE(form->Extras->ConstructionShown());
}

// --- Languages ------------------------------------------------------------------

TEST(Translation, german_translatesEveryTextOfTheProtocolAndHelp) {
    // Texts that are the same in both languages: symbols, names of faces
    // and keys.
    const std::set<QString> same = {
        QStringLiteral("x100 (X = 100)"),
        QStringLiteral("y100 (Y = 100)"),
        QStringLiteral("x0 (X = 0)"),
        QStringLiteral("y0 (Y = 0)"),
        QStringLiteral("Esc"),
        QStringLiteral("C"),
        QStringLiteral("+"),
        QStringLiteral("-"),
        QStringLiteral("H"),
        QStringLiteral("F2"),
        QStringLiteral("F1"),
        QStringLiteral("Azimuth: 60°"),
        QStringLiteral("Close"),
    };
    auto collect = [](const QLocale& locale) {
        // Before the form is made, because its texts are set while it is built. The form and its
        // companions last only for this call, so the two languages share no window.
        EXPECT_TRUE(InstallTranslations(locale));
        TForm1 form;
        form.AfterConstruction();
        auto* companions = InstallCompanions(&form);
        companions->ToggleProtocol();
        companions->ShowHelp();
        std::map<std::string, QString> texts = TextsOf(companions->Protocol());
        // The prefix keeps the help's texts apart from the protocol's, whose keys also start with
        // label0 and would otherwise be overwritten.
        for (const auto& [key, text] : TextsOf(companions->Help()))
            texts["help " + key] = text;
        // Numbers the entries, the names and the captions in one run. The keys stay distinct and
        // line up between the languages as long as both have the same number of each.
        int n = 0;
        for (const auto& [key, action] : THelpWindow::Entries()) {
            texts["entry key " + std::to_string(n)] = key;
            texts["entry " + std::to_string(n++)] = action;
        }
        // The type is spelled out because the four pointers have different classes, from which no
        // common list type is deduced.
        for (QWidget* w : std::initializer_list<QWidget*>{form.TrackBar1, form.TrackBar2,
                                                          form.Image1, form.Button2}) {
            // The class name alone would not do: the two sliders share theirs, and the number
            // tells them apart. It is raised only after the description, so name and description
            // carry the same one.
            texts[std::string("name of ") + w->metaObject()->className() + std::to_string(n)] =
                w->accessibleName();
            texts[std::string("description of ") + w->metaObject()->className() +
                  std::to_string(n++)] = w->accessibleDescription();
        }
        texts["main title"] = form.windowTitle();
        texts["end"] = form.Button2->text();
        // The construction figure's step titles, the captions of its
        // special cases (a circle, P and Q vertices, edge-on) and the
        // exercise's title and task.
        const std::tuple<TFace, TViewAngles, bool> views[] = {
            {TFace::Top, AnglesFromSliders(0, 0), false},
            {TFace::Top, AnglesFromSliders(0, 60), false},
            {TFace::Top, AnglesFromSliders(0, 90), false},
            {TFace::Top, AnglesFromSliders(60, 70), true}};
        // With azimuth 0 throughout the first three, the positions 0, 60 and 90 are elevations 90,
        // 30 and 0: the top face as a circle, an oblique view, and the face edge-on.
        for (const auto& [face, angles, exercise] : views) {
            TRecordingCanvas figure;
            TConstructionOptions options;
            options.Face = face;
            options.Step = kConstructionSteps;
            options.Exercise = exercise;
            options.Texts = &WindowTexts(); // as the window's figures carry it
            DrawConstruction(figure, kPictureWidth, kPictureHeight, angles, options);
            for (const TCanvasCall& c : figure.Calls()) {
                // A group's text serves as the key and its title is what gets translated. The
                // captions wanted here are picked out by their colon, so that the drawing's short
                // letters do not count as untranslated.
                if (c.kind == TCanvasCall::Group)
                    texts["figure " + c.text] = QString::fromStdString(c.title);
                else if (c.kind == TCanvasCall::Text && c.text.find(':') != std::string::npos)
                    texts["figure caption " + std::to_string(n++)] = QString::fromStdString(c.text);
            }
        }
        // The window's own figure, as Copy draws it: its request carries the
        // window's texts.
        form.Extras->ShowConstruction(TFace::Top);
        form.Extras->SetStep(kConstructionSteps);
        // Uses the options the window itself hands out, not a set put together here, and so shows
        // that the window's request carries the translation by itself.
        for (const TCanvasCall& c : RecordFigure(AnglesFromSliders(0, 60), form.Extras->Options()))
            if (c.kind == TCanvasCall::Group)
                texts["window figure " + c.text] = QString::fromStdString(c.title);
        return texts;
    };
    const std::map<std::string, QString> english = collect(QLocale(QLocale::English));
    const std::map<std::string, QString> german =
        collect(QLocale(QLocale::German, QLocale::Germany));
    InstallTranslations(QLocale::system());

    // A differing number means that some window has more texts in one language. The running
    // numbers in the keys would then no longer name the same text, so the comparison stops here.
    ASSERT_EQ(english.size(), german.size());
    int translated = 0;
    for (const auto& [key, text] : english) {
        SCOPED_TRACE(key + ": " + text.toStdString());
        const QString& other = german.at(key);
        EXPECT_FALSE(text.isEmpty());
        // rfind() with position 0 asks whether the key begins with these words. The title, the end
        // button and the name read out for it have to be the same in both languages.
        if (key == "main title" || key == "end" || key.rfind("name of TButton", 0) == 0) {
            EXPECT_EQ(other, text) << "the program's own names stay";
        } else if (same.count(text) == 0) {
            // Equality is taken as a missing translation, so a text that is rightly the same in
            // German has to be entered in the set at the top.
            EXPECT_NE(other, text) << "untranslated";
            ++translated;
        }
    }
    // A lower bound against a hollow success: if the windows stopped yielding their texts, the
    // loop would have little to compare and still pass.
    EXPECT_GT(translated, 70);
    EXPECT_EQ(german.at("title"), QStringLiteral("Konstruktionsprotokoll"));
    EXPECT_EQ(german.at("main title"), QStringLiteral("Parallelprojektion des Kreises     ") +
                                           QString::fromUtf8(kSignature));
}

TEST(Translation, english_needsNoTranslationAndLeavesNoneInstalled) {
    ASSERT_TRUE(InstallTranslations(QLocale(QLocale::German)));
    EXPECT_EQ(QCoreApplication::translate("TProtocolWindow", "Construction protocol"),
              QStringLiteral("Konstruktionsprotokoll"));
    // German is still installed at this point, so this checks that English takes it away again and
    // does not merely add nothing. English counts as a success though it has no translation, while
    // an unknown language reports false.
    ASSERT_TRUE(InstallTranslations(QLocale(QLocale::English)));
    EXPECT_EQ(QCoreApplication::translate("TProtocolWindow", "Construction protocol"),
              QStringLiteral("Construction protocol"));
    EXPECT_FALSE(InstallTranslations(QLocale(QLocale::Esperanto))) << "no such translation";
    InstallTranslations(QLocale::system());
}

// Run by CTest a second time with LANG=de_DE.UTF-8: the program's texts and
// Qt's own come in German from the system's locale alone.
TEST(SystemLocale, german_loadsTheProgramsAndQtsTranslations) {
    if (QLocale::system().language() != QLocale::German)
        GTEST_SKIP() << "the system's locale is not German (LANG=de_DE.UTF-8 runs this)";
    TForm1 form;
    form.AfterConstruction();
    auto* companions = InstallCompanions(&form);
    companions->ToggleProtocol();
    EXPECT_EQ(companions->Protocol()->windowTitle(), QStringLiteral("Konstruktionsprotokoll"));
    EXPECT_EQ(form.TrackBar2->accessibleName(), QStringLiteral("Höhenwinkel"));
    // The context belongs to Qt and not to this program, so this text comes from Qt's own
    // catalogue.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"),
              QStringLiteral("Datei&name:"))
        << "Qt's own dialogs in German";
    EXPECT_EQ(form.Button2->text(), QStringLiteral("end"));
}

// Save from the German window writes the bytes the exporter writes under
// the same German locale: the construction's titles and captions in German.
TEST(SystemLocale, german_saveWritesWhatTheGermanExporterWrites) {
    if (QLocale::system().language() != QLocale::German)
        GTEST_SKIP() << "the system's locale is not German (LANG=de_DE.UTF-8 runs this)";
    TForm1 form;
    form.AfterConstruction();
    auto* companions = InstallCompanions(&form);
    // The face Y = 100 seen face-on: a special case with its caption.
    form.TrackBar1->SetPosition(90);
    // Azimuth 90 and position 90, which is elevation 0, look straight at the face Y = 100. Its
    // ellipse is then a circle, and the figure says so in a caption.
    form.TrackBar2->SetPosition(90);
    form.Extras->ShowConstruction(TFace::Y100);
    form.Extras->SetStep(kConstructionSteps);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString saved = folder.filePath(QStringLiteral("saved.svg"));
    const QString exported = folder.filePath(QStringLiteral("exported.svg"));
    ASSERT_TRUE(companions->SavePicture(saved, TPictureFormat::Svg, true));

    QProcess exporter;
    // The exporter inherits this process's environment and with it LANG, so no argument has to
    // name the language.
    exporter.start(QStringLiteral(EXPORTER),
                   {"--azimuth", "90", "--elevation", "0", "--construction", "y100", "--step", "8",
                    "--format", "svg", "-o", exported});
    ASSERT_TRUE(exporter.waitForFinished(60000));
    ASSERT_EQ(exporter.exitCode(), 0) << exporter.readAllStandardError().toStdString();
    const QByteArray bytes = ReadFile(saved);
    EXPECT_EQ(bytes, ReadFile(exported));
    // Two files that were both in English would be equal as well, so the German words are looked
    // for in addition.
    EXPECT_TRUE(bytes.contains("Das Bild ist ein Kreis")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("Konjugierte Halbmesser"));
}

// --- Accessibility ------------------------------------------------------------

TEST_F(CompanionsTest, accessible_namesDescriptionsAndTheElevationInDegrees) {
    struct Case {
        QWidget* widget;
        const char* name;
    };
    const Case cases[] = {{form->TrackBar1, "Azimuth"},
                          {form->TrackBar2, "Elevation"},
                          {form->Image1, "Picture of the cube"},
                          {form->Button2, "end"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Qt owns and caches the interface it returns, so the test does not delete it.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(c.widget);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(c.name));
        EXPECT_FALSE(accessible->text(QAccessible::Description).isEmpty());
    }

    QAccessibleInterface* azimuth = QAccessible::queryAccessibleInterface(form->TrackBar1);
    QAccessibleInterface* elevation = QAccessible::queryAccessibleInterface(form->TrackBar2);
    // A widget without a numeric value would give null here, and the lines below use the pointer
    // unchecked.
    ASSERT_NE(azimuth->valueInterface(), nullptr);
    ASSERT_NE(elevation->valueInterface(), nullptr);
    EXPECT_EQ(azimuth->role(), QAccessible::Slider);
    EXPECT_EQ(elevation->role(), QAccessible::Slider);
    EXPECT_EQ(azimuth->valueInterface()->currentValue().toInt(), 60);
    // The slider stands at 70, but a listener has to hear what the picture shows, 90 - 70 = 20.
    // For the azimuth position and angle are the same.
    EXPECT_EQ(elevation->valueInterface()->currentValue().toInt(), 20) << "not the position 70";
    EXPECT_EQ(elevation->text(QAccessible::Value), QStringLiteral("20"));
    EXPECT_EQ(elevation->valueInterface()->minimumValue().toInt(), 0);
    EXPECT_EQ(elevation->valueInterface()->maximumValue().toInt(), 90);

    // The elevation runs against the position, so the two ends are swapped, and 55 gives 35.
    const std::pair<int, int> positions[] = {{0, 90}, {90, 0}, {55, 35}};
    for (const auto& [position, degrees] : positions) {
        form->TrackBar2->SetPosition(position);
        EXPECT_EQ(elevation->valueInterface()->currentValue().toInt(), degrees);
    }
    // A screen reader that sets the value sets the elevation.
    elevation->valueInterface()->setCurrentValue(80);
    // The way back has to turn the value round too: 80 degrees are position 90 - 80 = 10. The
    // redraw that follows hands the focus to the end button, as with a move by hand.
    EXPECT_EQ(form->TrackBar2->Position(), 10);
    EXPECT_EQ(form->focusWidget(), form->Button2);
    azimuth->valueInterface()->setCurrentValue(200);
    EXPECT_EQ(form->TrackBar1->Position(), 200);
}

} // namespace
