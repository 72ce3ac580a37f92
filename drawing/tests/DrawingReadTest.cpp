// Reading drawings: units, what could not be read, refusals, the scale chosen, the picture and a
// PDF page at its drawing scale.

#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "drawing/DrawingImport.h"
#include "drawing/DxfStructure.h"
#include "drawing/tests/DxfText.h"
#include "plan/PlanData.h"

namespace qx {
namespace {

using test::TDxfText;

const QSize kCanvas(TPlanData::kScenWidth, TPlanData::kScenHeight);

TDrawingImport Import(const QString& path, const TDrawingImportOptions& options = {}) {
  return PrepareDrawingImport(TDrawingFile::Open(path), options, kCanvas);
}

TEST(DrawingScale, FinestScaleAtWhichTheDrawingFitsWithItsMargin) {
  struct Case {
    double width, height;  // m
    std::optional<double> scale;
  };
  // The canvas is 3500 x 2500 pixels; the margins and the far edge take 101 of them.
  const Case cases[] = {
      {8, 5, 0.01},    {33.99, 1, 0.01},       {34, 1, 0.02},    {1, 23.99, 0.01},
      {1, 24, 0.02},   {80, 50, 0.025},        {150, 100, 0.05}, {300, 200, 0.1},
      {600, 400, 0.2}, {680, 1, std::nullopt}, {0, 0, 0.01},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseDrawingScale(QSizeF(c.width, c.height), kCanvas), c.scale)
        << c.width << " x " << c.height;
}

TEST(DrawingRead, UnitsFromTheHeaderOrElseThePersonsChoice) {
  QTemporaryDir dir;
  struct Case {
    std::optional<int> insUnits;
    TDrawingUnit chosen;
    TDrawingUnit expected;
    bool fromFile;
  };
  const Case cases[] = {
      {4, TDrawingUnit::Metre, TDrawingUnit::Millimetre, true},
      {6, TDrawingUnit::Millimetre, TDrawingUnit::Metre, true},
      {5, TDrawingUnit::Millimetre, TDrawingUnit::Centimetre, true},
      {std::nullopt, TDrawingUnit::Centimetre, TDrawingUnit::Centimetre, false},
      {std::nullopt, TDrawingUnit::Millimetre, TDrawingUnit::Millimetre, false},
      {0, TDrawingUnit::Metre, TDrawingUnit::Metre, false},  // "unitless"
  };
  for (const Case& c : cases) {
    // 100 x 50 units: 0.1 m wide in millimetres, 1 m in centimetres, 100 m in metres.
    const QString path = TDxfText(c.insUnits).Rect("A", 0, 0, 100, 50).Save(dir, "units.dxf");
    TDrawingImportOptions options;
    options.Unit = c.chosen;
    const TDrawingImport import = Import(path, options);
    EXPECT_EQ(import.Unit, c.expected) << c.insUnits.value_or(-1);
    EXPECT_EQ(import.UnitFromFile, c.fromFile);
    EXPECT_DOUBLE_EQ(import.Placement.SizeMetres().width(), 100 * MetresPerUnit(c.expected));
  }
}

TEST(DrawingRead, LayersTextsBlocksAndArcsAreReadAndUnknownKindsNamed) {
  QTemporaryDir dir;
  const QString path = TDxfText(6)
                           .Block("DOOR", {{{0, 0}, {1, 0}}, {{0, 0}, {0, 1}}})
                           .Rect("Стены", 0, 0, 10, 6)
                           .Text("Надписи", {2, 3}, 0.5, QStringLiteral("Кухня"))
                           .Insert("Двери", "DOOR", {4, 0})
                           .Arc("Стены", {5, 3}, 1, 0, 90)
                           .Circle("Стены", {8, 3}, 0.5)
                           .Unknown("FOOBAR", "Мусор")
                           .Save(dir, "plan.dxf");
  const TDrawingFile file = TDrawingFile::Open(path);
  const TVectorDrawing& drawing = file.Vector();
  EXPECT_TRUE(drawing.Layers.contains(QStringLiteral("Стены")));
  EXPECT_TRUE(drawing.Layers.contains(QStringLiteral("Надписи")));
  ASSERT_EQ(drawing.Texts.size(), 1u);
  EXPECT_EQ(drawing.Texts[0].Text, QStringLiteral("Кухня"));
  EXPECT_DOUBLE_EQ(drawing.Texts[0].Height, 0.5);
  EXPECT_EQ(drawing.Texts[0].At, QPointF(2, 3));
  // The rectangle, the block's two lines, the arc and the circle.
  EXPECT_EQ(drawing.Paths.size(), 5u);
  ASSERT_EQ(drawing.Unread.size(), 1);
  EXPECT_TRUE(drawing.Unread[0].contains(QStringLiteral("FOOBAR"))) << drawing.Unread[0].toStdString();

  // Each drawn where its coordinates say: 1 m is 100 pixels at 0.01 m per pixel.
  const TDrawingImport import = PrepareDrawingImport(file, {}, kCanvas);
  EXPECT_DOUBLE_EQ(import.Placement.MetresPerPixel, 0.01);
  EXPECT_TRUE(import.Notes().contains(QStringLiteral("FOOBAR")));
  const auto dark = [&](QPointF drawingPoint) {
    const QPointF canvas = import.Placement.ToCanvas(drawingPoint);
    const QPoint p = canvas.toPoint() - import.Placement.Picture.topLeft();
    return qGray(import.Picture.pixel(p)) < 128;
  };
  EXPECT_TRUE(dark({5, 0}));     // the rectangle's lower side
  EXPECT_TRUE(dark({4, 0.5}));   // the block's upright line, inserted at (4, 0)
  EXPECT_TRUE(dark({5, 4}));     // the arc's end at 90°
  EXPECT_TRUE(dark({8.5, 3}));   // the circle
  EXPECT_FALSE(dark({7, 1.5}));  // nothing there
  // Only the layers chosen are drawn.
  TDrawingImportOptions walls;
  walls.Layers = QStringList{QStringLiteral("Двери")};
  const TDrawingImport doors = PrepareDrawingImport(file, walls, kCanvas);
  EXPECT_EQ(doors.Placement.SizeMetres(), QSizeF(1, 1));
}

TEST(DrawingRead, DamagedEmptyAndForeignFilesAreRefusedWithTheirReason) {
  QTemporaryDir dir;
  struct Case {
    const char* name;
    QByteArray bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"empty.dxf", "", "поврежден"},
      {"noise.dxf", QByteArray(4000, '\x07'), "поврежден"},
      {"cut.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nA\n10\nxx\n", "поврежден"},
      {"nothing.dxf", TDxfText(4).Bytes().replace("0\nEOF\n", "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n"),
       "нет ни линий"},
      {"header.dxf", TDxfText(4).Bytes(), "поврежден"},
      // The outside reader never returned on a NUL in a header value (found by fuzzing).
      {"nul.dxf",
       QByteArray("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC102)(\r\0p`\0\0INSUNITS\n 70\n4\n", 68),
       "не составляют пар"},
      {"code.dxf", "0\nSECTION\nx2\nENTITIES\n0\nENDSEC\n0\nEOF\n", "не составляют пар"},
      {"binary.dxf", QByteArray("AutoCAD Binary DXF\r\n\x1a\0\x01", 23), "двоичный DXF"},
      {"broken.pdf", "%PDF-1.4\nnot really\n", "PDF"},
      {"plan.txt", "some text", "не является чертежом"},
  };
  for (const Case& c : cases) {
    const QString path = TDxfText::SaveBytes(dir, QString::fromLatin1(c.name), c.bytes);
    try {
      TDrawingFile::Open(path);
      ADD_FAILURE() << c.name << " was read";
    } catch (const EDrawingError& e) {
      EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.reason)))
          << c.name << ": " << e.message().toStdString();
    }
  }
  EXPECT_THROW(TDrawingFile::Open(dir.filePath("missing.dxf")), EDrawingError);
  // A layer the drawing does not have, and a drawing larger than the plan at its coarsest scale.
  const QString path = TDxfText(6).Rect("A", 0, 0, 700, 10).Save(dir, "large.dxf");
  TDrawingImportOptions other;
  other.Layers = QStringList{QStringLiteral("B")};
  EXPECT_THROW(Import(path, other), EDrawingError);
  EXPECT_THROW(Import(path), EDrawingError);
}

