/*
 * Writes the table of blocking times and the chart sections. The charts take two passes: the first
 * turns headings, blank lines and pictures into a flat list of pieces, the second walks that list,
 * draws each picture and hands everything to a picture queue. The list makes the number of
 * pictures known before the first one is drawn, which the progress needs. Drawing stays on the
 * calling thread while the encoding runs beside it.
 */
#include "results/ReportSections.h"

#include <vector>

#include "engine/EngineResult.h"
#include "engine/RoomDataList.h"
#include "results/NumberText.h"
#include "results/PictureQueue.h"
#include "results/RtfWriter.h"

namespace qx {

namespace {

const QString kF1 = QStringLiteral("f1");

void paragraph(RtfStream& stream, const QString& text, const QString& alignment, const QString& size) {
  WriteRtfParagraph(text, alignment, kF1, size, stream);
}

// Makes ten cells, the first without its \cell mark because the rest begins with one;
// WriteResultTable gives the same 10 to its rows. The gas columns run CO2, CO, HCl.
QString resultHeader(bool includeCalcPoints, TTbUnits units) {
  QString first = QStringLiteral("Помещение № / Высота раб. зоны");
  if (includeCalcPoints) first = QStringLiteral("Расч. точка № / ") + first;
  if (units == tbuMinutes)
    return first +
           QStringLiteral(
               "\\cell Время блоки- рования, мин.\\cell Необхо- димое время, мин.\\cell По темпе- ратуре, "
               "мин.\\cell По потере види- мости, мин.\\cell По недостатку кислорода, мин.\\cell") +
           QStringLiteral(
               "По содержанию углекислого газа, мин.\\cell По содержанию угарного газа, мин.\\cell По "
               "содержанию хлоро- водорода, мин.\\cell По тепло- вому потоку, мин.\\cell");
  return first +
         QStringLiteral(
             "\\cell Время блоки- рования, c.\\cell Необхо- димое время, c.\\cell По темпе- ратуре, "
             "c.\\cell По потере види- мости, c.\\cell По недостатку кислорода, c.\\cell") +
         QStringLiteral(
             "По содержанию углекислого газа, c.\\cell По содержанию угарного газа, c.\\cell По "
             "содержанию хлоро- водорода, c.\\cell По тепло- вому потоку, c.\\cell");
}

// One piece of a chart section: RTF text, or the picture of a quantity of a set.
struct TChartPiece {
  QByteArray text;
  // Picks between the two kinds: text is used when false, the three fields below when true.
  bool picture = false;
  int room = 0, cp = 0;
  TParameters parameter = prFp;
};

class TChartPlan {
 public:
  std::vector<TChartPiece> pieces;
  int pictures = 0;

