// The projection chosen in the construction protocol (offscreen, Qt Test
// events): an oblique view steered by the main window's sliders and mouse,
// the free axis cross and its refusals, and orthogonal again giving back
// the window's own picture exactly.
#include "Application.h"
#include "Companions.h"
#include "PictureExport.h"
#include "PictureExtras.h"
#include "PictureFile.h"
#include "ProjectionBox.h"
#include "ProtocolWindow.h"
#include "Translations.h"
#include "Unit1.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The picture DrawScene makes under a projection.
QImage SceneBitmap(const TProjection& projection, const TSceneOptions& options = TSceneOptions()) {
    QImage image = NewPictureBitmap(kPictureWidth, kPictureHeight);
    TQtCanvas canvas(image);
    DrawScene(canvas, kPictureWidth, kPictureHeight, projection, options);
    canvas.Flush();
    return image;
}

TAxisCross Cross(double ax, double kx, double ay, double ky, double az, double kz) {
    return TAxisCross{{ax, kx}, {ay, ky}, {az, kz}};
}

class ProjectionWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TForm1>();
        form->AfterConstruction();
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        TCompanions* companions = InstallCompanions(form.get());
        ASSERT_NE(companions, nullptr);
        companions->ToggleProtocol();
        protocol = companions->Protocol();
        ASSERT_NE(protocol, nullptr);
        box = protocol->ProjectionBox;
        ASSERT_NE(box, nullptr);
    }
    void TearDown() override { form.reset(); }

    const QImage& Picture() const { return form->Image1->Bitmap().Image(); }

    // The picture, the overlay and the focus as the current cross draws them.
    void ExpectCrossDrawn(const TAxisCross& cross) {
        ASSERT_TRUE(form->Extras->Oblique());
        EXPECT_EQ(*form->Extras->Cross(), cross) << FormatAxisCross(*form->Extras->Cross());
        const TProjection p = TProjection::Axonometric(cross);
        EXPECT_TRUE(Picture() == SceneBitmap(p, form->Extras->SceneOptions()));
        if (form->Extras->ConstructionShown()) {
            EXPECT_TRUE(form->Image1->Overlay() ==
                        ConstructionOverlay(kPictureWidth, kPictureHeight, p,
                                            form->Extras->ConstructionOptions()));
        }
        EXPECT_EQ(form->focusWidget(), form->Button2);
    }

    std::unique_ptr<TForm1> form;
    TProtocolWindow* protocol = nullptr;
    TProjectionBox* box = nullptr;
};

