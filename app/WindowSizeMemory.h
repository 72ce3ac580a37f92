#pragma once

#include <QSize>
#include <QString>

class QWidget;

namespace qx {

// A window's size kept in the settings file between runs, under [WINDOWS] by the window's
// object name. The size read is the stored one, or `fallback` when none is stored or the file
// cannot be read; a size that cannot be written is not worth a message.
QSize StoredWindowSize(const QString& iniFile, const QWidget& window, QSize fallback);
void StoreWindowSize(const QString& iniFile, const QWidget& window);

}  // namespace qx
