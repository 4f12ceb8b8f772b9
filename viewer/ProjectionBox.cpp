// The projection's choice and its axis cross in the construction protocol.
#include "ProjectionBox.h"

#include "PictureExtras.h"
#include "Scene.h"
#include "Unit1.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include <cmath>
#include <optional>

namespace {

// The order must match Cavalier, Cabinet and Military in TChoice. Choose turns an item into a name
// with choice - Cavalier, and ShowProjection goes back with Cavalier + i.
constexpr const char* kNamed[] = {"cavalier", "cabinet", "military"};

} // namespace

// The form's Extras and both track bars must exist before this box is made, since the constructor
// connects to the former and reads the latter.
TProjectionBox::TProjectionBox(TForm1* form, QWidget* parent)
    : QGroupBox(tr("Projection"), parent), form_(form) {
    auto* layout = new QVBoxLayout(this);

    auto* choiceRow = new QHBoxLayout;
    auto* choiceLabel = new QLabel(tr("Pro&jection:"), this);
    ChoiceBox = new QComboBox(this);
    // The item's index is used directly as a TChoice, so items have to be added in the enum's
    // order.
    ChoiceBox->addItem(tr("orthogonal (azimuth and elevation)"));
    ChoiceBox->addItem(tr("cavalier (x 225°, 1)"));
    ChoiceBox->addItem(tr("cabinet (x 225°, ½)"));
    ChoiceBox->addItem(tr("military (x 225°, y 315°)"));
    ChoiceBox->addItem(tr("free axis cross"));
    choiceLabel->setBuddy(ChoiceBox);
    choiceRow->addWidget(choiceLabel);
    choiceRow->addWidget(ChoiceBox, 1);
    layout->addLayout(choiceRow);

    // One row per axis: its image's angle and ratio.
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Axis"), this), 0, 0);
    grid->addWidget(new QLabel(tr("Angle"), this), 0, 1);
    grid->addWidget(new QLabel(tr("Ratio"), this), 0, 2);
    const QString axisNames[3] = {tr("x axis"), tr("y axis"), tr("z axis")};
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(new QLabel(axisNames[i], this), 1 + i, 0);
        AngleFields[i] = new QDoubleSpinBox(this);
        // Set before any value is shown: a spin box starts with a range of 0 to 99.99, which would
        // cut an angle of 225 down to 99.99.
        AngleFields[i]->setRange(-360, 360);
        AngleFields[i]->setDecimals(2);
        AngleFields[i]->setSuffix(QStringLiteral("°"));
        AngleFields[i]->setAccessibleName(tr("Angle of the %1").arg(axisNames[i]));
        RatioFields[i] = new QDoubleSpinBox(this);
        // Ratio 0 can be typed although no view has it; ApplyFields then answers with Refusal's
        // message.
        RatioFields[i]->setRange(0, 99);
        RatioFields[i]->setDecimals(3);
        RatioFields[i]->setSingleStep(0.05);
        RatioFields[i]->setAccessibleName(tr("Ratio of the %1").arg(axisNames[i]));
        grid->addWidget(AngleFields[i], 1 + i, 1);
        grid->addWidget(RatioFields[i], 1 + i, 2);
    }
    layout->addLayout(grid);

    ApplyButton = new QPushButton(tr("Dra&w with these axes"), this);
    layout->addWidget(ApplyButton);
    Message = new QLabel(this);
    Message->setWordWrap(true);
    Message->setStyleSheet(QStringLiteral("color: #b00000"));
    layout->addWidget(Message);

    // activated is emitted for the user's choice only, so setCurrentIndex in ShowProjection does
    // not lead back into Choose.
    connect(ChoiceBox, qOverload<int>(&QComboBox::activated), this, &TProjectionBox::Choose);
    connect(ApplyButton, &QPushButton::clicked, this, &TProjectionBox::ApplyFields);
    connect(form_->Extras, &TPictureExtras::ProjectionDrawn, this, &TProjectionBox::ShowProjection);

    // The signal connected above reports later drawings only; this call fills the box for the
    // projection that already stands.
    ShowProjection(
        form_->Extras->ProjectionAt(form_->TrackBar1->Position(), form_->TrackBar2->Position()));
}

void TProjectionBox::Choose(int choice) {
    TPictureExtras& extras = *form_->Extras;
    Message->clear();
    if (choice == Orthogonal) {
        // Without a cross there are no earlier slider positions to restore, and the present ones
        // stay untouched.
        if (!extras.Oblique())
            return;
        // Back to the angles the sliders had before the first cross.
        const auto [azimuth, elevation] = extras.OrthogonalPositions();
        // The old positions were copied out before this call ends the cross. Only then do the
        // sliders move, so that they are read as azimuth and elevation again.
        extras.BeginProjection(std::nullopt, form_->TrackBar1->Position(),
                               form_->TrackBar2->Position());
        form_->TrackBar1->SetPosition(azimuth);
        form_->TrackBar2->SetPosition(elevation);
        extras.EndProjection(form_->TrackBar1->Position(), form_->TrackBar2->Position());
        return;
    }
    if (choice >= Cavalier && choice <= Military) {
        // Cabinet, for example, is 2 and Cavalier 1, so index 1 gives "cabinet". The result is
        // dereferenced at once, so kNamed may hold only names that FindNamedProjection knows.
        UseCross(FindNamedProjection(kNamed[choice - Cavalier])->Cross);
        return;
    }
    // Free: the cross drawn now, or the orthogonal view's own images; a
    // view whose images are no cross (seen along an axis) starts from the
    // cabinet view.
    TAxisCross cross = FindNamedProjection("cabinet")->Cross;
    if (extras.Cross()) {
        cross = *extras.Cross();
    } else {
        const TAxisCross images = OrthogonalAxisCross(
            AnglesFromSliders(form_->TrackBar1->Position(), form_->TrackBar2->Position()));
        if (CheckAxisCross(images).empty())
            cross = images;
    }
    UseCross(cross);
    // The free fields stay open even where the cross has a name.
    const QSignalBlocker block(ChoiceBox);
    // This has to follow UseCross: a ShowProjection run during the drawing picks the named item
    // and locks the fields if the box did not already stand at Free.
    ChoiceBox->setCurrentIndex(Free);
    for (int i = 0; i < 3; ++i) {
        AngleFields[i]->setEnabled(true);
        RatioFields[i]->setEnabled(true);
    }
    ApplyButton->setEnabled(true);
}

