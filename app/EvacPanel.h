#pragma once

#include <QColor>
#include <QDockWidget>
#include <functional>
#include <memory>
#include <vector>

#include "evac/EvacCheck.h"
#include "evac/EvacRoutePath.h"

class QCheckBox;
class QLabel;
class QTableWidget;
class QToolButton;

namespace qx {

class IUserPrompts;
class TGraphicQX;
class TPlanScen;
struct TEvacuationRun;

// The evacuation panel under the plan, filled by "Расчет эвакуации": the rooms' table (sortable,
// rows coloured by verdict, copied or saved as CSV), the segments of the selected room's route,
// the fire and the closing verdict. The selected room's route, and with "Все маршруты" every
// route coloured by its verdict, is drawn over the plan by the view; the plan stays usable
// beside the panel. Once the plan changes the run no longer fits it: the panel greys out, the
// routes go, and a new run is asked for; a new project closes the panel.
class TEvacPanel : public QDockWidget {
  Q_OBJECT

 public:
  TEvacPanel(QWidget* parent, std::function<TGraphicQX&()> plan, IUserPrompts& prompts, TPlanScen& view);

  // A new run, shown at once with no room selected.
  void SetRun(std::shared_ptr<const TEvacuationRun> run);
  // The project goes: the panel closes and its run is dropped.
  void Forget();
  const TEvacuationRun* Run() const { return FRun.get(); }
  // The plan changed since the run (TGraphicQX::Revision).
  bool IsStale() const;
  // The document changed or stepped back: greys the panel out when the run no longer fits.
  void PlanChanged();

  // Selects the room of `result.Rooms[index]` in the table, wherever sorting put it.
  void SelectRoom(int index);
  // The entry of `result.Rooms` selected, -1: none.
  int SelectedRoom() const;
  void ShowAllRoutes(bool all);
  // The rooms' table to the clipboard: the selected cells, or all of it with its header.
  void CopyTable();
  // Asks for a file and writes the rooms' table as CSV, as `qalvex-cli evac --csv` does.
  bool SaveCsv();

  QTableWidget& RoomTable() const { return *FRooms; }
  QTableWidget& SegmentTable() const { return *FSegments; }
  QCheckBox& AllRoutes() const { return *FAllRoutes; }
  QString ClosingText() const;
  QString StaleText() const;

  // The colours of a verdict: the rows' background, and the routes' line.
  static QColor RowColour(TEvacVerdict verdict);
  static QColor RouteColour(TEvacVerdict verdict);
  static const QColor kSelectedRoute;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void FillRooms();
  void FillSegments();
  // The routes of the selection (and of every room) to the view; none when stale or closed.
  void ShowRoutes();
  void EnableControls();

  std::function<TGraphicQX&()> FPlan;
  IUserPrompts& FPrompts;
  TPlanScen& FView;
  std::shared_ptr<const TEvacuationRun> FRun;
  std::vector<std::vector<TEvacRouteStretch>> FPaths;  // by entry of result.Rooms
  QTableWidget* FRooms;
  QTableWidget* FSegments;
  QLabel* FSegmentsTitle;
  QCheckBox* FAllRoutes;
  QToolButton* FCopy;
  QToolButton* FSave;
  QLabel* FFireText;
  QLabel* FClosing;
  QLabel* FStaleText;
};

}  // namespace qx
