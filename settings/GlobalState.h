#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "settings/IniFile.h"
#include "settings/SettingsRecords.h"
#include "settings/SettingsSections.h"

namespace qx {

// The per-user settings folder (configuration location + "Qalvex"), with a trailing "/";
// created with its parents when missing.
QString GetSettingsFolder();
// The settings file of this program: the executable's file name without ".exe", plus ".ini",
// in GetSettingsFolder().
QString DefaultIniFileName();

// Transparency byte <-> the percentage the settings dialog shows, each rounded to the nearest
// integer (40 % <-> 102).
int TranspToPercent(std::uint8_t transp);
std::uint8_t PercentToTransp(int percent);  // percent is limited to 0..100

// Number of slots of the recent projects list in the settings file.
inline constexpr int kReopenSlots = 10;

// The user's settings: one instance for the program's life. Values are read once when it is
// created; every setter stores the value and writes its keys to the file at once. A refused
// write raises EIniFileError (naming the file) after the field has taken the new value.
class TGlobalState {
 public:
  // Reads the settings from `AIniFileName`; a missing or damaged file gives the defaults.
  explicit TGlobalState(const QString& AIniFileName);
  // One store per program; documents and windows hold references to it.
  TGlobalState(const TGlobalState&) = delete;
  TGlobalState& operator=(const TGlobalState&) = delete;

  const QString& IniFileName() const { return ini.FileName(); }

  // Problems with the settings file (TIniFile::CheckAtStart, EIniFileError) reach the user
  // through `tell`: the first one of the program's run only, so a file that cannot be written
  // brings one message and not one at every change. One reported before there is a `tell`
  // waits for it.
  void SetProblemTeller(std::function<void(const QString&)> tell);
  void ReportProblem(const QString& text);

  bool InvertMouseWheel() const { return FInvertMouseWheel; }
  void SetInvertMouseWheel(bool value);
  bool ZoomToMouse() const { return FZoomToMouse; }
  void SetZoomToMouse(bool value);
  TColor BkgColor() const { return FBkgColor; }
  void SetBkgColor(TColor value);
  const TRoomParams& RoomParams() const { return FRoomParams; }
  void SetRoomParams(const TRoomParams& value);
  const TDoorParams& DoorParams() const { return FDoorParams; }
  void SetDoorParams(const TDoorParams& value);
  bool Resampling() const { return FResampling; }
  void SetResampling(bool value);
  const TReportParams& ReportParams() const { return FReportParams; }
  void SetReportParams(const TReportParams& value);
  const TCalcPointParams& CalcPointParams() const { return FCalcPointParams; }
  void SetCalcPointParams(const TCalcPointParams& value);
  // "Привязка к помещениям": a new vertex near another room's outline lands on it.
  bool SnapToRooms() const { return FSnapToRooms; }
  void SetSnapToRooms(bool value);
  // "Показать весь расчет": the viewer's charts and tables from 0 to Tmodel.
  bool ShowWholeRun() const { return FShowWholeRun; }
  void SetShowWholeRun(bool value);
  const QString& DontUpdateForVersion() const { return FDontUpdateForVersion; }
  void SetDontUpdateForVersion(const QString& value);

  // Recent projects that still exist, most recent first; filled by FullReopen only.
  const QStringList& FileReopenList() const { return FFileReopenList; }
  // Rebuilds FileReopenList from the [PATH] slots, skipping empty slots and vanished files.
  void FullReopen();
  // Puts a project on top of the [PATH] slots (names compared exactly, case and all); the
  // oldest of ten falls off. FileReopenList is left as it is.
  void AddReopen(const QString& filename);

 private:
  void ReadAll();
  void WriteRoomParams(TIniDocument& doc) const;
  void WriteCalcPointParams(TIniDocument& doc) const;
  void WriteDoorParams(TIniDocument& doc) const;
  void WriteReportParams(TIniDocument& doc) const;

  bool FInvertMouseWheel = false;
  bool FZoomToMouse = true;
  TColor FBkgColor = 0xFFFFFF;  // white
  TRoomParams FRoomParams;
  TDoorParams FDoorParams;
  bool FResampling = true;
  TReportParams FReportParams;
  TCalcPointParams FCalcPointParams;
  bool FSnapToRooms = false;
  bool FShowWholeRun = false;
  QString FDontUpdateForVersion;
  TIniFile ini;
  QStringList FFileReopenList;
  std::function<void(const QString&)> FTellProblem;
  QString FProblemWaiting;
  bool FProblemReported = false;
};

}  // namespace qx