// The spin boxes round to two decimals for angles and three for ratios, so a drawn ratio of
// 0.70711 comes back from here as 0.707.
TAxisCross TProjectionBox::FieldCross() const {
    TAxisImage axes[3];
    for (int i = 0; i < 3; ++i)
        axes[i] = {AngleFields[i]->value(), RatioFields[i]->value()};
    return TAxisCross{axes[0], axes[1], axes[2]};
}

bool TProjectionBox::ApplyFields() {
    const TAxisCross cross = FieldCross();
    // The test comes before UseCross, so a refused cross leaves picture and sliders alone, and the
    // fields keep what was typed for correction.
    const QString refusal = Refusal(cross);
    if (!refusal.isEmpty()) {
        Message->setText(refusal);
        return false;
    }
    Message->clear();
    UseCross(cross);
    return true;
}

// CheckAxisCross alone decides whether a cross is refused; the rest only finds the words. The axes
// are tried in the order x, y, z, and the first bad ratio is the one named.
QString TProjectionBox::Refusal(const TAxisCross& cross) const {
    if (CheckAxisCross(cross).empty())
        return QString();
    const TAxisImage* images[3] = {&cross.X, &cross.Y, &cross.Z};
    const QString names[3] = {tr("x axis"), tr("y axis"), tr("z axis")};
    for (int i = 0; i < 3; ++i) {
        // Written as a negation so that a ratio that is not a number is caught too.
        if (!(images[i]->Ratio > 0))
            return tr("Refused: the ratio of the %1 must be above 0.").arg(names[i]);
        if (images[i]->Ratio > kMaxAxisRatio)
            return tr("Refused: the ratio of the %1 must be at most %2.")
                .arg(names[i])
                .arg(kMaxAxisRatio);
    }
    // Reached when each ratio is within its limits, so the direction of the axes is taken as the
    // reason. A new kind of refusal in CheckAxisCross would need its own message before this line.
    return tr("Refused: the three axes lie on one line; that is no view of a cube.");
}

// Nothing is checked here; testing a cross typed by the user is the caller's task. BeginProjection
// and EndProjection enclose both slider moves, because between them the first slider is new and
// the second still old.
void TProjectionBox::UseCross(const TAxisCross& cross) {
    TPictureExtras& extras = *form_->Extras;
    extras.BeginProjection(cross, form_->TrackBar1->Position(), form_->TrackBar2->Position());
    form_->TrackBar1->SetPosition(CrossAngleSliderPosition(cross));
    form_->TrackBar2->SetPosition(CrossRatioSliderPosition(cross));
    // The positions are read again from the sliders, so EndProjection gets what they hold after
    // the moves.
    extras.EndProjection(form_->TrackBar1->Position(), form_->TrackBar2->Position());
}

void TProjectionBox::ShowProjection(const TProjection& projection) {
    const QSignalBlocker block(ChoiceBox);
    int choice = Orthogonal;
    if (projection.ByAxes) {
        choice = Free;
        // With "military" i is 2 and the choice becomes Cavalier + 2, which is Military. A cross
        // without a name, or with one not in kNamed, stays Free.
        if (const char* name = NamedProjectionName(projection.Cross))
            for (int i = 0; i < 3; ++i)
                if (QLatin1String(name) == QLatin1String(kNamed[i]))
                    choice = Cavalier + i;
        // Once free, a cross stays free though it meets a named one.
        if (ChoiceBox->currentIndex() == Free)
            choice = Free;
    }
    // The box's index is the only record that Free was chosen, so it is overwritten only after the
    // test above has read it. An orthogonal drawing clears that record.
    ChoiceBox->setCurrentIndex(choice);
    ShowCross(projection.ByAxes ? projection.Cross : OrthogonalAxisCross(projection.Angles));
    const bool free = choice == Free;
    for (int i = 0; i < 3; ++i) {
        AngleFields[i]->setEnabled(free);
        RatioFields[i]->setEnabled(free);
    }
    ApplyButton->setEnabled(free);
}

// Only the shown values are rounded by the fields; the cross being drawn keeps its full precision
// until ApplyFields reads them back.
void TProjectionBox::ShowCross(const TAxisCross& cross) {
    const TAxisImage* images[3] = {&cross.X, &cross.Y, &cross.Z};
    for (int i = 0; i < 3; ++i) {
        const QSignalBlocker blockAngle(AngleFields[i]);
        const QSignalBlocker blockRatio(RatioFields[i]);
        AngleFields[i]->setValue(images[i]->Angle);
        RatioFields[i]->setValue(images[i]->Ratio);
    }
}
