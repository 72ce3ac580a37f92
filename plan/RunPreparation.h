#pragma once

#include <QString>
#include <exception>
#include <optional>
#include <variant>
#include <vector>

#include "engine/EngineInput.h"

namespace qx {

class TGraphicQX;
class TQxPolygonObject;

// Which check refused a run.
enum class TRunProblemSource {
  NoCompleteness,  // the completeness of combustion Nu is 0
  PlanCheck,       // the plan check (TPlanCheck), or a sweep of a plan without rooms
  SetUp,           // the plan could not be handed over to the engine
  Evacuation,      // the plan's people or doors cannot be evacuated as entered
};

// Why a plan is not calculated: the text the user reads ("\r\n" line breaks) and the plan
// object to show with it.
struct TRunProblem {
  TRunProblemSource Source = TRunProblemSource::PlanCheck;
  QString Text;
  TQxPolygonObject* Object = nullptr;  // nullptr when the problem is no single object's
};

// The fire rooms a run is prepared for: one calculation, or the scenarios of a sweep or a study.
class TRunFireRooms {
 public:
  static TRunFireRooms One(int room) { return TRunFireRooms(true, {room}); }
  // Plan room indices; empty: every room of the plan.
  static TRunFireRooms Each(std::vector<int> rooms) { return TRunFireRooms(false, std::move(rooms)); }
  static TRunFireRooms EveryRoom() { return Each({}); }

  bool IsOne() const { return FOne; }
  const std::vector<int>& Rooms() const { return FRooms; }

 private:
  TRunFireRooms(bool one, std::vector<int> rooms) : FOne(one), FRooms(std::move(rooms)) {}
  bool FOne;
  std::vector<int> FRooms;
};

// A run ready to start, or the first reason why not.
class TRunPreparation {
 public:
  explicit TRunPreparation(TEngineInput input) : FOutcome(std::move(input)) {}
  explicit TRunPreparation(TRunProblem problem) : FOutcome(std::move(problem)) {}

  bool Ready() const { return std::holds_alternative<TEngineInput>(FOutcome); }
  // Ready() only.
  const TEngineInput& Input() const { return std::get<TEngineInput>(FOutcome); }
  TEngineInput& Input() { return std::get<TEngineInput>(FOutcome); }
  // Not Ready() only.
  const TRunProblem& Problem() const { return std::get<TRunProblem>(FOutcome); }

 private:
  std::variant<TEngineInput, TRunProblem> FOutcome;
};

// The one rule before a calculation of the plan, for the window and the command line alike:
// the completeness of combustion, then (for a sweep or a study of a plan without rooms: the
// refusal of an empty plan) the plan check with the fire in each of the rooms, then the
// hand-over to the engine. For One(room) the input has the fire in `room`; for Each it is the
// project's input (the document's fire room), from which every scenario is copied with
// TEngineInput::WithFireRoom. The document's fire room, selection and modified flag stay as
// they are: showing the problem's object is the caller's business.
TRunPreparation PrepareRun(TGraphicQX& plan, const TRunFireRooms& fireRooms);

// The refusal of a project whose completeness of combustion is 0; nothing when it has one.
std::optional<TRunProblem> CompletenessProblem(const TModelParams& params);
// "В плане нет помещений.": a sweep or a study of a plan without rooms.
QString PlanWithoutRoomsText();
// The message of a plan that could not be handed over to the engine ("Недостаточно памяти: ..."
// when the memory ran out).
QString SetUpFailureText(const std::exception& error);
// The message of a run that ran out of memory (its Error is kOutOfMemoryError) at `step`.
QString OutOfMemoryRunText(int step);
// "Ошибка при выполнении расчета \r\nна итерации №N\r\n" and the engine's message: a run that
// failed at step N.
QString RunFailedAtStepText(int step, const QString& error);

}  // namespace qx
