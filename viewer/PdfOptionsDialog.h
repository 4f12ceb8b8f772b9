// The small dialog that follows "Save Picture As…" for a PDF: the paper
// (the picture's own size, A4 or A5), whether the figure is fitted to its
// drawing, a scale in millimetres per model unit, and the caption (the
// picture's own, none, or a text) — the exporter's --page, --fit, --scale
// and --caption.
#pragma once

#include "PictureFile.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;

class TPdfOptionsDialog : public QDialog {
    Q_OBJECT

public:
    TPdfOptionsDialog(QWidget* parent, const TPdfChoices& choices);

    TPdfChoices Choices() const;

    QComboBox* PageBox = nullptr;
    QCheckBox* FitBox = nullptr;
    QDoubleSpinBox* ScaleBox = nullptr; // 0: no scale, the figure fitted to the page
    QComboBox* CaptionBox = nullptr;    // own, none, text
    QLineEdit* CaptionText = nullptr;
};
