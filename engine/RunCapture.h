#pragma once

#include <QString>

namespace qx {

class TZoneMath;

// Runs engine.iCalc() and returns the message of the failure that ended the run (a fault, a
// refused input, no memory); an empty text when it ran to its end or was stopped. The engine
// keeps what it computed up to the failure, for the results and the report.
QString RunCapturingError(TZoneMath& engine);

}  // namespace qx
