/*
 * Builds a DXF in memory by appending code and value lines to one byte string, then writes it to a
 * file for the reader to open. The constructor writes a complete header; blocks and then entities
 * follow, each call returning the object so that calls chain. Sections are opened on first use,
 * and Bytes adds the closing lines to a copy, so a drawing can be extended and saved again.
 */
#pragma once

// Drawings written by the tests themselves: a DXF as the text of its group codes and values,
// saved to a temporary folder.

#include <QByteArray>
#include <QFile>
#include <QPointF>
#include <QString>
#include <QTemporaryDir>
#include <optional>
#include <vector>

namespace qx::test {

class TDxfText {
 public:
  // $INSUNITS: 4 mm, 5 cm, 6 m; none when not given. Texts are UTF-8 (AutoCAD 2007 on).
  explicit TDxfText(std::optional<int> insUnits = std::nullopt) {
    Section("HEADER");
    Pair(9, "$ACADVER");
    Pair(1, "AC1021");
    if (insUnits) {
      Pair(9, "$INSUNITS");
      Pair(70, QByteArray::number(*insUnits));
    }
    Pair(0, "ENDSEC");
  }

  // A block of lines for INSERT, given before the first entity.
  TDxfText& Block(const QString& name, const std::vector<std::pair<QPointF, QPointF>>& lines) {
    // All blocks share one section, which stays open until the first entity or Bytes ends it.
    if (!FInBlocks) Section("BLOCKS");
    FInBlocks = true;
    Pair(0, "BLOCK");
    Pair(8, "0");
    Pair(2, name.toUtf8());
    Pair(70, "0");
    // With the base point at zero, INSERT shifts the lines by its own point: (0, 0)-(0, 1)
    // inserted at (4, 0) runs to (4, 1).
    Point(10, {0, 0});
    for (const auto& [a, b] : lines) {
      Pair(0, "LINE");
      Pair(8, "0");
      Point(10, a);
      Point(11, b);
    }
    Pair(0, "ENDBLK");
    return *this;
  }

  TDxfText& Polyline(const QString& layer, const std::vector<QPointF>& points, bool closed = true) {
    Entity("LWPOLYLINE", layer);
    Pair(90, QByteArray::number(qsizetype(points.size())));
    Pair(70, closed ? "1" : "0");
    for (const QPointF& p : points) Point(10, p);
    return *this;
  }
  // Corners run counter-clockwise from the bottom left, so points 1 and 2 are the right side;
  // tests compare shared walls by these indexes.
  TDxfText& Rect(const QString& layer, double left, double bottom, double right, double top) {
    return Polyline(layer, {{left, bottom}, {right, bottom}, {right, top}, {left, top}});
  }
  TDxfText& Line(const QString& layer, QPointF a, QPointF b) {
    Entity("LINE", layer);
    Point(10, a);
    Point(11, b);
    return *this;
  }
  TDxfText& Circle(const QString& layer, QPointF centre, double radius) {
    Entity("CIRCLE", layer);
    Point(10, centre);
    Pair(40, QByteArray::number(radius));
    return *this;
  }
  TDxfText& Arc(const QString& layer, QPointF centre, double radius, double from, double to) {
    Entity("ARC", layer);
    Point(10, centre);
    Pair(40, QByteArray::number(radius));
    // Angles are in degrees, counter-clockwise from the x axis: 90 ends straight above the centre.
    Pair(50, QByteArray::number(from));
    Pair(51, QByteArray::number(to));
    return *this;
  }
  TDxfText& Text(const QString& layer, QPointF at, double height, const QString& text) {
    Entity("TEXT", layer);
    Point(10, at);
    Pair(40, QByteArray::number(height));
    Pair(1, text.toUtf8());
    return *this;
  }
  TDxfText& Insert(const QString& layer, const QString& block, QPointF at) {
    Entity("INSERT", layer);
    Pair(2, block.toUtf8());
    Point(10, at);
    return *this;
  }
  // An entity no reader knows.
  TDxfText& Unknown(const QByteArray& kind, const QString& layer) {
    Entity(kind, layer);
    return *this;
  }

  QByteArray Bytes() const {
    // The open section, blocks or entities, ends before the file does.
    return FText + (FInBlocks || FInEntities ? "0\nENDSEC\n" : "") + "0\nEOF\n";
  }

  QString Save(const QTemporaryDir& dir, const QString& name) const { return SaveBytes(dir, name, Bytes()); }

  // Returns an empty path when the file cannot be opened. The file is closed on return, so the
  // caller can read it at once.
  static QString SaveBytes(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(bytes);
    return path;
  }

 private:
  void Pair(int code, const QByteArray& value) { FText += QByteArray::number(code) + '\n' + value + '\n'; }
  // The code for y is that of x plus 10 (10 and 20, 11 and 21). 17 digits bring a double back
  // exactly.
  void Point(int code, QPointF p) {
    Pair(code, QByteArray::number(p.x(), 'g', 17));
    Pair(code + 10, QByteArray::number(p.y(), 'g', 17));
  }
  void Section(const QByteArray& name) {
    Pair(0, "SECTION");
    Pair(2, name);
  }
  void Entity(const QByteArray& kind, const QString& layer) {
    if (!FInEntities) {
      // Sections cannot nest, so BLOCKS ends here. FInBlocks stays true, and Bytes still adds just
      // one ENDSEC.
      if (FInBlocks) Pair(0, "ENDSEC");
      Section("ENTITIES");
      FInEntities = true;
    }
    Pair(0, kind);
    Pair(8, layer.toUtf8());
  }

  QByteArray FText;
  bool FInBlocks = false;
  bool FInEntities = false;
};

}  // namespace qx::test
