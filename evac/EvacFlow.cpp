/*
 * Computes how a stream of people moves through one segment, using the table functions for speed
 * and intensity. StartFlow derives the flow from crowd density, and PassageFlow from the inflow it
 * is given.
 */
#include "evac/EvacFlow.h"

namespace qx {

// Twenty people of 0.1 m² on 10 × 2 m give density 0.1, so 80 m/min and 0.125 min.
TSegmentFlow StartFlow(long long people, double personArea, double length, double width) {
  TSegmentFlow flow;
  flow.Density = double(people) * personArea / (length * width);
  flow.Speed = FlowSpeed(TEvacPathType::Horizontal, flow.Density);
  flow.Intensity = FlowIntensity(TEvacPathType::Horizontal, flow.Density);
  flow.Time = length / flow.Speed;
  flow.Outflow = flow.Intensity * width;
  return flow;
}

TSegmentFlow PassageFlow(TEvacPathType type, long long people, double personArea, double length, double width,
                         double inflow) {
  const bool doorway = type == TEvacPathType::Doorway;
  TSegmentFlow flow;
  flow.Intensity = inflow / width;
  flow.Congested = flow.Intensity > MaxIntensity(type);
  if (!flow.Congested) {
    flow.Outflow = inflow;
    if (!doorway) flow.Speed = FreeSpeed(type, flow.Intensity);
  } else {
    flow.Outflow = CongestedIntensity(type, width) * width;
    if (!doorway) flow.Speed = CongestedSpeed(type);
    const double area = double(people) * personArea;
    // For 10 m² of people, inflow 20 and outflow 13.5, the delay is about 0.24 min and the
    // congestion lasts 0.74 min.
    flow.Delay = area * (1 / flow.Outflow - 1 / inflow);
    flow.CongestionTime = area / flow.Outflow;
  }
  // A doorway is passed in no time, and so is a leg of no length (two doors of one landing).
  if (!doorway && length != 0) flow.Time = length / flow.Speed;
  return flow;
}

}  // namespace qx
