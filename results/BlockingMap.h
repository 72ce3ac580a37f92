#pragma once

#include <QColor>
#include <QString>
#include <vector>

#include "plan/PlanRenderer.h"

namespace qx {

class TEngineResult;

// When the smoke came into a room and when the room was blocked. A time equal to the model
// time was not reached, the rule of the blocking-time tables.
struct TRoomSmokeTimes {
  double Arrival = 0;   // s, the first history entry with a smoke layer under the ceiling
  double Blocking = 0;  // s, the blocking time of the room at its working height (MinTime)
};

// What the blocking map shows of one run, by plan room index; small enough to outlive the engine.
struct TBlockingTimeline {
  int Tmodel = 0;  // s
  int FireRoom = -1;
  std::vector<TRoomSmokeTimes> Rooms;
};

// A room has smoke from the first history entry whose smoke layer reaches below its ceiling by
// more than a micrometre (the averaging of an entry may leave a few ulps where there is none);
// the room is blocked from its blocking time. A run that stopped early counts up to its last
// complete entry.
TBlockingTimeline BlockingTimelineOf(const TEngineResult& engine);

enum class TSmokeState { Clear, Smoke, Blocked };

struct TMapLegendItem {
  QColor Colour;  // invalid: the room's usual fill
  QString Text;
};

// The colours of the blocking map: at a moment t each room clear (its usual fill), with smoke
// (amber) or blocked (red, with its blocking time written in it); and the map of blocking
// times, each reached room on the common scale from early red to late yellow.
class TBlockingMap {
 public:
  static const QColor kSmoke;
  static const QColor kBlocked;

  explicit TBlockingMap(TBlockingTimeline timeline);

  const TBlockingTimeline& Timeline() const { return FTimeline; }
  int Tmodel() const { return FTimeline.Tmodel; }
  bool Reached(double time) const { return time < FTimeline.Tmodel; }
  TSmokeState StateAt(int room, double t) const;

  // The paints of every room at the moment t.
  std::vector<TRoomPaint> PaintsAt(double t) const;
  // The paints of the map of blocking times.
  std::vector<TRoomPaint> BlockingTimePaints() const;

  static std::vector<TMapLegendItem> StateLegend();
  // The scale in `steps` parts and the plain look of a room never blocked.
  std::vector<TMapLegendItem> BlockingTimeLegend(int steps = 5) const;

  // "123,4 с": a time as the map writes it.
  static QString TimeText(double seconds);

 private:
  TBlockingTimeline FTimeline;
};

}  // namespace qx
