// The help window's table of keys and mouse actions.
#include "HelpWindow.h"

#include <QDialogButtonBox>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Builds a dialog that shows the keys and mouse actions as an HTML table in one selectable label.
// The constructor takes the pairs from Entries() and adds a row for each in their order, so a new
// key needs only a new entry there. Shortcuts that Qt defines per platform go through Key(), which
// yields the platform's own spelling, such as Ctrl+S for saving, or an empty text where the
// platform has no binding.
QString Key(QKeySequence::StandardKey key) {
    return QKeySequence(key).toString(QKeySequence::NativeText);
}

} // namespace

std::vector<std::pair<QString, QString>> THelpWindow::Entries() {
    return {
        {tr("Mouse button on the picture"),
         tr("sets the azimuth from the pointer's column and the elevation from its row")},
        {tr("Drag with the left button"), tr("turns the view with the pointer")},
        {tr("Left, Right, Up, Down"), tr("move the focused slider by 1°")},
        {tr("Page Up, Page Down"), tr("move the focused slider by 2°")},
        {tr("Home, End"), tr("move the focused slider to its ends")},
        {tr("Tab"), tr("moves the focus between the sliders and \"end\"")},
        {tr("Space"), tr("on \"end\": quits")},
        {QStringLiteral("C"), tr("shows Rytz's construction, then the next face: top, x100, "
                                 "y100, bottom, x0, y0, then off")},
        {tr("Shift+C"), tr("the construction of the previous face")},
        {QStringLiteral("+"), tr("the next step of the construction")},
        {QStringLiteral("-"), tr("the previous step of the construction")},
        {tr("Esc"), tr("switches the construction off")},
        {QStringLiteral("H"), tr("hidden edges dashed or solid")},
        {Key(QKeySequence::Save), tr("saves the picture as PNG, SVG or PDF")},
        {Key(QKeySequence::Copy), tr("copies the picture to the clipboard")},
        {QStringLiteral("F2"), tr("opens or closes the construction protocol")},
        {tr("F3 in the protocol"), tr("opens the free conjugate diameters: Rytz's construction "
                                      "of any pair, M, P and Q dragged or moved by the keys")},
        {Key(QKeySequence::HelpContents), tr("shows this help")},
    };
}

THelpWindow::THelpWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Keys and mouse"));
    auto* layout = new QVBoxLayout(this);

    QString table = QStringLiteral("<table cellspacing=\"4\">");
    // Escaping keeps characters such as < or & in a translation from being read as markup. Both
    // texts go into one arg() call, so a percent sign with a digit in the first is not replaced by
    // the second.
    for (const auto& [key, action] : Entries())
        table += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>")
                     .arg(key.toHtmlEscaped(), action.toHtmlEscaped());
    table += QStringLiteral("</table>");
    Text = new QLabel(table, this);
    Text->setTextFormat(Qt::RichText);
    Text->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    // Must follow setTextInteractionFlags, which sets a focus policy of its own; with that one Tab
    // would not reach the text.
    Text->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(Text);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button has the reject role, so it arrives as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}
