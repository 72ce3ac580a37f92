#include "results/BlockingMap.h"

#include <algorithm>
#include <cmath>

#include "common/FloatUtils.h"
#include "engine/EngineResult.h"
#include "results/BlockingTimeColour.h"

namespace qx {

namespace {

constexpr double kLayerMargin = 1e-6;  // m

double arrivalTime(const TEngineResult& engine, const TRoomData& record, int lastEntry) {
  const double entrySeconds = double(engine.StepsInPoint) * engine.ModelParams.step;
  const int last = std::min(lastEntry, int(record.iParams_res.size()) - 1);
  for (int i = 0; i <= last; ++i)
    if (record.iParams_res[std::size_t(i)].Yk < record.Height - kLayerMargin) return i * entrySeconds;
  return engine.ModelParams.Tmodel;
}

}  // namespace

const QColor TBlockingMap::kSmoke(255, 176, 0);
const QColor TBlockingMap::kBlocked(210, 20, 20);

TBlockingTimeline BlockingTimelineOf(const TEngineResult& engine) {
  TBlockingTimeline timeline;
  timeline.Tmodel = engine.ModelParams.Tmodel;
  timeline.FireRoom = engine.ochag_room;
  // Entries past the last step computed hold nothing yet (a stopped run).
  const int lastEntry = engine.StepsInPoint > 0
                            ? std::min(engine.ResultPoints, (engine.Currstep - 1) / engine.StepsInPoint)
                            : -1;
  for (int r = 0; r < engine.RoomCount(); ++r) {
    const TRoomData& record = engine.Room[std::size_t(r)]->GetItem(0);
    TRoomSmokeTimes times;
    times.Blocking = std::min<double>(record.GetMinOFP_T(), timeline.Tmodel);
    // A room cannot be blocked before the map shows smoke in it.
    times.Arrival = std::min(arrivalTime(engine, record, lastEntry), times.Blocking);
    timeline.Rooms.push_back(times);
  }
  return timeline;
}

TBlockingMap::TBlockingMap(TBlockingTimeline timeline) : FTimeline(std::move(timeline)) {}

TSmokeState TBlockingMap::StateAt(int room, double t) const {
  const TRoomSmokeTimes& times = FTimeline.Rooms.at(std::size_t(room));
  if (Reached(times.Blocking) && times.Blocking <= t) return TSmokeState::Blocked;
  if (Reached(times.Arrival) && times.Arrival <= t) return TSmokeState::Smoke;
  return TSmokeState::Clear;
}

std::vector<TRoomPaint> TBlockingMap::PaintsAt(double t) const {
  std::vector<TRoomPaint> paints(FTimeline.Rooms.size());
  for (std::size_t r = 0; r < paints.size(); ++r) switch (StateAt(int(r), t)) {
      case TSmokeState::Clear:
        break;
      case TSmokeState::Smoke:
        paints[r].Fill = kSmoke;
        break;
      case TSmokeState::Blocked:
        paints[r] = {kBlocked, TimeText(FTimeline.Rooms[r].Blocking)};
        break;
    }
  return paints;
}

std::vector<TRoomPaint> TBlockingMap::BlockingTimePaints() const {
  std::vector<TRoomPaint> paints(FTimeline.Rooms.size());
  for (std::size_t r = 0; r < paints.size(); ++r)
    if (const double time = FTimeline.Rooms[r].Blocking; Reached(time))
      paints[r] = {BlockingTimeColour(time, FTimeline.Tmodel), TimeText(time)};
  return paints;
}

std::vector<TMapLegendItem> TBlockingMap::StateLegend() {
  return {{QColor(), QStringLiteral("дыма нет")},
          {kSmoke, QStringLiteral("задымлено")},
          {kBlocked, QStringLiteral("блокировано (время блокирования, с)")}};
}

std::vector<TMapLegendItem> TBlockingMap::BlockingTimeLegend(int steps) const {
  std::vector<TMapLegendItem> legend;
  for (int i = 0; i < steps; ++i) {
    const double from = double(FTimeline.Tmodel) * i / steps;
    const double to = double(FTimeline.Tmodel) * (i + 1) / steps;
    legend.push_back({BlockingTimeColour((from + to) / 2, FTimeline.Tmodel),
                      QStringLiteral("%1–%2 с").arg(FloatToShortText(from), FloatToShortText(to))});
  }
  legend.push_back({QColor(), QStringLiteral("не блокировано")});
  return legend;
}

QString TBlockingMap::TimeText(double seconds) {
  return FloatToShortText(std::round(seconds * 10) / 10) + QStringLiteral(" с");
}

}  // namespace qx
