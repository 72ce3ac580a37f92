#pragma once

#include <QString>

class QCoreApplication;
class QTranslator;

namespace qx {

// The file of Qt's own Russian texts (standard buttons, file dialogs): Debian's
// qt6-translations-l10n puts it under QLibraryInfo's translations folder.
QString QtRussianTranslationFile();

// The program speaks Russian, and so do the dialogs Qt makes for it ("Да", "Отмена",
// "Открыть"). Installs Qt's Russian translation into `app`: the translator, owned by `app`, or
// null when the file is absent or unreadable, and Qt's English texts stay.
QTranslator* InstallQtRussianTranslation(QCoreApplication& app);

}  // namespace qx
