#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/CalcProgress.h"
#include "engine/EngineInput.h"
#include "engine/EngineResult.h"
#include "engine/ModelParams.h"
#include "engine/Proem.h"
#include "engine/Room.h"

namespace qx {

// The two-zone fire model over a network of rooms: the solver that RunEngine (EngineRun.h)
// drives. Filled by Load from a TEngineInput (or with AddRoom for every room and then AddProem /
// AddProemToMatrix for every opening), run once with iCalc, then TakeResult hands the rooms and
// their histories over as a TEngineResult. A result set is addressed as (room index, CpIdx): CpIdx 0 is the
// room at its working height, CpIdx k >= 1 its calculation point k - 1.
class TZoneMath {
 public:
  TZoneMath();
  virtual ~TZoneMath();
  TZoneMath(const TZoneMath&) = delete;
  TZoneMath& operator=(const TZoneMath&) = delete;

  TModelParams ModelParams;
  QString GorNagruzkaLiteratura;
  TCalcConstants CalcConstants;
  double Tau = 0;        // s, model time
  int Currstep = 0;      // step being computed (1-based), 0 before the first
  int ResultPoints = 0;  // index of the last history entry
  int StepsInPoint = 0;  // steps averaged into one history entry
  int steps = 0;         // Round(Tmodel / step) + 1
  int ochag_room = 0;
  std::vector<std::unique_ptr<TRoom>> Room;
  TArrayOfArrayOfProems Proems;
  int PpS = 100;  // history entries per second of model time
  // Set before iCalc: the run keeps no histories (iParams_res is left empty, Get_step_ofp_max
  // gives 0), so no memory budget lowers PpS; ResultPoints and StepsInPoint are still worked
  // out. Everything else, blocking times, Currstep and the faults that end a run included, is
  // what a full run gives, bit for bit.
  bool BlockingTimesOnly = false;
  std::uint32_t StartTickCount = 0;
  std::uint32_t EndTickCount = 0;

  // Seams to the outside world, replaceable by tests.
  ICalcProgress* Progress = nullptr;               // none: the run cannot be cancelled
  std::function<std::uint32_t()> TickCount;        // milliseconds, wrapping at 2^32
  std::function<std::uint64_t()> CommittedMemory;  // bytes of private memory in use

  // Always returns true.
  bool AddRoom(double S, double P, double Height, double Lux, double Gd, double hr, const QString& Aname,
               int aFloor, bool aAutoPAvl, bool IsOchag, const TCalcPointInputList& CalcPointList);
  // r1 == r2 opens room r1 to the outside. Throws std::out_of_range for an unknown room.
  bool AddProem(int r1, int r2, double Height, double Width, double Bottom, double Tv, double Tz,
                int OpenPercent, int aFloor);

  // Enters the input's parameters, fire room, rooms and openings, in that order, through
  // AddRoom and AddProem. Throws std::out_of_range for an opening of no room.
  void Load(const TEngineInput& input);
  // Moves the rooms, the matrix and the counters of the finished run into a result; `error` is
  // the failure that ended it (empty: none). The solver is left empty.
  TEngineResult TakeResult(const QString& error);

  // Runs the calculation: true when the time loop ended or was cancelled. Errors (ECalcError
  // and its kinds) are thrown after the clean-up; Currstep and the partial histories stay,
  // except after std::bad_alloc, which leaves no histories (the result's History.Kept is false).
  bool iCalc();
  // One step of the balance of one room (computes neighbours it needs first).
  void calcForIter(int roomnum);

  int RoomCount() const { return static_cast<int>(Room.size()); }
  int RoomDataCount() const;
  void ClearRoomInReport();
  // The history entry up to which a record is worth showing. After a run that stopped early
  // (cancelled or failed) no further than the last entry whose interval was complete.
  int Get_step_ofp_max(int RoomIdx, int CpIdx, bool MulFivePercent) const;

 private:
  struct TLoop;
  std::unique_ptr<TLoop> FLoop;  // flattened view of rooms and openings for the time loop
  int FLeakOpeningsAdded = 0;
  THistoryExtent FHistory;  // how far the last run's histories reach

  void InitialiseRun();
  // Lowers PpS, ResultPoints and StepsInPoint until the histories fit in the memory budget;
  // throws when they do not fit even at one entry per second.
  void FitHistoriesInBudget();
  // The time loop: the records set to the initial state, the loop's flat view built, then every
  // step's balances, the layer shared with the calculation points, the factors and the sample.
  void RunSteps();
  void ResetRecordsForRun();
  void BuildLoop();
  void StepBalances(int n);
  void ShareLayerWithPoints(int n);
  void StepHazards(int n);
  void RemoveLeakOpenings();
  // The hazardous factors of one record; a calculation point takes the layer balance of its
  // room's record (`room`, evaluated first in the same step) instead of computing it again.
  void EvaluateHazards(int roomIdx, TRoomData& rec, const TRoomData* room);
  // The smoke, oxygen and gas contents of a room's layer over the step.
  void UpdateLayerBalance(int roomIdx, TRoomData& rec);
  void SampleAndAdvance(int n);
  bool ReportProgress(int n);
};

}  // namespace qx