  void Paragraph(const QString& text, const QString& alignment, const QString& size) {
    // Rendered into a throwaway stream, so that the text can be kept as bytes and written later in
    // its turn.
    RtfStream scratch;
    paragraph(scratch, text, alignment, size);
    pieces.push_back({scratch.Bytes()});
  }
  void EmptyLines(int count) {
    RtfStream scratch;
    WriteRtfEmptyLines(count, scratch);
    pieces.push_back({scratch.Bytes()});
  }
  void Picture(int r, int k, TParameters p) {
    pieces.push_back({{}, true, r, k, p});
    ++pictures;
  }
};

void planSetPictures(TChartPlan& plan, const TEngineResult& zm, int r, int k, bool allInOne, bool avg) {
  // Null for the combined charts, which belong to no single set; any use of data has to be behind
  // a test for that.
  const TRoomData* data = allInOne ? nullptr : &zm.Room[std::size_t(r)]->GetItem(k);
  if (data) {
    const QString kind = k == 0 ? QStringLiteral("Для помещения") : QStringLiteral("Для расчетной точки");
    plan.Paragraph(kind + " \"" + RtfEscape(data->FullName()) + "\": \\par", QStringLiteral("ql\\b"),
                   QStringLiteral("fs24"));
  }
  if (avg) {
    for (TParameters p : {prRo2, prT2, prYk}) plan.Picture(r, k, p);
    // allInOne is tested first because data is null then. A single set gets this fourth chart only
    // with a Gd above zero.
    if (allInOne || data->Gd > 0) plan.Picture(r, k, prGd);
    return;
  }
  for (TParameters p : {prOFP_T, prOFP_L, prOFP_RoO2, prOFP_Roi1, prOFP_Roi2, prOFP_Roi3})
    plan.Picture(r, k, p);
  // Planned for sets of the fire room and for the combined charts: two rooms with one set each,
  // one of them on fire, give 6 + 7 = 13 pictures.
  if (allInOne || r == zm.ochag_room) {
    plan.EmptyLines(1);
    plan.Picture(r, k, prOFP_q);
  }
  plan.EmptyLines(1);
}

void planPictures(TChartPlan& plan, const TEngineResult& zm, bool allInOne, bool avg) {
  // One call covers everything here: 0, 0 only fills the indexes, as a combined chart takes in
  // every set in the report.
  if (allInOne) {
    planSetPictures(plan, zm, 0, 0, true, avg);
    return;
  }
  for (int r = 0; r < zm.RoomCount(); ++r)
    for (int k = 0; k < zm.Room[std::size_t(r)]->DataListCount(); ++k)
      if (zm.Room[std::size_t(r)]->GetItem(k).in_report) planSetPictures(plan, zm, r, k, false, avg);
}

}  // namespace

void WriteResultTable(const TEngineResult& result, RtfStream& stream, bool includeRooms,
                      bool includeCalcPoints, TTbUnits tbUnits) {
  paragraph(stream, QStringLiteral("Таблица результатов \\par"), QStringLiteral("qc\\b"),
            QStringLiteral("fs28"));
  WriteRtfEmptyLines(1, stream);
  WriteRtfTableCells(resultHeader(includeCalcPoints, tbUnits), QStringLiteral("ql\\b"), kF1,
                     QStringLiteral("fs20"), stream);
  WriteRtfTableRow(10, 30, stream, QString(), 10000);

  // Rows come in room order, each room followed by its own points; only a table of points alone is
  // sorted by name.
  TRoomDataList listed;
  for (const auto& room : result.Room)
    for (const auto& data : room->DataList())
      if (data->in_report && (data->IsCalcPoint ? includeCalcPoints : includeRooms))
        listed.push_back(data.get());
  if (includeCalcPoints && !includeRooms) listed.SortByCalcPointName();

  // The times come in seconds; 100 s is printed as 1.6667 in minutes.
  const auto v = [tbUnits](double x) { return FormatRounded(tbUnits == tbuMinutes ? x / 60 : x, 4); };
  for (const TRoomData* d : listed) {
    QString row = RtfEscape(d->FullName());
    if (d->IsOchag) row += QStringLiteral(" (очаг)");
    // Index 1 comes before 0 to match the header, which has CO2 before CO.
    row += "\\cell {\\b " + v(d->GetMinOFP_T()) + "} \\cell " + v(d->GetMinOFP_T_Need()) + "\\cell " +
           v(d->t_OFP_T) + "\\cell " + v(d->t_OFP_L) + "\\cell " + v(d->t_OFP_RoO2) + "\\cell " +
           v(d->t_OFP_Roi[1]) + "\\cell " + v(d->t_OFP_Roi[0]) + "\\cell " + v(d->t_OFP_Roi[2]) + "\\cell " +
           v(d->t_OFP_q) + "\\cell";
    WriteRtfTableCells(row, QStringLiteral("ql\\b0"), kF1, QStringLiteral("fs20"), stream);
    WriteRtfTableRow(10, 10, stream, QString(), 10000);
  }
  WriteRtfEmptyLines(2, stream);
}

void WriteChartSections(bool showCharts, bool showAvgCharts, bool allInOne, RtfStream& stream,
                        const TEngineResult& result, bool includeRooms, IChartPictures& charts,
                        TReportProgressCount* progress) {
  if (!showCharts) return;
  // Planned first, so that the progress knows how many pictures there are to draw.
  TChartPlan plan;
  const QString forPoints = allInOne && !includeRooms ? QStringLiteral("для расчетных точек ") : QString();
  // Combined charts get a section of their own with a page 16840 wide and 11901 high; the piece
  // after the last chart swaps the two numbers for what follows.
  if (allInOne) plan.pieces.push_back({"{\\sect } \\sectd \\lndscpsxn\\pgwsxn16840\\pghsxn11901 "});
  if (showAvgCharts) {
    plan.Paragraph("Графики среднеобъемных значений " + forPoints + "\\par", QStringLiteral("qc\\b"),
                   QStringLiteral("fs28"));
    planPictures(plan, result, allInOne, true);
    plan.EmptyLines(2);
  }
  plan.Paragraph("Графики развития ОФП " + forPoints + "\\par", QStringLiteral("qc\\b"),
                 QStringLiteral("fs28"));
  planPictures(plan, result, allInOne, false);
  plan.EmptyLines(1);
  if (allInOne) plan.pieces.push_back({"{\\sect } \\sectd \\lndscpsxn\\pgwsxn11901\\pghsxn16840 "});

  if (progress) progress->AddToDo(plan.pictures);
  // Charts are drawn here, on the thread of the chart; the queue encodes them meanwhile.
  TPictureQueue queue(stream, 91);
  for (const TChartPiece& piece : plan.pieces) {
    if (!piece.picture) {
      queue.Text(piece.text);
      continue;
    }
    queue.Picture(charts.GenerateChartBitmap(piece.room, piece.cp, piece.parameter, result, allInOne));
    // Counts the picture as drawn, though it may still be encoding. When this throws, the queue's
    // destructor waits for the running encodings and writes nothing more.
    if (progress) progress->PictureDone();
  }
  // Pieces still held by the queue reach the stream only through this call.
  queue.Finish();
}

}  // namespace qx