TEST_F(ProjectionWindowTest, cabinetSteeredBySlidersAndMouseThenOrthogonalGivesTodaysPicture) {
    form->TrackBar1->SetPosition(40);
    form->TrackBar2->SetPosition(65);
    form->Extras->ShowConstruction(TFace::Top);
    const QImage today = Picture().copy();
    ASSERT_TRUE(today == SceneBitmap(TProjection::Orthogonal(AnglesFromSliders(40, 65))));
    EXPECT_EQ(box->ChoiceBox->currentIndex(), TProjectionBox::Orthogonal);

    // Down, Down: cavalier, then cabinet.
    QTest::keyClick(box->ChoiceBox, Qt::Key_Down);
    ExpectCrossDrawn(Cross(225, 1, 0, 1, 90, 1));
    QTest::keyClick(box->ChoiceBox, Qt::Key_Down);
    ExpectCrossDrawn(Cross(225, 0.5, 0, 1, 90, 1));
    EXPECT_EQ(form->TrackBar1->Position(), 225);
    EXPECT_EQ(form->TrackBar2->Position(), 45);
    EXPECT_EQ(protocol->AzimuthLabel->text(), QStringLiteral("x axis: 225°"));
    EXPECT_EQ(protocol->ElevationLabel->text(), QStringLiteral("Ratio: 0.5"));

    // The sliders steer the receding axis: angle, then ratio (top 1).
    form->TrackBar1->SetPosition(240);
    ExpectCrossDrawn(Cross(240, 0.5, 0, 1, 90, 1));
    form->TrackBar2->SetPosition(30);
    ExpectCrossDrawn(Cross(240, 60 / 90.0, 0, 1, 90, 1));
    EXPECT_EQ(box->ChoiceBox->currentIndex(), TProjectionBox::Free) << "no longer the cabinet";
    EXPECT_DOUBLE_EQ(box->AngleFields[0]->value(), 240);
    // A step from the keyboard, as on any slider.
    form->TrackBar2->setFocus();
    QTest::keyClick(form->TrackBar2, Qt::Key_Down);
    ExpectCrossDrawn(Cross(240, 59 / 90.0, 0, 1, 90, 1));
    // The mouse: the left edge is angle 0, the top edge ratio 1 (QTest
    // takes the point (0, 0) for the middle).
    QTest::mouseClick(form->Image1, Qt::LeftButton, {}, QPoint(1, 1));
    ExpectCrossDrawn(Cross(1, 1, 0, 1, 90, 1));
    QTest::mouseClick(form->Image1, Qt::LeftButton, {}, QPoint(336, 280));
    ExpectCrossDrawn(Cross(180, 45 / 90.0, 0, 1, 90, 1));
    // The bottom edge is not ratio 0, which is no view and which the
    // fields and the exporter refuse, but the smallest ratio they take;
    // the fields show it, and drawing with them keeps the cross.
    QTest::mouseClick(form->Image1, Qt::LeftButton, {}, QPoint(1, kPictureHeight - 1));
    ExpectCrossDrawn(Cross(1, 0.005, 0, 1, 90, 1));
    EXPECT_EQ(CheckAxisCross(*form->Extras->Cross()), "");
    EXPECT_EQ(form->TrackBar2->Position(), 90);
    EXPECT_DOUBLE_EQ(box->RatioFields[0]->value(), 0.005);
    form->TrackBar2->SetPosition(89);
    form->TrackBar2->SetPosition(90);
    ExpectCrossDrawn(Cross(1, 0.005, 0, 1, 90, 1));
    EXPECT_TRUE(box->ApplyFields()) << box->Message->text().toStdString();
    ExpectCrossDrawn(Cross(1, 0.005, 0, 1, 90, 1));
    EXPECT_EQ(form->TrackBar2->Position(), 90);

    // Orthogonal again: today's sliders and picture, to the bit.
    box->ChoiceBox->setCurrentIndex(TProjectionBox::Orthogonal);
    emit box->ChoiceBox->activated(TProjectionBox::Orthogonal);
    EXPECT_FALSE(form->Extras->Oblique());
    EXPECT_EQ(form->TrackBar1->Position(), 40);
    EXPECT_EQ(form->TrackBar2->Position(), 65);
    EXPECT_TRUE(Picture() == today);
    TConstructionOptions top;
    top.Face = TFace::Top;
    EXPECT_TRUE(form->Image1->Overlay() ==
                ConstructionOverlay(kPictureWidth, kPictureHeight, AnglesFromSliders(40, 65), top));
    EXPECT_EQ(protocol->AzimuthLabel->text(), QStringLiteral("Azimuth: 40°"));
    EXPECT_EQ(form->focusWidget(), form->Button2);
    EXPECT_FALSE(box->ApplyButton->isEnabled());
}

