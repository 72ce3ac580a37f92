#pragma once

#include <cstdint>
#include <iterator>

#include "engine/ModelParams.h"

// The ranges of the values a calculation accepts: one table for the plan check, which tells
// the user in its own words, and the engine input JSON reader, which names the field
// ("<field>: <reason>"). A value outside its range gives a run that lies (every place never
// blocked) or fails far from its cause.

namespace qx {

// The plan check's message for a broken range; ranges that share a message share a rule.
enum class TInputRule : std::uint8_t {
  Step,
  ModelTime,
  AirTemperature,
  FireLoad,
  RoomBelowWorkingZone,
  RoomValueMissing,
  WorkingZone,
  PointAboveRoom,
  PointWorkingZone,
  OpeningValueMissing,
  OpeningAboveRoom,
};

template <class Values>
struct TInputRange {
  TInputRule Rule;
  const char* Field;  // as the engine input JSON names it
  bool (*Holds)(const Values&);
  const char* Reason;
};

// What the ranges of a room, a calculation point and an opening read.
struct TRoomValues {
  double Height;
  double hr;
  double Lux;
};
struct TCalcPointValues {
  double Hr;
  double RoomHeight;
};
struct TOpeningValues {
  double Height;
  double Width;
  double RoomHeight;  // of the room the opening is seen from (each joined room in turn)
};

inline constexpr const char* kGreaterThanZero = "must be greater than 0";
inline constexpr const char* kNotZero = "must not be 0";

// In the order the plan check tells them.
inline constexpr TInputRange<TModelParams> kModelParamRanges[] = {
    {TInputRule::Step, "step", [](const TModelParams& p) { return p.step > 0; }, kGreaterThanZero},
    {TInputRule::ModelTime, "Tmodel", [](const TModelParams& p) { return p.Tmodel > p.step; },
     "must be greater than step"},
    {TInputRule::AirTemperature, "T0", [](const TModelParams& p) { return p.T0 > 0; }, kGreaterThanZero},
    {TInputRule::FireLoad, "Qn", [](const TModelParams& p) { return p.Qn > 0; }, kGreaterThanZero},
    {TInputRule::FireLoad, "PSIud_orig", [](const TModelParams& p) { return p.PSIud_orig > 0; },
     kGreaterThanZero},
    {TInputRule::FireLoad, "D", [](const TModelParams& p) { return p.D > 0; }, kGreaterThanZero},
    {TInputRule::FireLoad, "Nu", [](const TModelParams& p) { return p.Nu > 0; }, kGreaterThanZero},
    {TInputRule::FireLoad, "Dist2Evak", [](const TModelParams& p) { return p.Dist2Evak > 0; },
     kGreaterThanZero},
    {TInputRule::FireLoad, "mf", [](const TModelParams& p) { return p.mf > 0; }, kGreaterThanZero},
};

inline constexpr TInputRange<TRoomValues> kRoomRanges[] = {
    {TInputRule::RoomBelowWorkingZone, "Height", [](const TRoomValues& r) { return r.Height >= r.hr; },
     "must not be less than hr"},
    // A value of 0 is one not given; a negative illuminance is the plan's to answer for.
    {TInputRule::RoomValueMissing, "Lux", [](const TRoomValues& r) { return r.Lux != 0; }, kNotZero},
    {TInputRule::RoomValueMissing, "Height", [](const TRoomValues& r) { return r.Height != 0; }, kNotZero},
    {TInputRule::WorkingZone, "hr", [](const TRoomValues& r) { return r.hr > 0; }, kGreaterThanZero},
};

inline constexpr TInputRange<TCalcPointValues> kCalcPointRanges[] = {
    {TInputRule::PointAboveRoom, "Hr", [](const TCalcPointValues& p) { return p.Hr < p.RoomHeight; },
     "must be less than the room's Height"},
    {TInputRule::PointWorkingZone, "Hr", [](const TCalcPointValues& p) { return p.Hr > 0; },
     kGreaterThanZero},
};

inline constexpr TInputRange<TOpeningValues> kOpeningRanges[] = {
    {TInputRule::OpeningValueMissing, "Height", [](const TOpeningValues& o) { return o.Height > 0; },
     kGreaterThanZero},
    {TInputRule::OpeningValueMissing, "Width", [](const TOpeningValues& o) { return o.Width > 0; },
     kGreaterThanZero},
    {TInputRule::OpeningAboveRoom, "Height", [](const TOpeningValues& o) { return o.Height <= o.RoomHeight; },
     "must not be greater than the room's Height"},
};

// The first range of the table that the values break; nullptr when they keep every one.
template <class Values, std::size_t N>
const TInputRange<Values>* FirstBrokenRange(const TInputRange<Values> (&ranges)[N], const Values& values) {
  for (const TInputRange<Values>& range : ranges)
    if (!range.Holds(values)) return &range;
  return nullptr;
}

}  // namespace qx
