#include "engine/CalcErrors.h"

#include <cfenv>

namespace qx {

namespace {

const char* FaultText(TFloatFault fault) {
  switch (fault) {
    case TFloatFault::DivisionByZero:
      return "Floating point division by zero";
    case TFloatFault::InvalidOperation:
      return "Invalid floating point operation";
    case TFloatFault::Overflow:
      return "Floating point overflow";
  }
  return "Floating point error";
}

}  // namespace

EFloatingPointFault::EFloatingPointFault(TFloatFault fault) : ECalcError(FaultText(fault)), FFault(fault) {}

EIntegerDivision::EIntegerDivision() : ECalcError("Division by zero") {}

EAssertionFailed::EAssertionFailed(const QString& text, const char* module, int line)
    : ECalcError(QString("%1 (%2, line %3)").arg(text, QString::fromUtf8(module)).arg(line).toStdString()) {}

void ClearFloatFaults() { std::feclearexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW); }

void CheckFloatFaults() {
  const int raised = std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
  if (raised == 0) return;
  // Several flags can be up after one room step: an infinity from a division by zero or an
  // overflow turns into an invalid operation later in the step, so the cause is named first.
  if (raised & FE_DIVBYZERO) throw EFloatingPointFault(TFloatFault::DivisionByZero);
  if (raised & FE_OVERFLOW) throw EFloatingPointFault(TFloatFault::Overflow);
  throw EFloatingPointFault(TFloatFault::InvalidOperation);
}

}  // namespace qx
