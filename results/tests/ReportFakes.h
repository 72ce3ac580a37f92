#pragma once

#include <QColor>
#include <QImage>
#include <vector>

#include "results/ReportSources.h"

// Picture sources that record what the report asked for.
namespace qx::test {

struct ChartRequest {
  int roomIdx, cpIdx;
  TParameters parameter;
  bool allInOne;
  bool operator==(const ChartRequest&) const = default;
};

class FakeCharts : public IChartPictures {
 public:
  std::vector<ChartRequest> requests;
  QImage GenerateChartBitmap(int roomIdx, int cpIdx, TParameters parameter, const TEngineResult&,
                             bool allInOne) override {
    requests.push_back({roomIdx, cpIdx, parameter, allInOne});
    QImage image(allInOne ? 50 : 38, allInOne ? 33 : 15, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(int(parameter) * 20, 200, 200));
    return image;
  }
};

class FakeFloors : public IFloorPictures {
 public:
  QStringList names;
  std::vector<std::pair<int, bool>> requests;  // floor, fire site shown
  int FloorCount() const override { return int(names.size()); }
  QString FloorName(int floor) const override { return names.at(floor); }
  QImage FloorPicture(int floor, bool showFireSite) override {
    requests.emplace_back(floor, showFireSite);
    QImage image(70, 50, QImage::Format_RGB32);
    image.fill(floor == 0 ? Qt::yellow : Qt::cyan);
    return image;
  }
};

// Records the lines asked for on each floor; every picture is a small plain one.
class FakeRoutePictures : public IRoutePictures {
 public:
  std::vector<std::pair<int, std::vector<TPlanPolyline>>> requests;  // floor, lines
  QString FloorName(int floor) const override { return QStringLiteral("Этаж №%1").arg(floor + 1); }
  QImage FloorWithLines(int floor, const std::vector<TPlanPolyline>& lines) override {
    requests.emplace_back(floor, lines);
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
  }
};

}  // namespace qx::test
