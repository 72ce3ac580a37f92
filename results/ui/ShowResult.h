#pragma once

#include <QDialog>
#include <QMetaType>
#include <functional>
#include <memory>
#include <vector>

#include "engine/RoomData.h"
#include "settings/SettingsRecords.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class QUrl;
class QWidget;

namespace qx {

class IFloorPictures;
class IUserPrompts;
class TGlobalState;
class TGraphicQX;
class TRadioGroup;
class TReport;
class TBlockingTimeTableModel;
class TResultChart;
class TResultChartView;
class TResultTableModel;
class TRoom;
class TEngineResult;

// Which result set an entry of a room selector or of the report list stands for.
struct TRoomDataForTag {
  TRoom* Room = nullptr;
  int RoomIdex = 0;
  int CpIdx = 0;  // 0: the room itself; k >= 1: its k-th calculation point
  bool IsCalcPoint() const { return CpIdx > 0; }
};

// "Результаты расчета": charts and tables of every room and calculation point of a finished
// (or stopped) calculation, and the report options with "Сформировать отчет". The run's result
// is borrowed from InitForm until Release (the report list marks its records' in_report); the
// window never owns it.
class TF_ShowResult : public QDialog {
  Q_OBJECT

 public:
  TF_ShowResult(TGlobalState& settings, IUserPrompts& prompts);
  ~TF_ShowResult() override;

  // The result of exec() when the user asked for the blocking map of this run on the plan.
  static constexpr int kShowBlockingMap = 2;

  // Binds the window to a run's result and prepares every list and the first drawing.
  void InitForm(TEngineResult* AResult);
  // Forgets the result (and the plan) and empties the lists; call before the result goes.
  void Release();
  // The result shown; null before InitForm and after Release.
  const TEngineResult* Result() const { return FResult; }
  // The plan of the calculation: floor pictures and the XML reports read it. May be null.
  void SetDocument(TGraphicQX* document);
  // Redraws the chart or table of the current selection; nothing while "Отчет" is shown.
  void DrawAllData();

  // The report options as the controls hold them.
  TReportParams ReportParamsFromControls() const;
  bool IsAllGraphicInOneChart() const;

  // Where the report goes once written; by default a temporary file opened by the desktop
  // (OpenOnDesktop).
  void SetReportOpener(std::function<void(const TReport&)> opener) { FOpenReport = std::move(opener); }
  // How the desktop opens a file; QDesktopServices::openUrl unless a test stands in for it.
  void SetUrlOpener(std::function<bool(const QUrl&)> opener) { FOpenUrl = std::move(opener); }
  // Folder of the report's title files; the program's folder when empty.
  void SetTitleFolder(const QString& folder) { FTitleFolder = folder; }

  // ---- commands ----
  void btnGenerateReportClick();
  // "Сохранить отчет как...": the report written to a file the user names, nothing opened.
  void btnSaveReportAsClick();
  void btnXmlClick();
  void btnXmlSrcClick();
  // The context menu of the chart and table: copy, CSV, PNG, SVG.
  void CopyTable();
  void SaveTableCsv();
  void SaveChartPicture(bool svg);
  // "Время блокирования": the table in the order shown, to the clipboard or a CSV file.
  void CopyBlockingTimes();
  void SaveBlockingTimesCsv();
  // The chart of the table's row `row` (the sorted table's): the hazard factor of the column,
  // the factor that blocks first for the name and "мин." columns.
  void ShowPlaceChart(int row, int column);
  // "Показать весь расчет": charts and tables from 0 to Tmodel; kept in the settings.
  void SetShowWholeRun(bool whole);
  bool ShowsWholeRun() const;

  TResultTableModel& TableModel() const { return *FTableModel; }
  TBlockingTimeTableModel& BlockingTimes() const { return *FBlockingModel; }
  TResultChart& ResultChart() const { return *FResultChart; }

 private:
  void CreateResultsPage();
  void CreateOfpPage();
  void CreateReportPage();
  void CreateBlockingTimesPage();
  void CreateContextMenus();
  // Rows of the blocking-time table in the order it shows them; with `selectedOnly` those
  // selected (all when none is).
  std::vector<int> BlockingRowsShown(bool selectedOnly) const;

  void FillReportList();
  void ApplyReportSelection();
  void LoadReportOptions();
  void UpdateAverageBoxes();
  // Items of the radio groups for the room just drawn; true when the choice had to change.
  bool AdaptRadioGroups(const TRoomDataForTag& tag);
  void DrawSelection();
  // Widens the table's columns from their least widths until the header and every value fit.
  void FitGridColumns();
  void WriteXmlReport(bool isShort);
  // Writes the report of the controls' options and hands it to `deliver`; every failure is said.
  void MakeReport(const std::function<void(const TReport&)>& deliver);
  // The report in a temporary file opened by the desktop; when nothing opens it, says where the
  // file is and offers to save it elsewhere.
  void OpenOnDesktop(const TReport& report);
  // Saves the report to `file` (throws EReportError) and says where it went.
  void SaveReportTo(const TReport& report, const QString& file);
  void ShowReportError(const QString& text);

  TGlobalState& FSettings;
  IUserPrompts& FPrompts;
  TEngineResult* FResult = nullptr;
  TGraphicQX* FDocument = nullptr;
  std::unique_ptr<IFloorPictures> FFloors;
  std::unique_ptr<TResultChart> FResultChart;
  TResultTableModel* FTableModel = nullptr;
  TBlockingTimeTableModel* FBlockingModel = nullptr;
  std::function<void(const TReport&)> FOpenReport;
  std::function<bool(const QUrl&)> FOpenUrl;
  QString FTitleFolder;
  bool FDrawing = false;

  QTabWidget* PageAllResults = nullptr;
  QWidget* TabResults = nullptr;
  QWidget* TabOFP = nullptr;
  QWidget* TabReport = nullptr;
  QWidget* TabBlockingTimes = nullptr;
  QTableView* GridBlockingTimes = nullptr;
  QCheckBox* chkWholeRunResults = nullptr;
  QCheckBox* chkWholeRunOFP = nullptr;
  QComboBox* ComboResultRooms = nullptr;
  TRadioGroup* RadioResults = nullptr;
  QTabWidget* PageResults = nullptr;
  QComboBox* ComboOFPRooms = nullptr;
  TRadioGroup* RadioOFP = nullptr;
  QTabWidget* PageOFP = nullptr;
  TResultChartView* ChartResult = nullptr;
  QTableView* GridResult = nullptr;

  QPushButton* btnGenerateReport = nullptr;
  QPushButton* btnSaveReportAs = nullptr;
  QPushButton* btnXml = nullptr;
  QPushButton* btnXmlSrc = nullptr;
  TRadioGroup* rgInclude = nullptr;
  QListWidget* CheckListBoxRoomsReport = nullptr;
  QCheckBox* CheckBoxAllRoom = nullptr;
  QCheckBox* chkIsShowOfpChart = nullptr;
  QCheckBox* chkShowChartsOfAverageVolumeValues = nullptr;
  TRadioGroup* rgCalcPointChart = nullptr;
  QCheckBox* chkIsShowOfpTable = nullptr;
  QCheckBox* chkShowTablesOfAverageVolumeValues = nullptr;
  QSpinBox* EditTableStep = nullptr;
  QComboBox* CBTbUnitsInReport = nullptr;
  QCheckBox* chkInsertStageImages = nullptr;
  QCheckBox* chkInsertBlockingMaps = nullptr;
  QPushButton* btnShowBlockingMap = nullptr;
};

}  // namespace qx

Q_DECLARE_METATYPE(qx::TRoomDataForTag)
