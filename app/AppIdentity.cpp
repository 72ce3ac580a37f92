#include "app/AppIdentity.h"

#include <QGuiApplication>

#include "app/AboutDialog.h"

namespace qx {

QString ApplicationTitle() { return QStringLiteral("Qalvex: расчет времени блокировки"); }

void SetApplicationIdentity() {
  QCoreApplication::setOrganizationName(QStringLiteral("Qalvex"));
  QCoreApplication::setApplicationName(QStringLiteral("Qalvex"));
  QCoreApplication::setApplicationVersion(GetProgramVersion());
  QGuiApplication::setApplicationDisplayName(ApplicationTitle());
}

}  // namespace qx
