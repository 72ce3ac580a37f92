/*
 * Prepares a project once and then calculates numbered samples of it, each with its own fire room
 * and parameter values. The constructor settles the candidate fire rooms, the optional evacuation,
 * one sweep scenario per candidate and the list of places. A sample reads these, runs the engine
 * on its own input and reduces the result to blocking times and an evacuation check. Worker
 * threads share the prepared input, so refusals of candidates belong before the samples start.
 */
#include "results/Study.h"

#include <QHash>
#include <mutex>
#include <set>
#include <stdexcept>

#include "engine/EngineRun.h"
#include "plan/CalculationSetup.h"
#include "plan/GraphicQX.h"
#include "results/ProgressPool.h"
#include "results/StudySampling.h"
#include "results/Sweep.h"
#include "results/SweepInput.h"

namespace qx {

namespace {

// Keeps the order of the candidates, so that one index serves both FFireRooms and the scenarios of
// the sweep; RunSample relies on this.
std::vector<int> PlanRooms(const std::vector<TFireRoomWeight>& fireRooms) {
  std::vector<int> rooms;
  rooms.reserve(fireRooms.size());
  for (const TFireRoomWeight& w : fireRooms) rooms.push_back(w.Room);
  return rooms;
}

std::optional<TEvacInput> EvacOfDocument(TGraphicQX& document) {
  TStudyEvacPreparation evac = PrepareStudyEvacuation(document);
  if (const auto* problem = std::get_if<TRunProblem>(&evac))
    throw std::runtime_error(problem->Text.toStdString());
  return std::get<std::optional<TEvacInput>>(std::move(evac));
}

}  // namespace

// The language leaves open which of the two document reads runs first, so neither may depend on
// the other.
TStudyInput::TStudyInput(const TStudySetup& setup, TGraphicQX& document)
    : TStudyInput(setup, EngineInputFromDocument(document, document.FireRoom()), EvacOfDocument(document)) {}

// The candidates are worked out from the project before the body moves it into the sweep.
TStudyInput::TStudyInput(const TStudySetup& setup, TEngineInput project, std::optional<TEvacInput> evac)
    : FSetup(setup), FFireRooms(StudyFireRooms(setup, project.RoomCount(), project.FireRoom)) {
  if (evac) FEvac = std::make_unique<TStudyEvacuation>(setup, std::move(*evac));
  FSweep = std::make_unique<TSweepInput>(std::move(project), PlanRooms(FFireRooms));
  // The places are the records of the plan, the same whichever room burns.
  const TEngineInput plan = FSweep->ScenarioInput(0);
  QHash<QString, int> seen;
  // Index 0 is the room itself, hence the inclusive upper bound: a room with two points yields
  // places 0, 1 and 2.
  for (std::size_t r = 0; r < plan.Rooms.size(); ++r)
    for (int k = 0; k <= int(plan.Rooms[r].CalcPoints.size()); ++k) {
      QString name = plan.Rooms[r].PlaceName(k);
      if (const int repeat = ++seen[name]; repeat > 1) name += QStringLiteral(" [%1]").arg(repeat);
      FPlaces.push_back({name, int(r), k});
    }
}

// Defined here because the header only declares TSweepInput, and unique_ptr needs the complete
// type to delete it.
TStudyInput::~TStudyInput() = default;

int TStudyInput::Tmodel() const { return FSweep->Tmodel(); }

QString TStudyInput::RoomName(int room) const { return FSweep->RoomName(room); }

void TStudyInput::Refuse(int candidate, const QString& message) { FSweep->Refuse(candidate, message); }

TStudySampleResult TStudyInput::RunSample(int number, ICalcProgress* steps) const {
  const TSampleDraw draw = DrawSample(FSetup, FFireRooms, number);
  TStudySampleResult s;
  s.Number = number;
  s.FireRoom = FFireRooms[std::size_t(draw.FireRoom)].Room;
  s.Values = draw.Values;
  // Checked after the draw is recorded, so a refused sample still shows its fire room and values
  // but costs no engine run.
  s.Error = FSweep->Refusal(draw.FireRoom);
  if (!s.Ok()) return s;

  TEngineInput sample = FSweep->ScenarioInput(draw.FireRoom);
  // Values are matched to parameters by position and change only this sample's input, never the
  // shared scenario.
  for (std::size_t i = 0; i < FSetup.Parameters.size(); ++i)
    SetStudyParameter(sample.ModelParams, FSetup.Parameters[i].Index, draw.Values[i]);
  TEngineResult run;
  try {
    run = RunEngine(sample, {.BlockingTimesOnly = true, .Progress = steps});
    s.Error = run.Error;
    // The step number is filled in first, so a percent sign in the engine's message cannot be
    // taken for a placeholder.
    if (!s.Ok()) s.Error = QStringLiteral("итерация №%1: %2").arg(run.Currstep).arg(s.Error);
  } catch (const std::exception& e) {
    // An exception becomes the sample's error, which lets the other samples go on.
    s.Error = QString::fromUtf8(e.what());
  }
  if (!s.Ok()) return s;
  // The rule of the sweep's worst case: a blocking time equal to the modelled time was not
  // reached.
  const double tmodel = run.ModelParams.Tmodel;
  for (const TStudyPlace& place : FPlaces) {
    const double t = run.Room[std::size_t(place.Room)]->GetItem(place.CpIdx).GetMinOFP_T();
    // Every place gets an entry, keeping Times parallel to FPlaces. With a modelled time of 600,
    // 599.5 is kept and 600 becomes empty.
    s.Times.push_back(t < tmodel ? std::optional<double>(t) : std::nullopt);
  }
  if (FEvac) s.Evac = FEvac->Check(draw.Values, run);
  return s;
}

std::vector<TStudySampleResult> RunStudySamples(
    const TStudyInput& input, const std::vector<int>& numbers, int jobs, ISweepProgress* progress,
    const std::function<void(const TStudySampleResult&)>& finished) {
  // One slot per requested number keeps the order whichever worker finishes first; slots of
  // samples left out after a stop stay empty and are dropped at the end.
  std::vector<std::optional<TStudySampleResult>> results(numbers.size());
  std::mutex lock;
  RunJobsWithProgress(
      int(numbers.size()), jobs,
      [&](int job, ICalcProgress& steps) {
        TStudySampleResult s = input.RunSample(numbers[std::size_t(job)], &steps);
        const bool ok = s.Ok();
        // Taken only after the calculation, so samples run in parallel while `finished` is called
        // one at a time. The callback has to see the sample before it is moved away.
        std::lock_guard guard(lock);
        if (finished) finished(s);
        results[std::size_t(job)] = std::move(s);
        return ok;
      },
      [&](int job) { return numbers[std::size_t(job)]; }, progress);
  std::vector<TStudySampleResult> done;
  for (auto& s : results)
    if (s) done.push_back(std::move(*s));
  return done;
}

std::vector<int> MissingSamples(const TStudySetup& setup, const std::vector<TStudySampleResult>& done) {
  std::set<int> have;
  // Failed samples count as present too, so they are not listed again. With 5 samples and 4 and 1
  // done, the result is 2, 3, 5.
  for (const TStudySampleResult& s : done) have.insert(s.Number);
  std::vector<int> missing;
  for (int n = 1; n <= setup.Samples; ++n)
    if (!have.count(n)) missing.push_back(n);
  return missing;
}

}  // namespace qx
