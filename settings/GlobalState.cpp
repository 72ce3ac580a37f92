/*
 * Holds the program's preferences in memory and mirrors them in an INI file. The constructor loads
 * everything once; a scalar value that is out of range gives way to the one the member already
 * had. From then on each setter changes the member first and writes the file straight away, whole
 * groups going through a single Update. The list of recent files works differently: its slots are
 * edited in the file by AddReopen and reach memory only through FullReopen. A problem reported
 * before anybody can show it waits for SetProblemTeller.
 */
#include "settings/GlobalState.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <climits>
#include <utility>

#include "common/Rounding.h"

namespace qx {

namespace {

// These strings are built during static initialization. A TGlobalState that is itself a global of
// another source file could be constructed earlier and find them empty, so create it after main
// has started.
const QString kView = kSectionView;
const QString kCommon = kSectionCommon;
const QString kReport = kSectionReport;
const QString kRoomNameFont = kSectionRoomNameFont;
const QString kCalcPointFont = kSectionCalcPointFont;
const QString kPath = kSectionPath;
const QString kEmptySlot = QStringLiteral("none");

// Slot 0, "path_0", is the most recent file.
QString SlotKey(int i) { return QStringLiteral("path_%1").arg(i); }

// The cast restores the bits of a colour stored as a signed number: -16777211 becomes 0xFF000005,
// system colour 5. An index of 31 or more fails IsValidColor and gives the fallback.
TColor ReadColor(const TIniDocument& doc, const QString& section, const QString& key, TColor fallback) {
  const TColor color = static_cast<TColor>(doc.ReadInteger(section, key, static_cast<int>(fallback)));
  return IsValidColor(color) ? color : fallback;
}

void WriteColor(TIniDocument& doc, const QString& section, const QString& key, TColor color) {
  doc.WriteInteger(section, key, static_cast<int>(color));  // signed 32-bit, as stored
}

// A value outside the range is replaced, not clamped: 300 for 0..255 gives the fallback, not 255.
// Callers that narrow the result to eight bits rely on the check, as 300 would otherwise wrap to
// 44.
int ReadRange(const TIniDocument& doc, const QString& section, const QString& key, int fallback, int low,
              int high) {
  const int value = doc.ReadInteger(section, key, fallback);
  return value >= low && value <= high ? value : fallback;
}

// Only an ".exe" ending is cut off, in any letter case; other suffixes stay. The fixed name steps
// in when nothing is left, so the INI file never ends up with an empty base name.
QString ExecutableBaseName() {
  QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  if (name.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive)) name.chop(4);
  return name.isEmpty() ? QStringLiteral("qalvex") : name;
}

}  // namespace

// Asking for the folder also creates it. The result ends with a slash, which DefaultIniFileName
// needs because it simply appends the file name.
QString GetSettingsFolder() {
  QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.config");
  QString folder = QDir(base).filePath(QStringLiteral("Qalvex")) + u'/';
  // A folder that cannot be made shows up as a write error naming the file on the first change.
  QDir().mkpath(folder);
  return folder;
}

// The name follows the executable, so a renamed copy of the program keeps settings of its own.
QString DefaultIniFileName() { return GetSettingsFolder() + ExecutableBaseName() + QStringLiteral(".ini"); }

// 128 / 255 is 50.2 %, which gives 50. There are 256 levels but only 101 percentages, so going to
// percent and back can shift a level: 127 gives 50, and 50 gives 128.
int TranspToPercent(std::uint8_t transp) { return RoundHalfEven(transp / 255.0 * 100.0); }

std::uint8_t PercentToTransp(int percent) {
  const int limited = std::clamp(percent, 0, 100);
  return static_cast<std::uint8_t>(RoundHalfEven(limited / 100.0 * 255.0));
}

TGlobalState::TGlobalState(const QString& AIniFileName) : ini(AIniFileName) { ReadAll(); }

