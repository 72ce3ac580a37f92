#include "engine/ZoneMath.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>

#include "common/ElapsedTime.h"
#include "common/Rounding.h"
#include "engine/CalcErrors.h"
#include "engine/ProcessMemory.h"
#include "engine/ZoneLoop.h"

namespace qx {

namespace {

std::uint32_t MonotonicMilliseconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);  // cheap, and fine enough for a one-second rhythm
  const auto ms =
      static_cast<std::uint64_t>(ts.tv_sec) * 1000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
  return static_cast<std::uint32_t>(ms);
}

// Result counts are Integers; a product beyond their range is a fault, never a wrapped count.
int CheckedInt(long long value) {
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    throw ECalcError("Integer overflow");
  return static_cast<int>(value);
}

constexpr std::uint64_t kHistoryBudget = 1800000000;  // bytes the histories may bring the process to
constexpr std::uint64_t kReservePerRoom = 1300000;
constexpr std::uint64_t kBytesPerEntry = sizeof(TiParams);

ECalcError HistoriesDoNotFit(std::uint64_t need, std::uint64_t left) {
  constexpr std::uint64_t kMB = 1000000;
  return ECalcError(
      "The result histories of this building do not fit in memory even at one entry per "
      "second of model time: they need " +
      std::to_string((need + kMB - 1) / kMB) + " MB, " + std::to_string(left / kMB) +
      " MB are left. Shorten the model time, or calculate fewer rooms or calculation points.");
}

}  // namespace

TZoneMath::TZoneMath() : TickCount(&MonotonicMilliseconds), CommittedMemory(&ProcessCommittedMemory) {}

TZoneMath::~TZoneMath() = default;

bool TZoneMath::AddRoom(double S, double P, double Height, double Lux, double Gd, double hr,
                        const QString& Aname, int aFloor, bool aAutoPAvl, bool IsOchag,
                        const TCalcPointInputList& CalcPointList) {
  const TEngineRoomInput room{.S = S,
                              .P = P,
                              .Height = Height,
                              .Lux = Lux,
                              .Gd = Gd,
                              .hr = hr,
                              .Name = Aname,
                              .Floor = aFloor,
                              .AutoPAvl = aAutoPAvl,
                              .IsOchag = IsOchag,
                              .CalcPoints = CalcPointList};
  Room.push_back(room.MakeRoom());
  Proems.resize(Room.size());
  return true;
}

bool TZoneMath::AddProem(int r1, int r2, double Height, double Width, double Bottom, double Tv, double Tz,
                         int OpenPercent, int aFloor) {
  AddProemToMatrix(Proems, r1, r2, Height, Width, Bottom, Tv, Tz, OpenPercent, aFloor);
  return true;
}

void TZoneMath::Load(const TEngineInput& input) {
  // Every field of the input is named here: one added to the input and not entered stops the
  // build instead of being dropped.
  const auto& [params, literature, fireRoom, rooms, openings] = input;
  ModelParams = params;
  GorNagruzkaLiteratura = literature;
  ochag_room = fireRoom;
  for (const TEngineRoomInput& room : rooms) {
    const auto& [S, P, height, lux, gd, hr, name, floor, autoPAvl, isOchag, points] = room;
    AddRoom(S, P, height, lux, gd, hr, name, floor, autoPAvl, isOchag, points);
  }
  for (const TEngineOpeningInput& opening : openings) {
    const auto& [r1, r2, height, width, bottom, tv, tz, openPercent, floor] = opening;
    AddProem(r1, r2, height, width, bottom, tv, tz, openPercent, floor);
  }
}

TEngineResult TZoneMath::TakeResult(const QString& error) {
  TEngineResult result;
  result.ModelParams = ModelParams;
  result.GorNagruzkaLiteratura = GorNagruzkaLiteratura;
  result.CalcConstants = CalcConstants;
  result.Tau = Tau;
  result.Currstep = Currstep;
  result.ResultPoints = ResultPoints;
  result.StepsInPoint = StepsInPoint;
  result.steps = steps;
  result.ochag_room = ochag_room;
  result.Room = std::move(Room);
  result.Proems = std::move(Proems);
  result.PpS = PpS;
  result.StartTickCount = StartTickCount;
  result.EndTickCount = EndTickCount;
  result.History = FHistory;
  result.Error = error;
  Room.clear();
  Proems.clear();
  return result;
}

