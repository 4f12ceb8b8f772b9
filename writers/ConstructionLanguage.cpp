// The core's texts from one translator object, asked directly for each.
#include "ConstructionLanguage.h"

#include "CoreTexts.h"

#include <QTranslator>

void FillCoreTexts(const QTranslator& translator, TTextCatalogue& texts) {
    FillCoreTexts(texts, [&](const char* context, const char* english) {
        return translator.translate(context, english).toStdString();
    });
}

bool LoadCoreTexts(const QLocale& locale, TTextCatalogue& texts) {
    texts.Clear();
    // As the window decides: English is the texts' own language.
    if (locale.language() == QLocale::English || locale.language() == QLocale::C)
        return true;
    QTranslator translation;
    if (!translation.load(locale, QStringLiteral("parallelprojektion"), QStringLiteral("_"),
                          QStringLiteral(":/i18n")))
        return false;
    FillCoreTexts(translation, texts);
    return true;
}
