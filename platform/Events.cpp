// The shift state's text form and the reporting of errors that escape a
// handler.
#include "Events.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

#include <cstdio>
#include <utility>

std::string TShiftState::ToString() const {
    static const char* const names[] = {"ssShift", "ssAlt",    "ssCtrl",  "ssLeft",
                                        "ssRight", "ssMiddle", "ssDouble"};
    std::string text = "{";
    for (int f = ssShift; f <= ssDouble; ++f) {
        if (!Contains(static_cast<TShiftFlag>(f)))
            continue;
        if (text.size() > 1)
            text += ", ";
        text += names[f];
    }
    return text + "}";
}

namespace {

void ShowErrorBox(const std::string& message) {
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationDisplayName(),
                          QString::fromStdString(message));
}

TErrorReporter& Reporter() {
    static TErrorReporter reporter = ShowErrorBox;
    return reporter;
}

} // namespace

TErrorReporter SetErrorReporter(TErrorReporter reporter) {
    if (!reporter)
        reporter = ShowErrorBox;
    return std::exchange(Reporter(), std::move(reporter));
}

void ReportHandlerError(const std::string& message) {
    // The report is the last stop: nothing may leave it, not even its own error.
    try {
        Reporter()(message);
    } catch (...) {
        std::fprintf(stderr, "%s\n", message.c_str());
    }
}
