// The PDF options of Save Picture As.
#include "PdfOptionsDialog.h"

#include "PrintLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

// Fills a form for paper, fit, scale and caption from a given set of choices and reads the same
// widgets back into a new set. The combo boxes carry the enum values as item data, so the order
// and the translated wording of their items play no part in the result. Choices() reads whatever
// the widgets hold at the time of the call, after Save or Cancel alike; the dialog's result code
// is what tells the two apart.
TPdfOptionsDialog::TPdfOptionsDialog(QWidget* parent, const TPdfChoices& choices)
    : QDialog(parent) {
    setWindowTitle(tr("PDF Page"));
    auto* form = new QFormLayout;

    PageBox = new QComboBox(this);
    PageBox->addItem(tr("The picture's size"), int(TPdfPage::Picture));
    PageBox->addItem(QStringLiteral("A4"), int(TPdfPage::A4));
    PageBox->addItem(QStringLiteral("A5"), int(TPdfPage::A5));
    // Needs the items added above: findData searches them for the value and gives -1, no
    // selection, for a value that has no item.
    PageBox->setCurrentIndex(PageBox->findData(int(choices.Page)));
    form->addRow(tr("&Paper:"), PageBox);

    FitBox = new QCheckBox(tr("&Fit to the drawing"), this);
    FitBox->setChecked(choices.Print.Fit);
    form->addRow(QString(), FitBox);

    ScaleBox = new QDoubleSpinBox(this);
    // 0 is "none"; one step up is the smallest scale, kMinScale. A value
    // typed between them is refused on saving, as the exporter refuses it.
    ScaleBox->setRange(0, kMaxScale);
    // Range and decimals are set before setValue, which clamps and rounds to them: a scale of
    // 0.504 is held as 0.5.
    ScaleBox->setDecimals(2);
    ScaleBox->setSingleStep(kMinScale);
    // Qt shows this text in place of the number when the box stands at its minimum, so it depends
    // on the range starting at 0.
    ScaleBox->setSpecialValueText(tr("none"));
    ScaleBox->setSuffix(tr(" mm per unit"));
    ScaleBox->setValue(choices.Print.Scale);
    ScaleBox->setToolTip(tr("The cube's edge is 100 units: 0.5 mm per unit gives a 50 mm edge."));
    form->addRow(tr("&Scale:"), ScaleBox);

    CaptionBox = new QComboBox(this);
    CaptionBox->addItem(tr("The picture's own"), int(TCaptionMode::Own));
    CaptionBox->addItem(tr("None"), int(TCaptionMode::None));
    CaptionBox->addItem(tr("This text:"), int(TCaptionMode::Text));
    CaptionBox->setCurrentIndex(CaptionBox->findData(int(choices.Print.Caption.Mode)));
    CaptionText = new QLineEdit(QString::fromStdString(choices.Print.Caption.Text), this);
    CaptionText->setMaxLength(int(kMaxCaptionCharacters));
    // Set by hand because the connection below is made after the index was chosen and so does not
    // report the first state. Choosing another caption only disables the field; its text is still
    // there on the way back.
    CaptionText->setEnabled(choices.Print.Caption.Mode == TCaptionMode::Text);
    connect(CaptionBox, &QComboBox::currentIndexChanged, this, [this] {
        CaptionText->setEnabled(CaptionBox->currentData().toInt() == int(TCaptionMode::Text));
    });
    form->addRow(tr("&Caption:"), CaptionBox);
    form->addRow(QString(), CaptionText);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

TPdfChoices TPdfOptionsDialog::Choices() const {
    TPdfChoices c;
    c.Page = TPdfPage(PageBox->currentData().toInt());
    c.Print.Fit = FitBox->isChecked();
    c.Print.Scale = ScaleBox->value();
    c.Print.Caption.Mode = TCaptionMode(CaptionBox->currentData().toInt());
    // Text left in the disabled field is not passed on; in the other modes the caption text stays
    // as TPdfChoices constructs it.
    if (c.Print.Caption.Mode == TCaptionMode::Text)
        c.Print.Caption.Text = CaptionText->text().toStdString();
    return c;
}
