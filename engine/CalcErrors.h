#pragma once

#include <QString>
#include <stdexcept>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace qx {

// The error of a run that ran out of memory, as the result's Error holds it.
inline constexpr char kOutOfMemoryError[] = "Out of memory";

// Every error that ends a calculation run; what() is the text shown to the user.
class ECalcError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  QString message() const { return QString::fromUtf8(what()); }
};

enum class TFloatFault { DivisionByZero, InvalidOperation, Overflow };

// A floating-point division by zero, invalid operation or overflow during a run.
class EFloatingPointFault : public ECalcError {
 public:
  explicit EFloatingPointFault(TFloatFault fault);
  TFloatFault fault() const { return FFault; }

 private:
  TFloatFault FFault;
};

// An integer division by zero (a sampling interval that rounds to no steps).
class EIntegerDivision : public ECalcError {
 public:
  EIntegerDivision();
};

// An internal consistency check; the message names the check and its source location.
class EAssertionFailed : public ECalcError {
 public:
  EAssertionFailed(const QString& text, const char* module, int line);
};

// Clears the division-by-zero, invalid and overflow flags of the floating-point unit.
void ClearFloatFaults();
// Throws EFloatingPointFault when one of those flags is set (the flags stay set).
void CheckFloatFaults();
// The same check for the time loop: reads only the SSE status register where doubles are
// computed (a fraction of the cost of the full test); the full test runs once per step.
inline void CheckFloatFaultsFast();

#if defined(__SSE2__)
inline void CheckFloatFaultsFast() {
  constexpr unsigned kInvalid = 0x01, kDivideByZero = 0x04, kOverflow = 0x08;
  if (_mm_getcsr() & (kInvalid | kDivideByZero | kOverflow)) CheckFloatFaults();
}
#else
inline void CheckFloatFaultsFast() { CheckFloatFaults(); }
#endif

}  // namespace qx
