#pragma once

#include <QDockWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "results/BlockingMap.h"

class QAction;
class QComboBox;
class QLabel;
class QSlider;
class QTimer;
class QToolButton;

namespace qx {

class IUserPrompts;
class TGraphicQX;
struct TBlockingMapView;
struct TEvacuationRun;

// The blocking map mode of the main window: a panel under the plan with the choice of picture
// (the rooms' states at a moment, or their blocking times), the time slider with play and
// pause, saving the storey's picture and leaving the mode, and under them the fire the map
// shows and the picture's legend. While the mode is on, the plan document draws the rooms in
// the map's colours; leaving gives the usual drawing back. The map is the last calculation's
// (or a sweep scenario's run in full) and goes with the project; once the plan changes it is
// out of date: the plan drops its colours and the panel, greyed, asks for a new calculation.
// With an evacuation computed for the map's fire and plan revision it also shows each room's
// least evacuation margin ("Запас времени эвакуации"); without one that choice is disabled and
// its hint says why.
class TBlockingMapPanel : public QDockWidget {
  Q_OBJECT

 public:
  enum TPicture { pcStates, pcBlockingTimes, pcEvacMargin };

  // `plan`: the window's document as it is now; `toggle`: the checkable command that enters
  // and leaves the mode, enabled while there is a map.
  TBlockingMapPanel(QWidget* parent, std::function<TGraphicQX&()> plan, IUserPrompts& prompts,
                    QAction& toggle);

  // A run's map; `enter`: shown at once, from its start; `back`: what "К результатам
  // сценариев" reopens (the sweep's window the map was asked from), none when empty.
  void SetMap(TBlockingTimeline timeline, bool enter, std::function<void()> back = {});
  // The last "Расчет эвакуации" (none: no evacuation), for the margin view.
  void SetEvacuation(std::shared_ptr<const TEvacuationRun> run);
  // Why the margin view cannot be chosen; empty when it can.
  QString EvacMarginUnavailable() const;
  // The project goes: the mode ends and its map and evacuation are dropped.
  void Forget();
  void Enter();
  void Leave();
  bool IsOn() const { return FOn; }
  // The plan changed since the map was made (TGraphicQX::Revision): nothing of it is shown.
  bool IsStale() const;
  // The document changed or stepped back: greys the map out when it no longer fits the plan.
  void PlanChanged();
  const TBlockingMap* Map() const { return FMap ? &*FMap : nullptr; }

  void ShowPicture(TPicture picture);
  // Moves the slider to the moment (rounded to its tenth of a second).
  void SetTime(double seconds);
  double Time() const;
  void SetPlaying(bool playing);
  bool IsPlaying() const;
  // Asks for a PNG or SVG file and saves the active storey as shown.
  void SaveStorey();

  QSlider& Slider() const { return *FSlider; }
  QComboBox& PictureChoice() const { return *FPicture; }
  // The lines under the controls: the fire, the legend's texts, the out-of-date note.
  QString FireText() const;
  QStringList LegendTexts() const;
  QString StaleText() const;
  QToolButton& PlayButton() const { return *FPlay; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // The rooms' paints of the picture and moment shown, handed to the document.
  void ShowOnPlan();
  TBlockingMapView CurrentView() const;
  void ShowLegend(const TBlockingMapView& view);
  // The controls enabled for the picture chosen and a map that fits the plan.
  void EnableControls();
  void Advance();

  std::function<TGraphicQX&()> FPlan;
  IUserPrompts& FPrompts;
  QAction& FToggle;
  std::optional<TBlockingMap> FMap;
  std::shared_ptr<const TEvacuationRun> FEvacuation;
  std::uint64_t FMapRevision = 0;  // the plan's revision the map was made of
  bool FOn = false;
  QComboBox* FPicture;
  QSlider* FSlider;
  QToolButton* FPlay;
  QLabel* FTimeText;
  QToolButton* FSave;
  QToolButton* FBack;
  std::function<void()> FBackTo;
  QLabel* FFireText;
  QWidget* FLegend;
  QLabel* FStaleText;
  QTimer* FTimer;
};

}  // namespace qx