// Each scalar read passes the member's present value as its fallback. At construction that is the
// built-in default; in a later call it would be whatever is in memory. All reads use one loaded
// document, so they see the same state of the file.
void TGlobalState::ReadAll() {
  const TIniDocument doc = ini.Load();

  FInvertMouseWheel = doc.ReadBool(kView, QStringLiteral("InvertMouseWheel"), FInvertMouseWheel);
  FZoomToMouse = doc.ReadBool(kView, QStringLiteral("ZoomToMouse"), FZoomToMouse);
  FResampling = doc.ReadBool(kView, QStringLiteral("Resampling"), FResampling);
  FBkgColor = ReadColor(doc, kView, QStringLiteral("BkgColor"), FBkgColor);
  FSnapToRooms = doc.ReadBool(kView, QStringLiteral("SnapToRooms"), FSnapToRooms);
  FShowWholeRun = doc.ReadBool(kReport, QStringLiteral("ShowWholeRun"), FShowWholeRun);

  TRoomParams& room = FRoomParams;
  room.VisibleRoomName = doc.ReadBool(kView, QStringLiteral("VisibleRoomName"), room.VisibleRoomName);
  room.RoomColor = ReadColor(doc, kView, QStringLiteral("RoomColor"), room.RoomColor);
  room.RoomColorTransp = static_cast<std::uint8_t>(
      ReadRange(doc, kView, QStringLiteral("RoomColorTransp"), room.RoomColorTransp, 0, 255));
  // Fonts have no such fallback: a missing section sets the slot to none, whatever it held before.
  room.NameFont = ReadIniFont(doc, kRoomNameFont);

  TCalcPointParams& point = FCalcPointParams;
  point.Size =
      static_cast<std::uint8_t>(ReadRange(doc, kView, QStringLiteral("CalcPointSize"), point.Size, 1, 255));
  point.Color = ReadColor(doc, kView, QStringLiteral("CalcPointColor"), point.Color);
  point.Font = ReadIniFont(doc, kCalcPointFont);

  TDoorParams& door = FDoorParams;
  door.DoorColor1 = ReadColor(doc, kView, QStringLiteral("DoorColor1"), door.DoorColor1);
  door.DoorColorTransp = static_cast<std::uint8_t>(
      ReadRange(doc, kView, QStringLiteral("DoorColorTransp"), door.DoorColorTransp, 0, 255));
  door.DoorColor2 = ReadColor(doc, kView, QStringLiteral("DoorColor2"), door.DoorColor2);
  door.DoorColor3 = ReadColor(doc, kView, QStringLiteral("DoorColor3"), door.DoorColor3);
  door.WindowColor = ReadColor(doc, kView, QStringLiteral("WindowColor"), door.WindowColor);

  FDontUpdateForVersion =
      doc.ReadString(kCommon, QStringLiteral("DontUpdateForVersion"), FDontUpdateForVersion);

  TReportParams& report = FReportParams;
  // The range check comes before the cast, so a stray number in the file cannot become a unit
  // outside the enumeration.
  report.TbUnits = static_cast<TTbUnits>(
      ReadRange(doc, kReport, QStringLiteral("TbUnits"), report.TbUnits, tbuSeconds, tbuMinutes));
  // A step below 1 would make the result tables loop forever.
  report.ShowResStep = ReadRange(doc, kReport, QStringLiteral("ShowResStep"), report.ShowResStep, 1, INT_MAX);
  report.ShowOFPInChart = doc.ReadBool(kReport, QStringLiteral("ShowOFPInChart"), report.ShowOFPInChart);
  report.ShowOFPInTables = doc.ReadBool(kReport, QStringLiteral("ShowOFPInTables"), report.ShowOFPInTables);
  report.ShowChartsOfAverageVolumeValues = doc.ReadBool(
      kReport, QStringLiteral("ShowChartsOfAverageVolumeValues"), report.ShowChartsOfAverageVolumeValues);
  report.ShowTablesOfAverageVolumeValues = doc.ReadBool(
      kReport, QStringLiteral("ShowTablesOfAverageVolumeValues"), report.ShowTablesOfAverageVolumeValues);
  report.IncludeRooms = doc.ReadBool(kReport, QStringLiteral("IncludeRooms"), report.IncludeRooms);
  report.IncludeCalcPoints =
      doc.ReadBool(kReport, QStringLiteral("IncludeCalcPoints"), report.IncludeCalcPoints);
  report.InsertStageImages =
      doc.ReadBool(kReport, QStringLiteral("InsertStageImages"), report.InsertStageImages);
  report.InsertBlockingMaps =
      doc.ReadBool(kReport, QStringLiteral("InsertBlockingMaps"), report.InsertBlockingMaps);
}

