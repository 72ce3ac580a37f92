#include "engine/RunCapture.h"

#include <exception>

#include "engine/ZoneMath.h"

namespace qx {

QString RunCapturingError(TZoneMath& engine) {
  try {
    engine.iCalc();
  } catch (const std::exception& e) {
    const QString message = QString::fromUtf8(e.what());
    return message.isEmpty() ? QStringLiteral("unknown error") : message;
  }
  return {};
}

}  // namespace qx