TEST(DrawingRead, OnlyPairsOfGroupCodesAndValuesGoToTheReader) {
  const struct {
    QByteArray bytes;
    bool wellFormed;
  } cases[] = {
      {"0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n", true},
      {"  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nEOF\r\n", true},
      {"0\nSECTION\n-3\nx\n0\nEOF\n\n", true},  // a negative code, a blank line at the end
      {"999\n\n0\nEOF", true},                  // an empty value, no line end at the end
      {"0\nSECTION\n2.5\nENTITIES\n", false},
      {"0\nSECTION\n\nENTITIES\n", false},
      {QByteArray("0\nSEC\0TION\n", 12), false},
      {"1234567\nx\n", false},
      {"0\nSECTION\n0\nEOF\r", false},  // a carriage return as the last byte
      {"0\nEOF\n\r", false},
      {"0\nEOF\r\n\x1a", true},  // the end-of-file mark of DOS programs
      {"0\nEOF\r\x1a", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsWellFormedDxfText(c.bytes), c.wellFormed) << c.bytes.toStdString();
}

// An A4 page in landscape with an upright line 100 points from its left edge.
QString WritePdf(const QTemporaryDir& dir) {
  const QString path = dir.filePath("plan.pdf");
  QPdfWriter writer(path);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
  writer.setResolution(72);
  QPainter painter(&writer);
  painter.setPen(QPen(Qt::black, 2));
  painter.drawLine(QPointF(100, 100), QPointF(100, 500));
  painter.end();
  return path;
}

TEST(DrawingRead, PdfPageAtItsDrawingScale) {
  QTemporaryDir dir;
  const TDrawingFile file = TDrawingFile::Open(WritePdf(dir));
  ASSERT_TRUE(file.IsPdf());
  EXPECT_EQ(file.PageCount(), 1);
  struct Case {
    int denominator;
    double scale;
  };
  // A4 is 297 x 210 mm: 29.7 x 21 m at 1:100, 59.4 x 42 m at 1:200.
  for (const Case c : {Case{100, 0.01}, Case{200, 0.02}, Case{50, 0.01}}) {
    TDrawingImportOptions options;
    options.ScaleDenominator = c.denominator;
    const TDrawingImport import = PrepareDrawingImport(file, options, kCanvas);
    EXPECT_DOUBLE_EQ(import.Placement.MetresPerPixel, c.scale) << c.denominator;
    // The page is 842 x 595 points, A4 to the nearest point.
    EXPECT_NEAR(import.Placement.SizeMetres().width(), 842 / 72.0 * 0.0254 * c.denominator, 1e-9);
    EXPECT_NEAR(import.Placement.SizeMetres().height(), 595 / 72.0 * 0.0254 * c.denominator, 1e-9);
    // The line 100 points (35.28 mm on paper) from the page's edge.
    const int x = kDrawingMargin + int(std::lround(0.03528 * c.denominator / c.scale));
    const int y = import.Picture.height() / 2;
    int darkest = 255;
    for (int dx = -3; dx <= 3; ++dx) darkest = std::min(darkest, qGray(import.Picture.pixel(x + dx, y)));
    EXPECT_LT(darkest, 128) << c.denominator;
    EXPECT_EQ(qGray(import.Picture.pixel(x + 40, y)), 255);
  }
  TDrawingImportOptions noScale;
  EXPECT_THROW(PrepareDrawingImport(file, noScale, kCanvas), EDrawingError);
  TDrawingImportOptions page2;
  page2.ScaleDenominator = 100;
  page2.Page = 2;
  EXPECT_THROW(PrepareDrawingImport(file, page2, kCanvas), EDrawingError);
  EXPECT_EQ(ParseDrawingScale(QStringLiteral("1:100")), 100);
  EXPECT_EQ(ParseDrawingScale(QStringLiteral(" 1 : 250 ")), 250);
  EXPECT_EQ(ParseDrawingScale(QStringLiteral("100")), 100);
  EXPECT_EQ(ParseDrawingScale(QStringLiteral("1:0")), std::nullopt);
  EXPECT_EQ(ParseDrawingScale(QStringLiteral("2:100")), std::nullopt);
}

}  // namespace
}  // namespace qx