// A waiting problem is handed over at once, and the exchange empties the store first so that it is
// told one time only. With an empty teller the text keeps waiting.
void TGlobalState::SetProblemTeller(std::function<void(const QString&)> tell) {
  FTellProblem = std::move(tell);
  if (FTellProblem && !FProblemWaiting.isEmpty()) FTellProblem(std::exchange(FProblemWaiting, QString()));
}

// Only the first problem gets through; the flag is not reset here. The empty text is tested first
// so that it does not use up that one chance.
void TGlobalState::ReportProblem(const QString& text) {
  if (text.isEmpty() || std::exchange(FProblemReported, true)) return;
  if (FTellProblem)
    FTellProblem(text);
  else
    FProblemWaiting = text;
}

// The member is set before the file is written, so the new value applies in memory even if the
// write fails. The setters below follow the same order.
void TGlobalState::SetInvertMouseWheel(bool value) {
  FInvertMouseWheel = value;
  ini.WriteBool(kView, QStringLiteral("InvertMouseWheel"), value);
}

void TGlobalState::SetZoomToMouse(bool value) {
  FZoomToMouse = value;
  ini.WriteBool(kView, QStringLiteral("ZoomToMouse"), value);
}

void TGlobalState::SetSnapToRooms(bool value) {
  FSnapToRooms = value;
  ini.WriteBool(kView, QStringLiteral("SnapToRooms"), value);
}

// Stored in the report section, unlike the switches around it; ReadAll looks for it there.
void TGlobalState::SetShowWholeRun(bool value) {
  FShowWholeRun = value;
  ini.WriteBool(kReport, QStringLiteral("ShowWholeRun"), value);
}

void TGlobalState::SetResampling(bool value) {
  FResampling = value;
  ini.WriteBool(kView, QStringLiteral("Resampling"), value);
}

void TGlobalState::SetBkgColor(TColor value) {
  FBkgColor = value;
  ini.Update([&](TIniDocument& doc) { WriteColor(doc, kView, QStringLiteral("BkgColor"), value); });
}

void TGlobalState::SetDontUpdateForVersion(const QString& value) {
  FDontUpdateForVersion = value;
  ini.WriteString(kCommon, QStringLiteral("DontUpdateForVersion"), value);
}

// The member must be assigned before Update, because WriteRoomParams takes the values from
// FRoomParams and not from the argument. The other group setters depend on this too.
void TGlobalState::SetRoomParams(const TRoomParams& value) {
  FRoomParams = value;
  ini.Update([this](TIniDocument& doc) { WriteRoomParams(doc); });
}

void TGlobalState::SetCalcPointParams(const TCalcPointParams& value) {
  FCalcPointParams = value;
  ini.Update([this](TIniDocument& doc) { WriteCalcPointParams(doc); });
}

void TGlobalState::SetDoorParams(const TDoorParams& value) {
  FDoorParams = value;
  ini.Update([this](TIniDocument& doc) { WriteDoorParams(doc); });
}

void TGlobalState::SetReportParams(const TReportParams& value) {
  FReportParams = value;
  ini.Update([this](TIniDocument& doc) { WriteReportParams(doc); });
}

// Sections and keys here have to match those in ReadAll; one changed on a single side would fall
// back to its default at the next start.
void TGlobalState::WriteRoomParams(TIniDocument& doc) const {
  doc.WriteBool(kView, QStringLiteral("VisibleRoomName"), FRoomParams.VisibleRoomName);
  WriteColor(doc, kView, QStringLiteral("RoomColor"), FRoomParams.RoomColor);
  doc.WriteInteger(kView, QStringLiteral("RoomColorTransp"), FRoomParams.RoomColorTransp);
  WriteIniFont(doc, kRoomNameFont, FRoomParams.NameFont);
}

void TGlobalState::WriteCalcPointParams(TIniDocument& doc) const {
  doc.WriteInteger(kView, QStringLiteral("CalcPointSize"), FCalcPointParams.Size);
  WriteColor(doc, kView, QStringLiteral("CalcPointColor"), FCalcPointParams.Color);
  WriteIniFont(doc, kCalcPointFont, FCalcPointParams.Font);
}

