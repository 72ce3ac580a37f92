#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/EngineInput.h"
#include "results/StudyEvacuation.h"
#include "results/StudyFile.h"

namespace qx {

class ICalcProgress;
class ISweepProgress;
class TGraphicQX;
class TSweepInput;

// A room or calculation point whose blocking times the study keeps.
struct TStudyPlace {
  QString Name;   // the record's full name, with " [2]", " [3]" added to repeated names
  int Room = 0;   // plan room index
  int CpIdx = 0;  // 0 the room, k >= 1 its calculation point k - 1
};

// One calculated sample.
struct TStudySampleResult {
  int Number = 0;              // 1 to the study's sample count
  int FireRoom = 0;            // plan room index
  std::vector<double> Values;  // one per TStudySetup::Parameters
  // Empty: done. Otherwise the engine's message or the plan check's refusal; the sample then
  // has no times and counts in no statistic.
  QString Error;
  // Per place: the earliest blocking time, s; nothing where it was not reached within the
  // modelled time.
  std::vector<std::optional<double>> Times;
  // The check of the evacuation against the sample's blocking times; none for a project
  // without people and for a sample that failed.
  std::optional<TStudyEvacOutcome> Evac;

  bool Ok() const { return Error.isEmpty(); }
  bool operator==(const TStudySampleResult&) const = default;
};

// Everything the samples need, read once from the project on the document's thread; running
// a sample only reads it, so any number of threads may do so at once.
class TStudyInput {
 public:
  // Throws EStudyFileError when the setup's fire rooms do not fit the plan, and a runtime_error
  // with its text when the project's people cannot be evacuated by the model.
  TStudyInput(const TStudySetup& setup, TGraphicQX& document);
  // The same from the project's input (PrepareRun's for every room; its FireRoom is the
  // project's fire room) and its evacuation (PrepareStudyEvacuation's; none without people).
  TStudyInput(const TStudySetup& setup, TEngineInput project, std::optional<TEvacInput> evac = std::nullopt);
  ~TStudyInput();
  TStudyInput(const TStudyInput&) = delete;
  TStudyInput& operator=(const TStudyInput&) = delete;

  const TStudySetup& Setup() const { return FSetup; }
  const std::vector<TFireRoomWeight>& FireRooms() const { return FFireRooms; }
  const std::vector<TStudyPlace>& Places() const { return FPlaces; }
  int Tmodel() const;
  QString RoomName(int room) const;
  // The evacuation every sample checks; none for a project without people.
  const TStudyEvacuation* Evacuation() const { return FEvac.get(); }

  // Candidate `k` of FireRooms() failed the plan check: its samples fail with this message.
  void Refuse(int candidate, const QString& message);

  // Draws and calculates sample `number`; never throws for a failed calculation.
  TStudySampleResult RunSample(int number, ICalcProgress* steps = nullptr) const;

 private:
  TStudySetup FSetup;
  std::vector<TFireRoomWeight> FFireRooms;
  std::unique_ptr<TSweepInput> FSweep;  // one scenario per candidate fire room
  std::vector<TStudyPlace> FPlaces;
  std::unique_ptr<TStudyEvacuation> FEvac;
};

// Calculates the samples numbered in `numbers` on `jobs` worker threads (<= 0: one per core)
// and returns them in the order of `numbers`. A stop request of `progress` lets the samples
// under way finish and leaves the others out; TSweepStatus::Running lists sample numbers.
// `finished` gets each sample as it is done, on the worker that computed it, one at a time.
std::vector<TStudySampleResult> RunStudySamples(
    const TStudyInput& input, const std::vector<int>& numbers, int jobs, ISweepProgress* progress = nullptr,
    const std::function<void(const TStudySampleResult&)>& finished = {});

// Sample numbers 1 to setup.Samples that `done` (any order) does not hold, ascending.
std::vector<int> MissingSamples(const TStudySetup& setup, const std::vector<TStudySampleResult>& done);

}  // namespace qx