int TZoneMath::RoomDataCount() const { return CountRecords(Room); }

void TZoneMath::ClearRoomInReport() { ClearInReport(Room); }

int TZoneMath::Get_step_ofp_max(int RoomIdx, int CpIdx, bool MulFivePercent) const {
  return HistoryEntryToShow(Room.at(static_cast<std::size_t>(RoomIdx))->GetItem(CpIdx), ModelParams.step,
                            StepsInPoint, ResultPoints, FHistory, MulFivePercent);
}

bool TZoneMath::iCalc() {
  FLeakOpeningsAdded = 0;
  FHistory = {!BlockingTimesOnly, true, 0};
  ClearFloatFaults();
  try {
    InitialiseRun();
  } catch (const ENoNearestInt&) {
    // More steps or steps per entry than an int counts: the floating-point unit's invalid
    // operation, as every other fault of a run is one of its faults.
    throw EFloatingPointFault(TFloatFault::InvalidOperation);
  }
  try {
    RunSteps();
  } catch (const std::bad_alloc&) {
    // Out of memory (setting up the histories, mostly): the run keeps its blocking times and
    // gives back what its histories took, so that the program can go on and tell it.
    FHistory = {false, true, 0};
    RemoveLeakOpenings();
    throw;
  } catch (...) {
    FHistory.LastSampledStep = Currstep - 1;  // the failing step was not sampled
    RemoveLeakOpenings();
    throw;
  }
  FHistory.LastSampledStep = Currstep;
  FHistory.StoppedEarly = Currstep < steps - 1;
  RemoveLeakOpenings();
  return true;
}

void TZoneMath::InitialiseRun() {
  // Inputs the model cannot run with are refused before anything changes.
  if (Room.empty()) throw ECalcError("The calculation has no rooms");
  if (ochag_room < 0 || ochag_room >= RoomCount())
    throw ECalcError("The fire room " + std::to_string(ochag_room) + " is not one of the " +
                     std::to_string(RoomCount()) + " rooms");
  if (const auto pair = FirstOneSidedPair(OpeningSides(Proems)))
    throw ECalcError("The openings between rooms " + std::to_string(pair->first) + " and " +
                     std::to_string(pair->second) + " are not given from both sides");

  const TModelParams& mp = ModelParams;
  Tau = 0;
  ResultPoints = CheckedInt(static_cast<long long>(mp.Tmodel) * PpS + 1);
  StepsInPoint = RoundHalfEven(1.0 / PpS / mp.step);
  steps = CheckedInt(static_cast<long long>(RoundHalfEven(mp.Tmodel / mp.step)) + 1);
  CheckFloatFaults();

  // Memory budget of the histories: lower the sampling rate rather than run out of memory.
  if (FHistory.Kept) FitHistoriesInBudget();

  if (StepsInPoint == 0) throw EIntegerDivision();
  // The last step samples into entry (steps - 1) div StepsInPoint + 1, which must exist.
  if (!(ResultPoints >= steps / StepsInPoint) || (steps - 1) / StepsInPoint + 1 > ResultPoints)
    throw EAssertionFailed(QString::fromUtf8("Чтобы влезало в iParams_res"), "graphics/u_Qalvex", 1385);

  if (Progress) Progress->SetMaximum(steps);
  StartTickCount = TickCount();

  ModelParams.Ro0 = kAirRoT / mp.T0;
  ModelParams.L_pred = 2.38 / mp.Mu;
  double psi = mp.PSIud_orig;
  if (Room[ochag_room]->AutoPAvl) psi = mp.PSIud_orig / 2;
  CalcConstants.NuMulPsi = mp.Nu * psi;
  CalcConstants.Ro0MulT0 = mp.Ro0 * mp.T0;
  CalcConstants.Ro0MulT0Mul1040 = mp.Ro0 * mp.T0 * kAirHeatCapacity;
  CalcConstants.Ro0 = mp.Ro0;
  CheckFloatFaults();
}

