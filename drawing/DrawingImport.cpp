#include "drawing/DrawingImport.h"

#include <QFileInfo>
#include <QPainter>
#include <QPdfDocument>
#include <QRegularExpression>
#include <cmath>

#include "common/RegularFile.h"
#include "drawing/DrawingPicture.h"
#include "drawing/RoomsFromLayer.h"
#include "plan/PlanDrawing.h"

namespace qx {

namespace {

constexpr double kMetresPerPoint = 0.0254 / 72;
// The scale segment: ten metres, a whole number of pixels at every scale of kDrawingScales.
constexpr double kScaleSegmentMetres = 10;

QString NamedFile(const QString& fileName) { return QFileInfo(fileName).fileName(); }

int LayerIndex(const TVectorDrawing& drawing, const QString& name) {
  const int index = int(drawing.Layers.indexOf(name));
  if (index < 0) throw EDrawingError(QStringLiteral("В чертеже нет слоя \"%1\".").arg(name));
  return index;
}

}  // namespace

std::optional<int> ParseDrawingScale(const QString& text) {
  static const QRegularExpression kScale(QStringLiteral("^\\s*(?:1\\s*:\\s*)?(\\d{1,7})\\s*$"));
  const QRegularExpressionMatch match = kScale.match(text);
  if (!match.hasMatch()) return std::nullopt;
  const int denominator = match.captured(1).toInt();
  if (denominator < 1) return std::nullopt;
  return denominator;
}

TDrawingFile::TDrawingFile(TDrawingFile&&) noexcept = default;
TDrawingFile& TDrawingFile::operator=(TDrawingFile&&) noexcept = default;
TDrawingFile::~TDrawingFile() = default;

TDrawingFile TDrawingFile::Open(const QString& fileName, const TReadProgress& progress) {
  TDrawingFile file;
  file.FFileName = fileName;
  if (QFileInfo(fileName).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0) {
    const TFileReadResult read = ReadRegularFile(fileName, file_limits::kDrawing);
    if (!read) throw EDrawingError(read.error);
    file.FVector = ReadVectorDrawing(read.bytes, fileName, progress);
    return file;
  }
  if (const QString problem = RegularFileProblem(fileName, file_limits::kDrawing); !problem.isEmpty())
    throw EDrawingError(problem);
  // Loaded from the file itself (checked as ReadRegularFile checks it): Qt PDF reads a file at
  // once, while loading from memory goes through its reader of streams, which does not free
  // all it takes.
  file.FPdf = std::make_unique<QPdfDocument>();
  file.FPdf->load(fileName);
  if (file.FPdf->status() != QPdfDocument::Status::Ready || file.FPdf->pageCount() < 1)
    throw EDrawingError(
        QStringLiteral("Файл \"%1\" поврежден или не является документом PDF.").arg(NamedFile(fileName)));
  return file;
}

int TDrawingFile::PageCount() const { return FPdf ? FPdf->pageCount() : 0; }

QSizeF TDrawingFile::PageSizePoints(int page) const {
  return FPdf ? FPdf->pagePointSize(page - 1) : QSizeF();
}

QImage TDrawingFile::RenderPage(int page, QSize size) const {
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(Qt::white);
  if (!FPdf) return picture;
  const QImage page_ = FPdf->render(page - 1, size);
  QPainter painter(&picture);
  painter.drawImage(0, 0, page_);
  return picture;
}

QString TDrawingImport::Notes() const {
  QStringList lines;
  if (!Unread.isEmpty()) lines << QStringLiteral("Не прочитаны: ") + Unread.join(QStringLiteral("; ")) + '.';
  if (NotClosed > 0) lines << QStringLiteral("Незамкнутых полилиний пропущено: %1.").arg(NotClosed);
  if (TooSmall > 0) lines << QStringLiteral("Слишком малых контуров пропущено: %1.").arg(TooSmall);
  return lines.join(QStringLiteral("\r\n"));
}

namespace {

// The picture of a PDF page at the drawing scale the person typed.
TDrawingImport PreparePdf(const TDrawingFile& file, const TDrawingImportOptions& options, QSize canvas) {
  if (!options.RoomsLayer.isEmpty())
    throw EDrawingError(QStringLiteral("Помещения из слоя берутся только из чертежей DXF и DWG."));
  if (!options.ScaleDenominator)
    throw EDrawingError(QStringLiteral("Для чертежа PDF нужен его масштаб, например 1:100."));
  if (options.Page < 1 || options.Page > file.PageCount())
    throw EDrawingError(QStringLiteral("В документе \"%1\" нет страницы %2 (страниц: %3).")
                            .arg(NamedFile(file.FileName()))
                            .arg(options.Page)
                            .arg(file.PageCount()));
  const QSizeF points = file.PageSizePoints(options.Page);
  const double metresPerPoint = kMetresPerPoint * *options.ScaleDenominator;
  const std::optional<TDrawingPlacement> placement =
      PlaceDrawing(QRectF(QPointF(0, 0), points), metresPerPoint, canvas);
  if (!placement)
    throw EDrawingError(QStringLiteral("Страница %1 в масштабе 1:%2 больше плана.")
                            .arg(options.Page)
                            .arg(*options.ScaleDenominator));
  TDrawingImport import;
  import.Placement = *placement;
  import.Unit = TDrawingUnit::Metre;
  QImage picture(placement->Picture.size(), QImage::Format_RGB32);
  picture.fill(Qt::white);
  const QSizeF pagePixels = points * (metresPerPoint / placement->MetresPerPixel);
  const QSize size(int(std::lround(pagePixels.width())), int(std::lround(pagePixels.height())));
  QPainter painter(&picture);
  painter.drawImage(kDrawingMargin, kDrawingMargin, file.RenderPage(options.Page, size));
  painter.end();
  import.Picture = picture;
  return import;
}

TDrawingImport PrepareVector(const TDrawingFile& file, const TDrawingImportOptions& options, QSize canvas) {
  const TVectorDrawing& drawing = file.Vector();
  std::vector<bool> layers;
  if (!options.Layers.isEmpty()) {
    layers.assign(std::size_t(drawing.Layers.size()), false);
    for (const QString& name : options.Layers) layers[std::size_t(LayerIndex(drawing, name))] = true;
  }
  const int roomsLayer = options.RoomsLayer.isEmpty() ? -1 : LayerIndex(drawing, options.RoomsLayer);
  const int textLayer = options.TextLayer.isEmpty() ? roomsLayer : LayerIndex(drawing, options.TextLayer);
  TDrawingImport import;
  import.UnitFromFile = drawing.HeaderUnit.has_value();
  import.Unit = drawing.HeaderUnit.value_or(options.Unit);
  import.Unread = drawing.Unread;
  const std::optional<QRectF> extent = drawing.Extent(layers);
  if (!extent)
    throw EDrawingError(
        QStringLiteral("В выбранных слоях чертежа \"%1\" ничего нет.").arg(NamedFile(file.FileName())));
  const std::optional<TDrawingPlacement> placement =
      PlaceDrawing(*extent, MetresPerUnit(import.Unit), canvas);
  if (!placement) {
    const QSizeF metres = extent->size() * MetresPerUnit(import.Unit);
    throw EDrawingError(QStringLiteral("Чертеж размером %1 × %2 м больше плана даже в масштабе %3 м/пикс.")
                            .arg(metres.width(), 0, 'f', 1)
                            .arg(metres.height(), 0, 'f', 1)
                            .arg(kDrawingScales.back()));
  }
  import.Placement = *placement;
  import.Picture = DrawVectorDrawing(drawing, layers, *placement);
  if (roomsLayer >= 0) {
    TRoomsFromLayer rooms =
        RoomsFromLayer(drawing, roomsLayer, textLayer, *placement, TPlanDrawing::kMinObjectSquare);
    import.Floor.Rooms = std::move(rooms.Rooms);
    import.NotClosed = rooms.NotClosed;
    import.TooSmall = rooms.TooSmall;
  }
  return import;
}

}  // namespace

TDrawingImport PrepareDrawingImport(const TDrawingFile& file, const TDrawingImportOptions& options,
                                    QSize canvas) {
  TDrawingImport import =
      file.IsPdf() ? PreparePdf(file, options, canvas) : PrepareVector(file, options, canvas);
  const TDrawingPlacement& placement = import.Placement;
  TFloorDrawing& floor = import.Floor;
  floor.PictureBytes = PngBytes(import.Picture);
  floor.PictureFileName = QFileInfo(file.FileName()).completeBaseName() + QStringLiteral(".png");
  const QRect& picture = placement.Picture;
  floor.Location = {float(picture.left()), float(picture.top()), float(picture.left() + picture.width()),
                    float(picture.top() + picture.height())};
  floor.ScaleStart = picture.topLeft() + QPoint(kDrawingMargin, kDrawingMargin / 2);
  floor.ScaleEnd =
      floor.ScaleStart + QPoint(int(std::lround(kScaleSegmentMetres / placement.MetresPerPixel)), 0);
  floor.ScaleLength = kScaleSegmentMetres;
  return import;
}

}  // namespace qx
