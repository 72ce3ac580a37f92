#pragma once

#include <QByteArray>
#include <QString>

namespace qx {
struct TSweepResult;
}

namespace qx::cli {

// The worst-case table for the terminal (one aligned row per room and calculation point),
// then one line per fire room with its earliest blocking time, and the failed scenarios with
// their messages; last the design fire.
QString SweepReportText(const TSweepResult& sweep);

// Every scenario (its fire room, state, message and run object in the form of the engine's
// result JSON, without histories), the worst case and the design fire.
QByteArray SweepJson(const TSweepResult& sweep);

}  // namespace qx::cli
