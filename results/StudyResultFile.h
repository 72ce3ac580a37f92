#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <optional>
#include <stdexcept>
#include <vector>

#include "results/Study.h"

namespace qx {

// What a result file says besides the samples: the study it belongs to.
struct TStudyRunInfo {
  TStudySetup Setup;
  QString ProjectSha256;  // of the project file's bytes
  int Tmodel = 0;
  std::vector<TStudyPlace> Places;
  std::vector<int> FireRooms;  // plan room indices a sample may burn in
  // The rooms with people whose evacuation every sample checks (TStudyEvacuation::Rooms); empty
  // for a project without people, whose result has no evacuation keys.
  std::vector<TStudyEvacRoom> EvacRooms;
  long long EvacMostPeople = 0;  // TStudyEvacuation::MostPeople
};

// The run information of a study's input, without the project's checksum.
TStudyRunInfo StudyRunInfoOf(const TStudyInput& input);

// One sample as the result file lists it, on one line; also what an MPI worker sends back.
QByteArray StudySampleJson(const TStudyRunInfo& info, const TStudySampleResult& sample);
// Reads it back; throws std::runtime_error for a sample that does not fit the study: a fire
// room not among its rooms, a value its distribution cannot give, a time outside 0..Tmodel,
// an evacuation's values that no sample can give.
TStudySampleResult ReadStudySample(const TStudyRunInfo& info, const QJsonObject& sample);

// The result file: the study, the summary per place (and of the evacuation, for a project with
// people) and every sample in number order.
// "complete" is false while samples are missing; "samples_sha256" is the SHA-256 of the bytes
// of the samples' list, from the line break after its "[" to its "]". Same bytes whatever
// computed the samples.
QByteArray StudyResultJson(const TStudyRunInfo& info, const std::vector<TStudySampleResult>& samples,
                           std::optional<double> evacuationTime);

// Whether `json` is a result file of `setup` (its samples count aside) on the project with this
// checksum that holds fewer samples than the setup asks for: one a run can continue. Only the
// file's study and counts are read; ReadStudyResult checks the samples.
bool IsUnfinishedResultOf(const QByteArray& json, const TStudySetup& setup, const QString& projectSha256);

// The samples of an earlier result file of the same study and project (the sample count may
// differ: the samples beyond `info`'s count are dropped). Throws std::runtime_error saying why
// the file does not belong to the study or was changed after it was written.
std::vector<TStudySampleResult> ReadStudyResult(const TStudyRunInfo& info, const QByteArray& json);

}  // namespace qx
