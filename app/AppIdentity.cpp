#include "app/AppIdentity.h"

#include <QCoreApplication>

#include "app/AboutDialog.h"

namespace qx {

void SetApplicationIdentity() {
  QCoreApplication::setOrganizationName(QStringLiteral("Qalvex"));
  QCoreApplication::setApplicationName(QStringLiteral("Qalvex"));
  QCoreApplication::setApplicationVersion(GetProgramVersion());
}

}  // namespace qx
