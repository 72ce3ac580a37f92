#pragma once

#include <QByteArray>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "drawing/DrawingUnits.h"

namespace qx {

// Why a drawing cannot be imported, as a sentence for the user; the project stays as it was.
class EDrawingError : public std::runtime_error {
 public:
  explicit EDrawingError(const QString& message) : std::runtime_error(message.toStdString()) {}
  QString message() const { return QString::fromUtf8(what()); }
};

// One line of a drawing, in the drawing's units (y upwards): lines, polyline, arcs and circles
// (as short segments), block insertions (their parts). Closed when it returns to its start.
struct TDrawingPath {
  int Layer = 0;  // index into TVectorDrawing::Layers
  std::vector<QPointF> Points;
  bool Closed() const { return Points.size() > 2 && Points.front() == Points.back(); }
};

// A text of the drawing: where it stands and its height, drawing units.
struct TDrawingText {
  int Layer = 0;
  QPointF At;
  double Height = 0;  // 0 when the drawing gives none
  QString Text;
};

// A DXF or DWG drawing as the import needs it.
struct TVectorDrawing {
  QStringList Layers;  // in the order they first appear
  std::vector<TDrawingPath> Paths;
  std::vector<TDrawingText> Texts;
  std::optional<TDrawingUnit> HeaderUnit;  // what the file states, if anything
  // What could not be read, one line a kind ("entity SOLID3D", "layer X: 3 objects without
  // geometry"); the rest is read all the same.
  QStringList Unread;

  // The extent of the paths and texts of the given layers (all when empty); nothing when they
  // hold nothing.
  std::optional<QRectF> Extent(const std::vector<bool>& layers = {}) const;
};

// Called every so many objects with the number read; false stops the reading.
using TReadProgress = std::function<bool(qint64 objectsRead)>;

// Reads a DXF (or, where OGR's reader supports it, DWG) file's bytes through GDAL/OGR;
// `fileName` gives the kind by its extension and names the file in messages. Throws
// EDrawingError for a damaged or unsupported file, or when the reading was stopped.
TVectorDrawing ReadVectorDrawing(const QByteArray& bytes, const QString& fileName,
                                 const TReadProgress& progress = {});

}  // namespace qx