TEST_F(ProjectionWindowTest, freeFieldsRefuseBadCrossesAndDrawGoodOnes) {
    box->ChoiceBox->setCurrentIndex(TProjectionBox::Free);
    emit box->ChoiceBox->activated(TProjectionBox::Free);
    // The free cross starts from the view's own axis images.
    ASSERT_TRUE(form->Extras->Oblique());
    EXPECT_TRUE(box->ApplyButton->isEnabled());
    const TAxisCross start = *form->Extras->Cross();
    EXPECT_EQ(start, box->FieldCross());
    EXPECT_NEAR(start.Z.Angle, 90, 1e-9);
    EXPECT_NEAR(start.Z.Ratio, 0.940, 1e-9); // cos 20°, to three places

    const auto type = [this](const TAxisCross& cross) {
        const TAxisImage* images[3] = {&cross.X, &cross.Y, &cross.Z};
        for (int i = 0; i < 3; ++i) {
            box->AngleFields[i]->setValue(images[i]->Angle);
            box->RatioFields[i]->setValue(images[i]->Ratio);
        }
        QTest::mouseClick(box->ApplyButton, Qt::LeftButton);
    };
    const QImage before = Picture().copy();
    const struct {
        TAxisCross cross;
        const char* says;
    } refused[] = {
        {Cross(0, 1, 180, 1, 0, 2), "one line"},
        {Cross(30, 1, 210, 0.5, -150, 2), "one line"},
        {Cross(225, 0, 0, 1, 90, 1), "x axis must be above 0"},
        {Cross(225, 0.5, 0, 12, 90, 1), "y axis must be at most 10"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(FormatAxisCross(c.cross));
        type(c.cross);
        EXPECT_TRUE(box->Message->text().contains(QLatin1String(c.says)))
            << box->Message->text().toStdString();
        EXPECT_EQ(*form->Extras->Cross(), start) << "nothing changed";
        EXPECT_TRUE(Picture() == before);
    }

    // A good cross is drawn, and a free angle stays exact until the
    // horizontal slider moves.
    type(Cross(222.5, 0.5, 0, 1, 90, 1));
    EXPECT_TRUE(box->Message->text().isEmpty());
    ExpectCrossDrawn(Cross(222.5, 0.5, 0, 1, 90, 1));
    EXPECT_EQ(form->TrackBar1->Position(), 222); // 222.5, half to even
    form->TrackBar2->SetPosition(0);
    ExpectCrossDrawn(Cross(222.5, 1, 0, 1, 90, 1));
    EXPECT_EQ(box->ChoiceBox->currentIndex(), TProjectionBox::Free);

    // A standard view is orthogonal: the button leaves the cross.
    QTest::mouseClick(protocol->ViewButtons.front(), Qt::LeftButton);
    EXPECT_FALSE(form->Extras->Oblique());
    EXPECT_EQ(box->ChoiceBox->currentIndex(), TProjectionBox::Orthogonal);
    EXPECT_TRUE(Picture() == SceneBitmap(TProjection::Orthogonal(AnglesFromSliders(
                                 form->TrackBar1->Position(), form->TrackBar2->Position()))));
}

// The protocol writes the cross's numbers in its language: the decimal
// sign of the language, no thousands separator, a real minus sign.
TEST_F(ProjectionWindowTest, theProtocolWritesTheCrossInItsLanguage) {
    box->ChoiceBox->setCurrentIndex(TProjectionBox::Free);
    emit box->ChoiceBox->activated(TProjectionBox::Free);
    const QLocale english(QLocale::English), german(QLocale::German, QLocale::Germany);
    const struct {
        QLocale locale;
        TAxisCross cross;
        const char* angle;
        const char* ratio;
    } cases[] = {
        {english, Cross(225, 0.5, 0, 1, 90, 1), "x axis: 225\u00B0", "Ratio: 0.5"},
        {german, Cross(225, 0.5, 0, 1, 90, 1), "x-Achse: 225\u00B0", "Verk\u00FCrzung: 0,5"},
        {english, Cross(-30.5, 0.75, 0, 1, 90, 1), "x axis: \u221230.5\u00B0", "Ratio: 0.75"},
        {german, Cross(-30.5, 0.75, 0, 1, 90, 1), "x-Achse: \u221230,5\u00B0",
         "Verk\u00FCrzung: 0,75"},
    };
    const QLocale before;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        ASSERT_TRUE(InstallTranslations(c.locale));
        QLocale::setDefault(c.locale);
        const TAxisImage* images[3] = {&c.cross.X, &c.cross.Y, &c.cross.Z};
        for (int i = 0; i < 3; ++i) {
            box->AngleFields[i]->setValue(images[i]->Angle);
            box->RatioFields[i]->setValue(images[i]->Ratio);
        }
        QTest::mouseClick(box->ApplyButton, Qt::LeftButton);
        EXPECT_EQ(protocol->AzimuthLabel->text(), QString::fromUtf8(c.angle));
        EXPECT_EQ(protocol->ElevationLabel->text(), QString::fromUtf8(c.ratio));
    }
    QLocale::setDefault(before);
    InstallTranslations(QLocale::system());
}

TEST_F(ProjectionWindowTest, savedPictureIsTheExportersFigureByTheCross) {
    box->ChoiceBox->setCurrentIndex(TProjectionBox::Cabinet);
    emit box->ChoiceBox->activated(TProjectionBox::Cabinet);
    form->Extras->SetHidden(THiddenEdges::Dashed);
    TCompanions* companions = InstallCompanions(form.get());
    const TFigureView request = companions->CurrentPicture();
    ASSERT_TRUE(request.Options.Axes.has_value());
    EXPECT_EQ(*request.Options.Axes, FindNamedProjection("cabinet")->Cross);
    EXPECT_EQ(SuggestedPictureName(request, TPictureFormat::Svg),
              QStringLiteral("parallelprojektion-cabinet.svg"));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("cabinet.svg"));
    ASSERT_TRUE(companions->SavePicture(path, TPictureFormat::Svg, true));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    TFigureOptions options;
    options.Axes = FindNamedProjection("cabinet")->Cross;
    options.Scene.Hidden = THiddenEdges::Dashed;
    EXPECT_EQ(file.readAll(), RenderView(TExportFormat::Svg, TViewAngles(), options));

    form->TrackBar1->SetPosition(210);
    EXPECT_EQ(SuggestedPictureName(companions->CurrentPicture(), TPictureFormat::Png),
              QStringLiteral("parallelprojektion-x210k0.5-y0k1-z90k1.png"));
}

} // namespace
