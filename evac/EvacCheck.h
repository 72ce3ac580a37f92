#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "engine/ModelParams.h"
#include "engine/RunSummary.h"
#include "evac/EvacInput.h"
#include "evac/EvacResult.h"

namespace qx {

// What a fire calculation says about the rooms: per room (TEvacInput::Rooms order) its least
// blocking time B, s, and the model time; B < Tmodel means the room was blocked in the run.
struct TEvacBlocking {
  std::vector<double> RoomBlocking;
  double Tmodel = 0;
};

// B of every room from a run: the least blocking time of its records (Tmodel for a room the
// run does not list).
TEvacBlocking BlockingOfRun(const TRunSummary& run, const TModelParams& params);

enum class TEvacVerdict { Ok, Blocked, Unknown, Congestion, NoRoute };

struct TEvacPassCheck {
  int Room = 0;
  double LeaveTime = 0;                // τ, s
  std::optional<double> BlockingTime;  // B, none when not reached
  std::optional<double> Limit;         // k × B, none when B is
  std::optional<bool> Held;            // none: the model time is too short to say
};

struct TEvacRoomCheck {
  int Room = 0;
  TEvacVerdict Verdict = TEvacVerdict::Ok;
  QString VerdictText;
  std::optional<double> Margin;  // least k × B − τ of the passes with B reached, s
  std::vector<TEvacPassCheck> Passes;
};

struct TEvacCheck {
  std::vector<TEvacRoomCheck> Rooms;  // as TEvacResult::Rooms
  bool Ensured = true;                // every room with people is evacuated in time
  int RoomsNotEnsured = 0;
  long long PeopleNotEnsured = 0;
};

TEvacCheck CheckEvacuation(const TEvacResult& result, const TEvacInput& input, const TEvacBlocking& blocking);

// The verdict's code in result files: "ok", "blocked", "unknown", "congestion", "no_route".
QString VerdictCode(TEvacVerdict verdict);

}  // namespace qx
