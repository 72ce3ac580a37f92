#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QString>
#include <stdexcept>
#include <vector>

#include "engine/RoomData.h"

// What the reports take from outside the engine: floor pictures from the plan (also with lines
// drawn over them) and chart pictures from the chart drawing. Reports stay free of windows; the program, the
// command line and the tests plug in what they have.
namespace qx {

class TEngineResult;

class IFloorPictures {
 public:
  virtual ~IFloorPictures() = default;
  virtual int FloorCount() const = 0;
  virtual QString FloorName(int floor) const = 0;
  // The floor's plan as a picture, with or without the fire room marked.
  virtual QImage FloorPicture(int floor, bool showFireSite) = 0;
};

// A line drawn over a floor's plan: its points in plan pixels of the floor, its colour, and
// whether an arrow marks its last point.
struct TPlanPolyline {
  std::vector<QPointF> Points;
  QColor Colour;
  bool ArrowAtEnd = false;
};

class IRoutePictures {
 public:
  virtual ~IRoutePictures() = default;
  virtual QString FloorName(int floor) const = 0;
  // The floor's plan as IFloorPictures draws it (the fire room marked), the lines over it.
  virtual QImage FloorWithLines(int floor, const std::vector<TPlanPolyline>& lines) = 0;
};

class IChartPictures {
 public:
  virtual ~IChartPictures() = default;
  // The chart of one quantity: of the set (roomIdx, cpIdx), or, when allInOne, of every set
  // with in_report set.
  virtual QImage GenerateChartBitmap(int roomIdx, int cpIdx, TParameters parameter,
                                     const TEngineResult& result, bool allInOne) = 0;
};

// A report that cannot be written: what() is the sentence shown to the user.
class EReportError : public std::runtime_error {
 public:
  explicit EReportError(const QString& text) : std::runtime_error(text.toStdString()) {}
  QString message() const { return QString::fromUtf8(what()); }
};

}  // namespace qx
