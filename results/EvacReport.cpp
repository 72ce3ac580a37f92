// The evacuation section of the RTF report: the model's routes and times of the plan's people,
// checked against the report's run.
#include "results/EvacReport.h"

#include <algorithm>
#include <set>

#include "engine/EngineResult.h"
#include "evac/EvacPreparation.h"
#include "evac/EvacRoutePath.h"
#include "evac/EvacTable.h"
#include "plan/GraphicQX.h"
#include "plan/GraphicRoom.h"
#include "results/NumberText.h"
#include "results/RtfWriter.h"

namespace qx {

namespace {

const QString kF1 = QStringLiteral("f1");

// The text goes in as RTF, not as plain text: callers add their own \par and must escape names and
// messages themselves.
void paragraph(RtfStream& s, const QString& text, const char* alignment, const char* size) {
  WriteRtfParagraph(text, QString::fromLatin1(alignment), kF1, QString::fromLatin1(size), s);
}

// Column widths, twips, of the tables 10000 twips wide: the parameters, the rooms, the segments.
const std::vector<int> kParameterColumns = {7000, 3000};
// The widths add up to 10000, so widening one column means narrowing another.
const std::vector<int> kRoomColumns = {2000, 900, 900, 1100, 1300, 1200, 2600};
// Eleven widths in the order of the header cells in writeSegmentTable; a new column needs a width
// here, a header cell and a value in each row.
const std::vector<int> kSegmentColumns = {500, 1500, 2100, 650, 650, 650, 900, 850, 850, 600, 750};

// One table row of plain texts (escaped here), in the report's table style.
void row(RtfStream& s, const QStringList& cells, const std::vector<int>& columns, bool header) {
  // Each cell is closed by its own \cell mark, so the number of cells must equal the number of
  // widths in columns.
  QString text;
  for (const QString& cell : cells) text += RtfEscape(cell) + "\\cell ";
  WriteRtfTableCells(text, header ? QStringLiteral("qc\\b") : QStringLiteral("ql\\b0"), kF1,
                     QStringLiteral("fs20"), s);
  WriteRtfTableRow(columns, header ? 30 : 10, s);
}

// Trailing zeros are dropped after rounding, so 1.50 is printed as 1.5 and 2.00 as 2.
QString number(double value) { return FormatRounded(value, 2); }
// A dash stands for a value that was not determined, which keeps it distinct from a real 0.
QString optionalNumber(const std::optional<double>& value, int decimals) {
  return value ? FormatRounded(*value, decimals) : QStringLiteral("-");
}

// Parameters are printed with FormatGeneral rather than rounded to two decimals, so the report
// shows the values the calculation used.
void writeParameters(RtfStream& s, const TEvacParams& p) {
  row(s, {QStringLiteral("Параметр"), QStringLiteral("Значение")}, kParameterColumns, true);
  row(s, {QStringLiteral("f - Площадь горизонтальной проекции человека, м²"), FormatGeneral(p.PersonArea)},
      kParameterColumns, false);
  row(s, {QStringLiteral("t_нэ - Время начала эвакуации, с"), FormatGeneral(p.StartDelay)}, kParameterColumns,
      false);
  row(s, {QStringLiteral("k - Доля времени блокирования"), FormatGeneral(p.BlockingFactor)},
      kParameterColumns, false);
  row(s, {QStringLiteral("Наибольшее время скопления, с"), FormatGeneral(p.MaxCongestion)}, kParameterColumns,
      false);
}

// Kind is tested first; Type is consulted only for segments that are neither a start nor a
// doorway.
QString segmentKind(const TEvacSegment& segment) {
  if (segment.Kind == TEvacSegmentKind::Start) return QStringLiteral("по помещению");
  if (segment.Kind == TEvacSegmentKind::Doorway) return QStringLiteral("проем");
  switch (segment.Type) {
    case TEvacPathType::StairsDown:
      return QStringLiteral("лестница вниз");
    case TEvacPathType::StairsUp:
      return QStringLiteral("лестница вверх");
    default:
      return QStringLiteral("отрезок пути");
  }
}

// A door takes precedence over a landing. Landings are counted from 0 and printed from 1, so
// landing 0 reads as storey 1; door numbers are printed as stored.
QString segmentEnd(const std::optional<int>& door, const std::optional<int>& landing) {
  if (door) return QStringLiteral("дверь %1").arg(*door);
  return QStringLiteral("площадка этажа %1").arg(landing ? *landing + 1 : 0);
}

// Where the segment lies: its room and ends, or its door.
QString segmentPlace(const TEvacInput& input, const TEvacSegment& segment) {
  // A doorway is placed by its door alone, so it returns before any room name is looked up.
  if (segment.Kind == TEvacSegmentKind::Doorway)
    return QStringLiteral("дверь %1").arg(segment.Door.value_or(0));
  const QString room = segment.Room ? input.Rooms[std::size_t(*segment.Room)].Name : QString();
  // A start segment begins inside the room and not at a door, so only its far end is named.
  if (segment.Kind == TEvacSegmentKind::Start) return room + " → " + segmentEnd(segment.ToDoor, std::nullopt);
  return room + ": " + segmentEnd(segment.FromDoor, segment.FromLanding) + " → " +
         segmentEnd(segment.ToDoor, segment.ToLanding);
}

void writeSegmentTable(RtfStream& s, const TEvacInput& input, const TEvacResult& result,
                       const TEvacRoomResult& room) {
  // The room name is escaped here because paragraph passes text through as RTF; the table cells
  // below are left plain because row escapes them.
  paragraph(
      s, "Участки пути из помещения \"" + RtfEscape(input.Rooms[std::size_t(room.Room)].Name) + "\": \\par",
      "ql\\b", "fs24");
  row(s,
      {QStringLiteral("№"), QStringLiteral("Участок"), QStringLiteral("Место"), QStringLiteral("l, м"),
       QStringLiteral("δ, м"), QStringLiteral("N, чел."), QStringLiteral("D, м²/м²"),
       QStringLiteral("q, м/мин"), QStringLiteral("v, м/мин"), QStringLiteral("t, с"),
       QStringLiteral("Задержка, с")},
      kSegmentColumns, true);
  // The numbering restarts at 1 for each room's route, while the indices point into the one
  // segment list of the whole result.
  int n = 0;
  for (int index : room.Segments) {
    const TEvacSegment& seg = result.Segments[std::size_t(index)];
    // Density gets four decimals because two would lose most of a small value: 0.0456 would become
    // 0.05. Density and speed may be absent and then show a dash.
    row(s,
        {QString::number(++n), segmentKind(seg), segmentPlace(input, seg), number(seg.Length),
         number(seg.Width), QString::number(seg.People), optionalNumber(seg.Density, 4),
         number(seg.Intensity), optionalNumber(seg.Speed, 2), number(seg.Time), number(seg.Delay)},
        kSegmentColumns, false);
  }
  WriteRtfEmptyLines(1, s);
}

// The storeys any route passes, lowest first.
std::set<int> routeFloors(const TEvacInput& input, const TEvacResult& result) {
  // The set merges storeys shared by several routes, so each storey gets one picture however many
  // routes cross it.
  std::set<int> floors;
  for (const TEvacRoomResult& room : result.Rooms)
    for (const TEvacRouteStretch& stretch : EvacRoutePath(input, result, room)) floors.insert(stretch.Floor);
  return floors;
}

void writeRoutePictures(RtfStream& s, const TEvacInput& input, const TEvacResult& result,
                        const TEvacCheck& check, IRoutePictures& routes, TReportProgressCount& progress) {
  const std::set<int> floors = routeFloors(input, result);
  // The pictures are announced before the first is drawn, so the total already includes them when
  // PictureDone starts counting.
  progress.AddToDo(int(floors.size()));
  for (int floor : floors) {
    const QImage picture = routes.FloorWithLines(floor, EvacRouteLines(input, result, check, floor));
    // Each picture starts on a new page under the name of its storey.
    WriteRtfText(s, "\\page" +
                        RtfParagraph(RtfEscape("Пути эвакуации. " + routes.FloorName(floor)),
                                     QStringLiteral("ql"), kF1, QStringLiteral("fs24")) +
                        "\\par");
    WritePngPicture(picture, s);
    progress.PictureDone();
  }
  // Without pictures the explanation of the colours has nothing to refer to and is left out.
  if (floors.empty()) return;
  // The colour names describe EvacVerdictColour and must be changed together with it.
  paragraph(s,
            QStringLiteral("\\par Цвет пути: зеленый - эвакуация обеспечена, красный - не обеспечена, "
                           "желтый - не определено. Стрелка - выход. \\par"),
            "ql\\b0", "fs20");
}

}  // namespace

// There are three outcomes: nothing when nobody is on the plan, Problem with an empty Input when
// preparation fails, or Input together with its Result.
std::optional<TReportEvacuation> ReportEvacuationOf(TGraphicQX& plan) {
  if (std::none_of(plan.Rooms.begin(), plan.Rooms.end(), [](const auto& room) { return room->People > 0; }))
    return std::nullopt;
  TReportEvacuation evacuation;
  TEvacPreparation prepared = PrepareEvacuation(plan);
  if (const auto* problem = std::get_if<TRunProblem>(&prepared)) {
    evacuation.Problem = problem->Text;
    return evacuation;
  }
  // The input is moved into place first and the result computed from the stored copy, because
  // prepared no longer holds usable data after the move. The result's room and segment indices
  // refer to this Input, so the two must stay together.
  evacuation.Input = std::move(std::get<TEvacInput>(prepared));
  evacuation.Result = ComputeEvacuation(*evacuation.Input);
  return evacuation;
}

TEvacBlocking BlockingOfReportRun(const TEngineResult& run) {
  TEvacBlocking blocking = BlockingOfRun(run.Summary(), run.ModelParams);
  // The minimum can only shorten the model time: with Tmodel 600 s, a last sampled step of 2500
  // and a step of 0.1 s, the check uses 250 s.
  if (run.History.StoppedEarly)
    blocking.Tmodel = std::min(blocking.Tmodel, run.History.LastSampledStep * run.ModelParams.step);
  return blocking;
}

QColor EvacVerdictColour(TEvacVerdict verdict) {
  switch (verdict) {
    case TEvacVerdict::Ok:
      return {0, 160, 0};
    case TEvacVerdict::Unknown:
      return {240, 160, 0};
    // Whatever is neither ensured nor undetermined is drawn red, including a verdict added later
    // without a case of its own.
    default:
      return {220, 0, 0};
  }
}

std::vector<TPlanPolyline> EvacRouteLines(const TEvacInput& input, const TEvacResult& result,
                                          const TEvacCheck& check, int floor) {
  std::vector<TPlanPolyline> lines;
  // The same index reads result.Rooms and check.Rooms, so check must have been made from this very
  // result.
  for (std::size_t i = 0; i < result.Rooms.size(); ++i) {
    const std::vector<TEvacRouteStretch> path = EvacRoutePath(input, result, result.Rooms[i]);
    // The arrow goes to the last stretch of the whole route, not of the storey: a route from the
    // second storey out through the first has its arrow only in the first storey's picture.
    for (std::size_t k = 0; k < path.size(); ++k)
      if (path[k].Floor == floor)
        lines.push_back({path[k].Points, EvacVerdictColour(check.Rooms[i].Verdict), k + 1 == path.size()});
  }
  return lines;
}

void WriteEvacuationSection(const TReportEvacuation& evacuation, const TEngineResult& run, RtfStream& stream,
                            IRoutePictures* routes, TReportProgressCount& progress) {
  RtfStream& s = stream;
  paragraph(s, QStringLiteral("Расчет времени эвакуации \\par"), "qc\\b", "fs28");
  WriteRtfEmptyLines(1, s);
  // When there is no input, the section ends after the problem's text and progress stays
  // untouched.
  if (!evacuation.Input) {
    paragraph(s, RtfEscape(evacuation.Problem) + " \\par", "ql\\b0", "fs24");
    WriteRtfEmptyLines(2, s);
    return;
  }
  const TEvacInput& input = *evacuation.Input;
  const TEvacResult& result = evacuation.Result;
  // The check is made once, against this run, and then feeds the rooms' table, the route colours
  // and the closing line, so the three agree.
  const TEvacCheck check = CheckEvacuation(result, input, BlockingOfReportRun(run));

  writeParameters(s, input.Params);
  WriteRtfEmptyLines(1, s);
  paragraph(s, QStringLiteral("Время эвакуации из помещений:  \\par"), "qc\\b", "fs24");
  row(s, EvacRoomTableHeader(), kRoomColumns, true);
  for (const QStringList& cells : EvacRoomTableRows(input, result, &check))
    row(s, cells, kRoomColumns, false);
  WriteRtfEmptyLines(1, s);
  // A room without an exit door has no route to list, so it gets no segment table.
  for (const TEvacRoomResult& room : result.Rooms)
    if (room.ExitDoor) writeSegmentTable(s, input, result, room);
  // A null routes leaves out the pictures and their colour note; the tables and the verdict are
  // still written.
  if (routes) writeRoutePictures(s, input, result, check, *routes, progress);
  paragraph(s, "\\par " + RtfEscape(EvacClosingLine(check)) + " \\par", "ql\\b", "fs24");
  WriteRtfEmptyLines(2, s);
}

}  // namespace qx
