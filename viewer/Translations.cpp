// Loading the translators.
#include "Translations.h"

#include "CoreTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// Object names that mark the translators installed here, so that a later call finds its own and
// leaves others alone.
const char* const kOwnName = "parallelprojektion translation";
const char* const kQtName = "Qt translation";
const char* const kInstalledProperty = "parallelprojektionTranslations";

// The core's texts in the language of the translators installed.
TTextCatalogue windowTexts;

// Asks the translators installed at this moment, so it runs after Install; a text that none of
// them has comes back in English.
void FillWindowTexts() {
    windowTexts.Clear();
    FillCoreTexts(windowTexts, [](const char* context, const char* english) {
        return QCoreApplication::translate(context, english).toStdString();
    });
}

void Install(QTranslator* translator, const char* name) {
    translator->setObjectName(QLatin1String(name));
    QCoreApplication::installTranslator(translator);
}

} // namespace

bool InstallTranslations(const QLocale& locale) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    // findChildren returns a list of its own, so deleting a translator does not disturb the loop.
    for (QTranslator* old :
         app->findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (old->objectName() == QLatin1String(kOwnName) ||
            old->objectName() == QLatin1String(kQtName)) {
            QCoreApplication::removeTranslator(old);
            delete old;
        }
    }
    // Set before anything is loaded: even English or a failed load counts as a choice that
    // InstallSystemTranslations must not replace.
    app->setProperty(kInstalledProperty, true);
    windowTexts.Clear();
    if (locale.language() == QLocale::English || locale.language() == QLocale::C)
        return true;

    // Qt's translation is optional: without it the result still depends on the program's own
    // alone.
    auto* qt = new QTranslator(app);
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        Install(qt, kQtName);
    else
        delete qt;

    // Installed after Qt's, since Qt searches the translator installed last first.
    auto* own = new QTranslator(app);
    if (own->load(locale, QStringLiteral("parallelprojektion"), QStringLiteral("_"),
                  QStringLiteral(":/i18n"))) {
        Install(own, kOwnName);
        FillWindowTexts();
        return true;
    }
    delete own;
    FillWindowTexts();
    return false;
}

void InstallSystemTranslations() {
    QCoreApplication* app = QCoreApplication::instance();
    // A property never set reads as false, so the first call goes through.
    if (app && !app->property(kInstalledProperty).toBool())
        InstallTranslations(QLocale::system());
}

const TTextCatalogue& WindowTexts() { return windowTexts; }