void TZoneMath::FitHistoriesInBudget() {
  const TModelParams& mp = ModelParams;
  const std::uint64_t reserve = std::max<std::uint64_t>(100, Room.size() * kReservePerRoom);
  const std::uint64_t used = CommittedMemory();
  std::uint64_t records = 0;
  for (const auto& room : Room) records += static_cast<std::uint64_t>(room->DataListCount());
  const std::uint64_t need = records * static_cast<std::uint64_t>(ResultPoints) * kBytesPerEntry;
  const auto resample = [&](int pps) {
    PpS = pps;
    ResultPoints = CheckedInt(static_cast<long long>(mp.Tmodel) * PpS + 1);
    StepsInPoint = RoundHalfEven(1.0 / PpS / mp.step);
    CheckFloatFaults();
    if (StepsInPoint == 0) throw EIntegerDivision();
    const int m = steps / StepsInPoint + 1;
    if (ResultPoints < m || ResultPoints > m + StepsInPoint) ResultPoints = m;
  };
  if (CommittedMemory() + need + reserve > kHistoryBudget) {
    if (used + reserve < kHistoryBudget) {
      const double room_left = static_cast<double>(kHistoryBudget - used - reserve);
      resample(RoundHalfEven(PpS * room_left / static_cast<double>(need)));
    } else {
      // A big building: its reserve alone takes the budget, so the histories get what is left
      // without it, at no fewer than one entry per second of model time.
      const std::uint64_t left = used < kHistoryBudget ? kHistoryBudget - used : 0;
      const std::uint64_t needAtOne = records * (static_cast<std::uint64_t>(mp.Tmodel) + 1) * kBytesPerEntry;
      if (needAtOne > left) throw HistoriesDoNotFit(needAtOne, left);
      if (need > left)
        resample(std::max(1, RoundHalfEven(PpS * static_cast<double>(left) / static_cast<double>(need))));
    }
  }
}

void TZoneMath::ResetRecordsForRun() {
  const TModelParams& mp = ModelParams;
  const auto tmodel = static_cast<double>(mp.Tmodel);
  for (int r = 0; r < RoomCount(); ++r) {
    TRoom& room = *Room[r];
    room.calculated_step = 0;
    for (auto& rec : room.DataList()) {
      if (FHistory.Kept)
        rec->iParams_res.assign(static_cast<std::size_t>(ResultPoints) + 1, TiParams{});
      else
        rec->iParams_res = TiParamsArray(1);  // see TLoop::entryStride
      rec->iParams_i0 = TiParams{};
      rec->iParams_i1 = TiParams{};
      rec->Gkm = 0;
      rec->Gmm = 0;
      rec->Qpozh = 0;
      rec->T2P = mp.T0;
      rec->Ro2P = mp.Ro0;
      rec->t_OFP_T = rec->t_OFP_L = rec->t_OFP_RoO2 = tmodel;
      rec->t_OFP_Roi = {tmodel, tmodel, tmodel};
      rec->t_OFP_q = tmodel;
      rec->t_OFP_max = 0;
      TiParams& i1 = rec->iParams_i1;
      i1.Yk = rec->Height;
      i1.YkP = rec->Height;
      i1.T2 = mp.T0;
      i1.Ro2 = mp.Ro0;
      i1.OFP_T = mp.T0;
      i1.OFP_L = 50;
      i1.OFP_RoO2 = kAirOxygenFraction * mp.Ro0;
    }
    // The floor-level leak: the layer escapes outside once it comes down to 0.2 m.
    const TRoomData& r0 = room.GetItem(0);
    AddProem(r, r, 0.2, 0.3 * r0.P() / 2, 0, 0, 0, 100, r0.floor);
    ++FLeakOpeningsAdded;
  }
  for (auto& room : Room)
    for (auto& rec : room->DataList()) {
      // Entry 0 is the initial state and entry 1, the first sum, starts from it; without
      // histories entry 0 is that sum.
      if (FHistory.Kept)
        rec->iParams_res[0] = rec->iParams_res[1] = rec->iParams_i1;
      else
        rec->iParams_res[0] = rec->iParams_i1;
    }
}

