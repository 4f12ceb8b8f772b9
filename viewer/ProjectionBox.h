// The construction protocol's choice of the projection: orthogonal (the
// main window's own picture, steered by azimuth and elevation), the oblique
// views cavalier, cabinet and military, or a free axis cross. The fields
// show the images of the three axes as angle and ratio; in the free case
// they take a cross of the user's own, which is refused with a message when
// it is no view (a ratio not above 0 or above 10, all images on one line).
// While a cross is chosen the main window's sliders and mouse steer the
// receding x axis; choosing orthogonal again puts the sliders back where
// they were.
#pragma once

#include "Axonometry.h"

#include <QGroupBox>

#include <array>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class TForm1;

class TProjectionBox : public QGroupBox {
    Q_OBJECT

public:
    TProjectionBox(TForm1* form, QWidget* parent);

    // The items of the choice, in this order.
    enum TChoice { Orthogonal, Cavalier, Cabinet, Military, Free };

    QComboBox* ChoiceBox;
    // Angle and ratio of the x, y and z axes.
    std::array<QDoubleSpinBox*, 3> AngleFields;
    std::array<QDoubleSpinBox*, 3> RatioFields;
    QPushButton* ApplyButton; // draws with the cross in the fields
    QLabel* Message;          // why a cross was refused, or empty

    // What the items do.
    void Choose(int choice);
    // Draws with the cross in the fields if it is a view; otherwise says why
    // not in Message and changes nothing. Returns whether it drew.
    bool ApplyFields();

    // The cross of the fields as they stand.
    TAxisCross FieldCross() const;

private:
    void ShowProjection(const TProjection& projection);
    void ShowCross(const TAxisCross& cross);
    void UseCross(const TAxisCross& cross);
    QString Refusal(const TAxisCross& cross) const;

    TForm1* form_;
};
