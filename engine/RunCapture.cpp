#include "engine/RunCapture.h"

#include <exception>
#include <new>

#include "engine/CalcErrors.h"
#include "engine/ZoneMath.h"

namespace qx {

QString RunCapturingError(TZoneMath& engine) {
  try {
    engine.iCalc();
  } catch (const std::bad_alloc&) {
    return QString::fromLatin1(kOutOfMemoryError);
  } catch (const std::exception& e) {
    const QString message = QString::fromUtf8(e.what());
    return message.isEmpty() ? QStringLiteral("unknown error") : message;
  }
  return {};
}

}  // namespace qx
