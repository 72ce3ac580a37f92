/*
 * Builds the RTF text of room and opening sizes on one stream: a header, then per floor a title,
 * an optional plan picture, a room table and an opening table, then a closing paragraph and the
 * end mark. A table row takes two calls in fixed order, cell texts first and the row definition
 * second, and the definition's cell count must equal the number of \cell marks in the texts.
 */
#include "results/SizeTables.h"

#include "results/NumberText.h"
#include "results/RtfWriter.h"

namespace qx {

QString WriteRoomProemSizeRtf(const TSizeTables& tables, bool withPersonCountColumn) {
  RtfStream s;
  const QString f1 = QStringLiteral("f1");
  const auto P = [&](const QString& text, const char* alignment, const char* size) {
    WriteRtfParagraph(text, QString::fromLatin1(alignment), f1, QString::fromLatin1(size), s);
  };
  const auto C = [&](const QString& text, const char* alignment) {
    WriteRtfTableCells(text, QString::fromLatin1(alignment), f1, QStringLiteral("fs20"), s);
  };
  const auto T = [&](int cells, int border) {
    WriteRtfTableRow(cells, border, s, QStringLiteral("\\trqc"), 7000);
  };
  const auto F2 = [](double x) { return FormatRounded(x, 2); };
  // Must match the \cell marks of the header and room rows: name, area and height make 3, the
  // person column makes 4.
  const int c = withPersonCountColumn ? 4 : 3;

  WriteRtfHeader(s, QStringLiteral("1"));
  for (int f = 0; f < tables.FloorCount; ++f) {
    P(RtfEscape(tables.FloorName(f)) + "\\par", "keepn\\qc\\b", "fs24");
    if (tables.Floors) WritePngPicture(tables.Floors->FloorPicture(f, false), s);
    WriteRtfEmptyLines(2, s);

    QString header = QStringLiteral("Помещение №\\cell Площадь, м{\\super 2}.\\cell Высота, м \\cell");
    if (withPersonCountColumn) header += QStringLiteral(" Количество людей\\cell");
    C(header, "qc\\b");
    T(c, 30);
    for (const TSizeTables::Room& room : tables.Rooms) {
      if (!room.InFloor(f)) continue;
      QString row = RtfEscape(room.Name) + "\\cell " + F2(room.S) + "\\cell " + F2(room.Height) + "\\cell";
      if (withPersonCountColumn) row += QStringLiteral(" \\cell");
      C(row, "qc\\b0");
      T(c, 10);
    }

    WriteRtfEmptyLines(1, s);
    P(QStringLiteral("Размеры проемов:  \\par"), "qc\\b0", "fs24");
    C(QStringLiteral("Проем\\cell Ширина, м.\\cell Высота, м.\\cell"), "qc\\b");
    T(3, 30);
    for (const TSizeTables::Proem& proem : tables.Proems) {
      // RoomIdx must be a valid index in Rooms. ProemsUnder decides here, not InFloor, so an
      // opening can be listed under a floor whose room table leaves its room out.
      if (!tables.Rooms[std::size_t(proem.RoomIdx)].ProemsUnder(f)) continue;
      C(proem.Name + "\\cell " + F2(proem.Width) + "\\cell " + F2(proem.Height) + "\\cell", "qc\\b0");
      T(3, 10);
    }
    WriteRtfEmptyLines(1, s);
  }
  WriteRtfEmptyLines(1, s);
  P(QStringLiteral("\\{Var_RoomProemSizeRtf\\}\\par"), "qc\\b", "fs24");
  WriteRtfEnd(s);
  return s.Text();
}

}  // namespace qx
