/*
 * Finds Qt's Russian catalogue in the translations folder Qt itself reports, loads it and installs
 * it application-wide.
 */
#include "app/QtTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace qx {

QString QtRussianTranslationFile() {
  return QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath)).filePath(QStringLiteral("qtbase_ru.qm"));
}

QTranslator* InstallQtRussianTranslation(QCoreApplication& app) {
  auto* translator = new QTranslator(&app);
  if (!translator->load(QtRussianTranslationFile()) || !QCoreApplication::installTranslator(translator)) {
    // Parented to `app`, a translator that failed would otherwise linger until exit; deleting it
    // also detaches it.
    delete translator;
    return nullptr;
  }
  return translator;
}

}  // namespace qx
