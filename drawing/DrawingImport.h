#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "drawing/DrawingPlacement.h"
#include "drawing/DrawingUnits.h"
#include "drawing/VectorDrawing.h"
#include "plan/FloorDrawing.h"

class QPdfDocument;

namespace qx {

// What the person chose for an import.
struct TDrawingImportOptions {
  TDrawingUnit Unit = TDrawingUnit::Millimetre;  // for a drawing that states no unit
  QStringList Layers;                            // the layers drawn; empty: every layer
  int Page = 1;                                  // of a PDF, from 1
  std::optional<int> ScaleDenominator;           // of a PDF: 100 for "1:100"
  QString RoomsLayer;                            // empty: no rooms
  QString TextLayer;                             // names the rooms; empty: the rooms layer
};

// "1:100" or "100" as 100; nothing for another text or a denominator below 1.
std::optional<int> ParseDrawingScale(const QString& text);

// A drawing file opened for an import: a DXF or DWG drawing, or a PDF document.
class TDrawingFile {
 public:
  // Reads the file (common/RegularFile.h) and opens it by its extension; throws EDrawingError
  // for a file that cannot be read, is damaged, empty or of another kind.
  static TDrawingFile Open(const QString& fileName, const TReadProgress& progress = {});
  TDrawingFile(TDrawingFile&&) noexcept;
  TDrawingFile& operator=(TDrawingFile&&) noexcept;
  ~TDrawingFile();

  const QString& FileName() const { return FFileName; }
  bool IsPdf() const { return FPdf != nullptr; }
  // The drawing of a DXF or DWG file; empty for a PDF.
  const TVectorDrawing& Vector() const { return FVector; }
  int PageCount() const;
  // A PDF page's size in points (1/72 inch); page from 1.
  QSizeF PageSizePoints(int page) const;
  // The page drawn at `size` pixels on white.
  QImage RenderPage(int page, QSize size) const;

 private:
  TDrawingFile() = default;
  QString FFileName;
  TVectorDrawing FVector;
  std::unique_ptr<QPdfDocument> FPdf;
};

// A drawing made ready for a floor, and what the person is told about it.
struct TDrawingImport {
  TFloorDrawing Floor;
  QImage Picture;  // what Floor.PictureBytes hold
  TDrawingPlacement Placement;
  TDrawingUnit Unit = TDrawingUnit::Millimetre;
  bool UnitFromFile = false;
  int NotClosed = 0;  // polylines of the rooms layer skipped
  int TooSmall = 0;
  QStringList Unread;

  // What the person is told after an import: what could not be read, the polylines skipped;
  // empty when there is nothing to tell.
  QString Notes() const;
};

// Draws the chosen layers (or the PDF page) into a picture that fits `canvas` at the finest of
// kDrawingScales, with its scale segment, and, with a rooms layer, the rooms of that layer
// (a room's least area is that of a drawn room). Throws EDrawingError for an unknown layer, a page that
// is not there, a PDF without its scale, a drawing with nothing to draw or one too large for
// the plan.
TDrawingImport PrepareDrawingImport(const TDrawingFile& file, const TDrawingImportOptions& options,
                                    QSize canvas);

}  // namespace qx
