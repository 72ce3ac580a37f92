#pragma once

#include "evac/EvacFlowTable.h"

namespace qx {

// The flow through one segment, in metres and minutes.
struct TSegmentFlow {
  double Density = 0;    // start segments only
  double Intensity = 0;  // q, m/min
  double Speed = 0;      // v, m/min; 0 for a doorway
  double Time = 0;       // t, min
  bool Congested = false;
  double Delay = 0;           // Δ, min
  double CongestionTime = 0;  // t_ск, min
  double Outflow = 0;         // P_out, m²/min
};

// The start segment: `people` spread over the room's way of `length` × `width` m, each taking
// `personArea` m².
TSegmentFlow StartFlow(long long people, double personArea, double length, double width);

// A leg or doorway entered by the flow `inflow` (P_in, m²/min) of `people` people. It congests
// when the arriving intensity exceeds the most the type carries; then it passes on its congested
// intensity and the people wait the difference.
TSegmentFlow PassageFlow(TEvacPathType type, long long people, double personArea, double length, double width,
                         double inflow);

}  // namespace qx
