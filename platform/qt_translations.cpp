#include "qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace morvela::platform {

QString QtTranslationsFolder() {
#ifdef Q_OS_WIN
    // Qt's own path is the build machine's: the program carries its catalogues itself.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
#else
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#endif
}

void InstallQtTranslations() {
    const QString folder = QtTranslationsFolder();
    const QLocale locale = QLocale::system();
    auto* translator = new QTranslator(QCoreApplication::instance());
    // Qt has one Portuguese catalogue, Brazil's, whose words the program's own texts share.
    if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder) ||
        (locale.language() == QLocale::Portuguese &&
         translator->load(QStringLiteral("qtbase_pt_BR"), folder))) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

} // namespace morvela::platform
