#pragma once

#include <QByteArray>
#include <optional>

#include "results/Sweep.h"

namespace qx {

// A scenario's outcome as bytes, for passing it between processes: every field, the doubles
// bit for bit, so that the receiving side reports exactly what the computing side found.
QByteArray SweepScenarioBytes(const TSweepScenario& scenario);
// Null when the bytes are not such a scenario.
std::optional<TSweepScenario> SweepScenarioFromBytes(const QByteArray& bytes);

}  // namespace qx
