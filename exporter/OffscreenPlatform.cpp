// Qt's offscreen platform, without the desktop's scaling, and without its
// complaint about a missing XDG_RUNTIME_DIR: cron, sudo and containers have
// none, and the exporter keeps nothing at run time, so the warning would be
// noise on every run.
#include "OffscreenPlatform.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>

namespace {

QtMessageHandler previousHandler = nullptr;

void FilterMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg &&
        message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

void UseOffscreenPlatform() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A figure does not depend on the desktop it is made on: the scaling
    // and font resolution set for the screens would change the size of
    // its texts in a bitmap.
    for (const char* name :
         {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "QT_ENABLE_HIGHDPI_SCALING",
          "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_DEVICE_PIXEL_RATIO", "QT_USE_PHYSICAL_DPI",
          "QT_SCALE_FACTOR_ROUNDING_POLICY"})
        qunsetenv(name);
    previousHandler = qInstallMessageHandler(FilterMessages);
}
