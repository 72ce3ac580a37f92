#pragma once

#include <QByteArray>
#include <QString>

namespace qx {
class TSweepInput;
struct TSweepResult;
}  // namespace qx

namespace qx::cli {

// The worst-case table for the terminal (one aligned row per room and calculation point),
// then one line per fire room with its earliest blocking time, and the failed scenarios with
// their messages; last the design fire.
QString SweepReportText(const TSweepResult& sweep);

// Every scenario (its fire room, state, message and run object in the form of the engine's
// result JSON, without histories), the worst case and the design fire; `projectSha256` (of
// the project file's bytes) tells a resumed sweep which project it belongs to.
QByteArray SweepJson(const TSweepResult& sweep, const QString& projectSha256);

// The scenarios of an earlier sweep JSON of the same project and fire rooms, finished or not.
// Throws std::runtime_error saying why the file does not belong to this sweep.
TSweepResult ReadSweepResult(const QByteArray& json, const TSweepInput& input, const QString& projectSha256);

}  // namespace qx::cli