void TZoneMath::BuildLoop() {
  FLoop = std::make_unique<TLoop>();
  FLoop->rooms.resize(Room.size());
  FLoop->stepsInPoint = StepsInPoint;
  FLoop->entryStride = FHistory.Kept ? 1 : 0;
  FLoop->entry = FLoop->entryStride;
  FLoop->active.reserve(Room.size());
  for (int r = 0; r < RoomCount(); ++r) {
    TLoop::TRoomLoop& loop = FLoop->rooms[r];
    loop.room = Room[r].get();
    loop.r0 = &Room[r]->GetItem(0);
    for (auto& rec : Room[r]->DataList()) loop.records.push_back(rec.get());
    loop.before.resize(loop.records.size());
    loop.quietEntries.resize(loop.records.size());
    for (const TProemRow::TCell& cell : Proems[r].Cells()) {
      const int j = cell.Room;
      const auto& list = cell.Openings.proem;
      for (std::size_t k = 0; k < list.size(); ++k) {
        const TProem& P = *list[k];
        const double closesAt = P.Tz == 0 ? std::numeric_limits<double>::infinity() : P.Tz;
        const bool outside = j == r;
        loop.links.push_back({j, list[k].get(), outside ? nullptr : Proems[j][r].proem[k].get(),
                              outside ? nullptr : &FLoop->rooms[j], P.Bottom + P.Height, P.Tv, closesAt,
                              P.Bottom, P.FMu * P.FWidth});
        if (j != r) loop.neighbours.push_back(loop.links.back());
      }
    }
  }
}

[[gnu::always_inline]] inline void TZoneMath::StepBalances(int n) {
  if (FLoop->exhaustOn != (Tau > ModelParams.Td)) FLoop->activeStale = true;
  FLoop->exhaustOn = Tau > ModelParams.Td;
  if (FLoop->activeStale) FLoop->UpdateActive(n);
  calcForIter(ochag_room);
  for (const int r : FLoop->active) {
    TLoop::TRoomLoop& loop = FLoop->rooms[r];
    if (loop.room->calculated_step >= n) continue;
    if (loop.RepeatsItself(n, FLoop->exhaustOn))
      loop.room->calculated_step = n;
    else
      calcForIter(r);
  }
}

// Calculation points share the layer of their room and differ only by their height.
[[gnu::always_inline]] inline void TZoneMath::ShareLayerWithPoints(int n) {
  if (FLoop->activeStale) FLoop->UpdateActive(n);  // quiet rooms that smoke now reaches
  for (const int r : FLoop->active) {
    const TLoop::TRoomLoop& loop = FLoop->rooms[r];
    if (loop.quiet) continue;  // the layer is the one they already have
    const TRoomData& s = *loop.r0;
    for (std::size_t c = 1; c < loop.records.size(); ++c) {
      TRoomData& d = *loop.records[c];
      d.Qw2 = s.Qw2;
      d.Qpozh = s.Qpozh;
      d.Gkm = s.Gkm;
      d.Gmm = s.Gmm;
      d.T2P = s.T2P;
      d.Ro2P = s.Ro2P;
      d.iParams_i0.Fp = s.iParams_i0.Fp;
      d.iParams_i0.PSIud = s.iParams_i0.PSIud;
      d.iParams_i0.Gk = s.iParams_i0.Gk;
      d.iParams_i0.YkP = s.iParams_i0.YkP;
      d.iParams_i0.Gm = s.iParams_i0.Gm;
      d.iParams_i0.Yk = s.iParams_i0.Yk;
      d.iParams_i0.Ro2 = s.iParams_i0.Ro2;
      d.iParams_i0.T2 = s.iParams_i0.T2;
      d.iParams_i0.Gd = s.iParams_i0.Gd;
    }
  }
}

[[gnu::always_inline]] inline void TZoneMath::StepHazards(int n) {
  for (const int r : FLoop->active) {
    TLoop::TRoomLoop& loop = FLoop->rooms[r];
    if (loop.quiet) {
      if (loop.depositStep != n) continue;  // its skipped step repeats its factors too
      // Smoke arrives: the factors change from the balance the room already holds.
      FLoop->AddPendingSteps(loop, false);
      loop.quiet = false;
    }
    EvaluateHazards(r, *loop.r0, nullptr);
    for (std::size_t c = 1; c < loop.records.size(); ++c) EvaluateHazards(r, *loop.records[c], loop.r0);
    CheckFloatFaultsFast();
    if (loop.candidate) {
      loop.candidate = false;
      if (!loop.flowed && loop.depositStep != n && loop.EndsAsItStarted()) {
        loop.quiet = true;
        loop.quietExhaust = FLoop->exhaustOn;
        loop.pendingFrom = n;
        FLoop->activeStale = true;
      }
    }
  }
}

