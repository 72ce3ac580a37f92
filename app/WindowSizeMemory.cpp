/*
 * Keeps a window's size in the settings file as two integers, keyed by its object name plus
 * "Width" or "Height". Both directions build their keys with Key(), so a window whose object name
 * changes no longer finds its old size. An empty file name turns reading and writing off.
 */
#include "app/WindowSizeMemory.h"

#include <QWidget>
#include <exception>

#include "settings/IniFile.h"

namespace qx {

namespace {

const QString kSection = QStringLiteral("WINDOWS");

QString Key(const QWidget& window, const char* what) { return window.objectName() + QLatin1String(what); }

}  // namespace

QSize StoredWindowSize(const QString& iniFile, const QWidget& window, QSize fallback) {
  if (iniFile.isEmpty()) return fallback;
  try {
    const TIniDocument ini = TIniFile(iniFile).Load();
    const QSize stored(ini.ReadInteger(kSection, Key(window, "Width"), 0),
                       ini.ReadInteger(kSection, Key(window, "Height"), 0));
    // A missing number reads as 0, so a half-stored pair such as 800 by 0 gives the whole
    // fallback, not a mix.
    return stored.width() > 0 && stored.height() > 0 ? stored : fallback;
  } catch (const std::exception&) {
    return fallback;
  }
}

void StoreWindowSize(const QString& iniFile, const QWidget& window) {
  if (iniFile.isEmpty()) return;
  try {
    TIniFile(iniFile).Update([&](TIniDocument& ini) {
      ini.WriteInteger(kSection, Key(window, "Width"), window.width());
      ini.WriteInteger(kSection, Key(window, "Height"), window.height());
    });
  } catch (const std::exception&) {
    // The size comes back as the default next time; the work is not at stake.
  }
}

}  // namespace qx
