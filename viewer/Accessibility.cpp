// Accessible names and the sliders' values.
#include "Accessibility.h"

#include "Unit1.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QCoreApplication>

namespace {

// A slider that reports the angle it stands for. A vertical slider here has
// its minimum at the top and stands for an angle that grows upward (the
// elevation is 90 minus the position), so its value is min + max − position;
// a horizontal one reports its position.
class TSliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit TSliderAccessible(TTrackBar* slider)
        : QAccessibleWidget(slider, QAccessible::Slider) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value)
            return QString::number(Value(Slider()->Position()));
        return QAccessibleWidget::text(type);
    }

    QVariant currentValue() const override { return Value(Slider()->Position()); }
    void setCurrentValue(const QVariant& value) override {
        // The value maps back to the position by the same reflection.
        Slider()->SetPosition(Value(value.toInt()));
    }
    QVariant maximumValue() const override { return Slider()->Max(); }
    QVariant minimumValue() const override { return Slider()->Min(); }
    QVariant minimumStepSize() const override { return Slider()->singleStep(); }

private:
    TTrackBar* Slider() const { return static_cast<TTrackBar*>(object()); }
    int Value(int position) const {
        const TTrackBar* slider = Slider();
        return slider->orientation() == Qt::Vertical ? slider->Min() + slider->Max() - position
                                                     : position;
    }
};

QAccessibleInterface* SliderFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("TTrackBar"))
        if (auto* slider = qobject_cast<TTrackBar*>(object))
            return new TSliderAccessible(slider);
    return nullptr;
}

} // namespace

void InstallAccessibility(TForm1* form) {
    static bool installed = false;
    if (!installed) {
        installed = true;
        QAccessible::installFactory(SliderFactory);
    }
    form->TrackBar1->setAccessibleName(QCoreApplication::translate("Accessibility", "Azimuth"));
    form->TrackBar1->setAccessibleDescription(QCoreApplication::translate(
        "Accessibility", "Viewing direction about the vertical axis, 0 to 360 degrees"));
    form->TrackBar2->setAccessibleName(QCoreApplication::translate("Accessibility", "Elevation"));
    form->TrackBar2->setAccessibleDescription(QCoreApplication::translate(
        "Accessibility",
        "Viewing direction above the horizontal, 0 to 90 degrees: top is the view from "
        "straight above"));
    form->Image1->setAccessibleName(
        QCoreApplication::translate("Accessibility", "Picture of the cube"));
    form->Image1->setAccessibleDescription(QCoreApplication::translate(
        "Accessibility",
        "A cube with a circle on each face in parallel projection; a press or a drag with "
        "the left button sets azimuth and elevation from the pointer"));
    // The button's own name, the same in every language.
    form->Button2->setAccessibleName(QStringLiteral("end"));
    form->Button2->setAccessibleDescription(
        QCoreApplication::translate("Accessibility", "Quits the program"));
}