void TZoneMath::RunSteps() {
  ResetRecordsForRun();
  BuildLoop();
  ClearFloatFaults();
  for (int n = 1; n <= steps - 1; ++n) {
    Tau = Tau + ModelParams.step;
    Currstep = n;
    StepBalances(n);
    // A fault in any balance ends the run before a factor or a history entry sees its result.
    CheckFloatFaultsFast();
    ShareLayerWithPoints(n);
    StepHazards(n);
    SampleAndAdvance(n);
    CheckFloatFaultsFast();
    if (Progress && --FLoop->clockCountdown == 0 && !ReportProgress(n)) break;
  }
}

void TZoneMath::SampleAndAdvance(int n) {
  // Step n goes into entry n div StepsInPoint + 1 and closes it when n + 1 is a multiple of
  // StepsInPoint: counted along instead of divided out at every step.
  if (++FLoop->stepInEntry == StepsInPoint) {
    FLoop->stepInEntry = 0;
    FLoop->entry += FLoop->entryStride;
  }
  FLoop->sampledStep = n;
  const bool closes = FLoop->stepInEntry == StepsInPoint - 1;
  FLoop->SampleActiveRooms(closes);
  if (closes) {
    FLoop->CloseQuietEntries();
    if (!FHistory.Kept) FLoop->ClearEntries();
  }
}

bool TZoneMath::ReportProgress(int n) {
  TLoop& loop = *FLoop;
  const std::uint32_t now = TickCount();
  // The clock is read every clockStride steps: more seldom while it has not moved, more
  // often when readings lie far apart, so an update comes at most a few ms late.
  const std::uint32_t sinceRead = now - loop.lastClockRead;
  if (sinceRead < 2 && loop.clockStride < 4096) loop.clockStride *= 2;
  if (sinceRead > 20 && loop.clockStride > 1) loop.clockStride /= 2;
  loop.clockCountdown = loop.clockStride;
  loop.lastClockRead = now;
  CheckFloatFaults();  // the full test, x87 included, at the rhythm of the clock
  if (!(n == 1 || static_cast<std::uint32_t>(now - loop.lastUpdate) > 1000)) return true;
  if (Progress->ShouldStop()) return false;
  Progress->SetStep(n, QString::number(n), QString::number(RoundHalfEven(Tau)), QString::number(steps));
  loop.lastUpdate = now;
  if (n > 1) {
    const std::uint32_t elapsed = now - StartTickCount;
    const auto total = static_cast<std::uint32_t>(
        static_cast<long long>(std::nearbyint(static_cast<double>(elapsed) * steps / n)));
    Progress->SetTimes(FormatElapsedTime(elapsed), FormatElapsedTime(total),
                       FormatElapsedTime(total - elapsed));
  }
  Progress->ProcessMessages();
  // Whatever the display did with floating point is not the model's fault.
  ClearFloatFaults();
  return true;
}

void TZoneMath::RemoveLeakOpenings() {
  for (int r = 0; r < FLeakOpeningsAdded; ++r) Proems.RemoveLast(r, r);
  FLeakOpeningsAdded = 0;
  if (FLoop) {
    // Quiet rooms put off their history additions and kept their repeated output.
    for (auto& loop : FLoop->rooms) {
      if (!loop.quiet) continue;
      FLoop->AddPendingSteps(loop, false);
      for (TRoomData* rec : loop.records) ClearParams(rec->iParams_i0);
      loop.room->calculated_step = std::max(loop.room->calculated_step, Currstep);
    }
  }
  FLoop.reset();
  if (!FHistory.Kept)  // entry 0 only served the run's arithmetic
    for (auto& room : Room)
      for (auto& rec : room->DataList()) rec->iParams_res = TiParamsArray();
  EndTickCount = TickCount();
  ClearFloatFaults();
}

}  // namespace qx
