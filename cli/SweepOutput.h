#pragma once

#include <QByteArray>
#include <QString>

namespace qx {
class TSweepInput;
struct TSweepEvacuation;
struct TSweepResult;
}  // namespace qx

namespace qx::cli {

// The worst-case table for the terminal (one aligned row per room and calculation point),
// then one line per fire room with its earliest blocking time, and the failed scenarios with
// their messages; last the design fire. With `evacuation` (a project with people) every
// scenario's line also gives its evacuation, and the worst fire for the evacuation follows.
QString SweepReportText(const TSweepResult& sweep, const TSweepEvacuation* evacuation = nullptr);

// Every scenario (its fire room, state, message and run object in the form of the engine's
// result JSON, without histories), the worst case and the design fire; `projectSha256` (of
// the project file's bytes) tells a resumed sweep which project it belongs to. With
// `evacuation`, every scenario's evacuation and the worst fire for it; without, none of their
// keys.
QByteArray SweepJson(const TSweepResult& sweep, const QString& projectSha256,
                     const TSweepEvacuation* evacuation = nullptr);

// The scenarios of an earlier sweep JSON of the same project and fire rooms, finished or not.
// Throws std::runtime_error saying why the file does not belong to this sweep.
TSweepResult ReadSweepResult(const QByteArray& json, const TSweepInput& input, const QString& projectSha256);

}  // namespace qx::cli
