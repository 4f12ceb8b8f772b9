// The figure's translator without an application object: one translator
// object, asked directly.
#include "ConstructionLanguage.h"

#include "Construction.h"

#include <QTranslator>

#include <memory>

namespace {

std::unique_ptr<QTranslator> translation;

std::string Translate(const char* english) {
    const QString text = translation ? translation->translate("Construction", english) : QString();
    return text.isEmpty() ? std::string(english) : text.toStdString();
}

} // namespace

bool UseConstructionLanguage(const QLocale& locale) {
    SetConstructionTranslator(nullptr);
    translation.reset();
    // As the window decides: English is the texts' own language.
    if (locale.language() == QLocale::English || locale.language() == QLocale::C)
        return true;
    auto loaded = std::make_unique<QTranslator>();
    if (!loaded->load(locale, QStringLiteral("parallelprojektion"), QStringLiteral("_"),
                      QStringLiteral(":/i18n")))
        return false;
    translation = std::move(loaded);
    SetConstructionTranslator(Translate);
    return true;
}