void TGlobalState::WriteDoorParams(TIniDocument& doc) const {
  WriteColor(doc, kView, QStringLiteral("DoorColor1"), FDoorParams.DoorColor1);
  doc.WriteInteger(kView, QStringLiteral("DoorColorTransp"), FDoorParams.DoorColorTransp);
  WriteColor(doc, kView, QStringLiteral("DoorColor2"), FDoorParams.DoorColor2);
  WriteColor(doc, kView, QStringLiteral("DoorColor3"), FDoorParams.DoorColor3);
  WriteColor(doc, kView, QStringLiteral("WindowColor"), FDoorParams.WindowColor);
}

// ShowWholeRun shares this section but is not part of the group: it has its own setter and is left
// untouched here.
void TGlobalState::WriteReportParams(TIniDocument& doc) const {
  const TReportParams& r = FReportParams;
  doc.WriteInteger(kReport, QStringLiteral("TbUnits"), r.TbUnits);
  doc.WriteInteger(kReport, QStringLiteral("ShowResStep"), r.ShowResStep);
  doc.WriteBool(kReport, QStringLiteral("ShowOFPInChart"), r.ShowOFPInChart);
  doc.WriteBool(kReport, QStringLiteral("ShowOFPInTables"), r.ShowOFPInTables);
  doc.WriteBool(kReport, QStringLiteral("ShowChartsOfAverageVolumeValues"),
                r.ShowChartsOfAverageVolumeValues);
  doc.WriteBool(kReport, QStringLiteral("ShowTablesOfAverageVolumeValues"),
                r.ShowTablesOfAverageVolumeValues);
  doc.WriteBool(kReport, QStringLiteral("IncludeRooms"), r.IncludeRooms);
  doc.WriteBool(kReport, QStringLiteral("IncludeCalcPoints"), r.IncludeCalcPoints);
  doc.WriteBool(kReport, QStringLiteral("InsertStageImages"), r.InsertStageImages);
  doc.WriteBool(kReport, QStringLiteral("InsertBlockingMaps"), r.InsertBlockingMaps);
}

// Rebuilds the list from the file, newest first. Free slots and files that no longer exist are
// skipped, but their slots are not cleared, so a file on a disconnected drive comes back once it
// can be found again.
void TGlobalState::FullReopen() {
  FFileReopenList.clear();
  const TIniDocument doc = ini.Load();
  for (int i = 0; i < kReopenSlots; ++i) {
    const QString name = doc.ReadString(kPath, SlotKey(i), kEmptySlot);
    if (name.isEmpty() || name == kEmptySlot) continue;
    if (QFileInfo(name).isFile()) FFileReopenList << name;
  }
}

// Moves a name to the front, or inserts it and drops the oldest. With four slots A B C D, adding C
// gives C A B D and adding E gives E A B C. FFileReopenList does not change until FullReopen is
// called.
void TGlobalState::AddReopen(const QString& filename) {
  ini.Update([&](TIniDocument& doc) {
    // Reads from the document being edited, so the shifts below see the values already moved.
    auto slot = [&](int i) { return doc.ReadString(kPath, SlotKey(i), kEmptySlot); };
    int found = -1;
    // Names are compared as exact text; the same file written with another path counts as a new
    // entry.
    for (int i = 0; i < kReopenSlots && found < 0; ++i)
      if (slot(i) == filename) found = i;
    if (found >= 0) {
      doc.WriteString(kPath, SlotKey(found), kEmptySlot);
      // Closes the gap by moving the later entries up. The last slot then repeats the one before
      // it, and the next statement frees it.
      for (int j = found; j <= kReopenSlots - 2; ++j) doc.WriteString(kPath, SlotKey(j), slot(j + 1));
    }
    doc.WriteString(kPath, SlotKey(kReopenSlots - 1), kEmptySlot);
    // Has to run from the end downwards; going upwards would copy slot 0 into every other slot.
    for (int j = kReopenSlots - 1; j >= 1; --j) doc.WriteString(kPath, SlotKey(j), slot(j - 1));
    doc.WriteString(kPath, SlotKey(0), filename);
  });
}

}  // namespace qx
