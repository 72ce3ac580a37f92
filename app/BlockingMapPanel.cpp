#include "app/BlockingMapPanel.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <cmath>

#include "app/UserPrompts.h"
#include "plan/FloorExport.h"
#include "plan/GraphicQX.h"
#include "results/BlockingMapPicture.h"

namespace qx {

namespace {

constexpr int kTicksPerSecond = 10;  // the slider's resolution
constexpr int kPlayIntervalMs = 40;
constexpr int kPlayFrames = 250;  // a whole run plays in ten seconds

}  // namespace

TBlockingMapPanel::TBlockingMapPanel(QWidget* parent, std::function<TGraphicQX&()> plan,
                                     IUserPrompts& prompts, QAction& toggle)
    : QDockWidget(QStringLiteral("Карта блокирования"), parent),
      FPlan(std::move(plan)),
      FPrompts(prompts),
      FToggle(toggle),
      FPicture(new QComboBox),
      FSlider(new QSlider(Qt::Horizontal)),
      FPlay(new QToolButton),
      FTimeText(new QLabel),
      FTimer(new QTimer(this)) {
  setObjectName(QStringLiteral("BlockingMapPanel"));
  setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
  FPicture->setObjectName(QStringLiteral("cbBlockingMapPicture"));
  FPicture->addItems({QStringLiteral("Состояние в момент времени"), QStringLiteral("Время блокирования")});
  FSlider->setObjectName(QStringLiteral("BlockingMapSlider"));
  FPlay->setObjectName(QStringLiteral("BlockingMapPlay"));
  FPlay->setCheckable(true);
  FPlay->setFixedWidth(FPlay->fontMetrics().horizontalAdvance(QStringLiteral("❚❚")) +
                       16);  // the slider keeps its place
  FPlay->setToolTip(QStringLiteral("Воспроизвести / пауза"));
  FTimeText->setMinimumWidth(
      FTimeText->fontMetrics().horizontalAdvance(QStringLiteral("0000,0 с из 0000 с")));
  auto* save = new QToolButton;
  save->setText(QStringLiteral("Сохранить..."));
  save->setToolTip(QStringLiteral("Сохранить карту текущего этажа в PNG или SVG"));
  auto* leave = new QToolButton;
  leave->setText(QStringLiteral("Выйти"));
  leave->setToolTip(QStringLiteral("Вернуться к обычному виду плана"));

  auto* body = new QWidget;
  auto* row = new QHBoxLayout(body);
  row->addWidget(FPicture);
  row->addWidget(FPlay);
  row->addWidget(FSlider, 1);
  row->addWidget(FTimeText);
  row->addWidget(save);
  row->addWidget(leave);
  setWidget(body);

  FToggle.setCheckable(true);
  FToggle.setEnabled(false);
  FTimer->setInterval(kPlayIntervalMs);
  connect(FTimer, &QTimer::timeout, this, [this] { Advance(); });
  connect(FPlay, &QToolButton::toggled, this, [this](bool on) { SetPlaying(on); });
  connect(FSlider, &QSlider::valueChanged, this, [this] { ShowOnPlan(); });
  connect(FPicture, &QComboBox::currentIndexChanged, this, [this] { ShowOnPlan(); });
  connect(save, &QToolButton::clicked, this, [this] { SaveStorey(); });
  connect(leave, &QToolButton::clicked, this, [this] { Leave(); });
  SetPlaying(false);
  hide();
}

void TBlockingMapPanel::SetMap(TBlockingTimeline timeline, bool enter) {
  SetPlaying(false);
  FMap.emplace(std::move(timeline));
  FToggle.setEnabled(true);
  {
    const QSignalBlocker quiet(FSlider);
    FSlider->setRange(0, FMap->Tmodel() * kTicksPerSecond);
    FSlider->setPageStep(std::max(1, FSlider->maximum() / 20));
    FSlider->setValue(0);
  }
  if (enter)
    Enter();
  else if (FOn)
    ShowOnPlan();
}

void TBlockingMapPanel::Forget() {
  Leave();
  FMap.reset();
  FToggle.setEnabled(false);
}

void TBlockingMapPanel::Enter() {
  if (!FMap) return;
  FOn = true;
  FToggle.setChecked(true);
  show();
  ShowOnPlan();
}

void TBlockingMapPanel::Leave() {
  SetPlaying(false);
  FToggle.setChecked(false);
  hide();
  if (!std::exchange(FOn, false)) return;
  FPlan().SetRoomPaints({});
}

void TBlockingMapPanel::closeEvent(QCloseEvent* event) {
  Leave();
  event->accept();
}

void TBlockingMapPanel::ShowPicture(TPicture picture) { FPicture->setCurrentIndex(picture); }

void TBlockingMapPanel::SetTime(double seconds) {
  FSlider->setValue(int(std::lround(seconds * kTicksPerSecond)));
}

double TBlockingMapPanel::Time() const { return double(FSlider->value()) / kTicksPerSecond; }

void TBlockingMapPanel::SetPlaying(bool playing) {
  if (playing && FSlider->value() >= FSlider->maximum()) FSlider->setValue(0);  // again from the start
  {
    const QSignalBlocker quiet(FPlay);
    FPlay->setChecked(playing);
  }
  FPlay->setText(playing ? QStringLiteral("❚❚") : QStringLiteral("▶"));
  if (playing)
    FTimer->start();
  else
    FTimer->stop();
}

bool TBlockingMapPanel::IsPlaying() const { return FTimer->isActive(); }

void TBlockingMapPanel::Advance() {
  const int next = FSlider->value() + std::max(1, FSlider->maximum() / kPlayFrames);
  FSlider->setValue(std::min(next, FSlider->maximum()));
  if (FSlider->value() >= FSlider->maximum()) SetPlaying(false);
}

TBlockingMapView TBlockingMapPanel::CurrentView() const {
  return FPicture->currentIndex() == pcBlockingTimes ? BlockingTimeView(*FMap) : StateView(*FMap, Time());
}

void TBlockingMapPanel::ShowOnPlan() {
  const bool states = FPicture->currentIndex() == pcStates;
  FSlider->setEnabled(states);
  FPlay->setEnabled(states);
  if (!states) SetPlaying(false);
  if (FMap)
    FTimeText->setText(QStringLiteral("%1 из %2 с").arg(TBlockingMap::TimeText(Time())).arg(FMap->Tmodel()));
  if (!FOn || !FMap) return;
  TGraphicQX& plan = FPlan();
  // The map speaks of the rooms the calculation had; a plan edited since then leaves the mode.
  if (plan.Rooms.size() != FMap->Timeline().Rooms.size()) return Leave();
  plan.SetRoomPaints(states ? FMap->PaintsAt(Time()) : FMap->BlockingTimePaints());
}

void TBlockingMapPanel::SaveStorey() {
  if (!FMap) return;
  const QString file = FPrompts.SaveFileName(QStringLiteral("Рисунок PNG (*.png);;Рисунок SVG (*.svg)"),
                                             QStringLiteral("png"));
  if (file.isEmpty()) return;
  TGraphicQX& plan = FPlan();
  try {
    SaveBlockingMap(plan, plan.ActiveFloor(), CurrentView(), file);
  } catch (const EFloorExportError& error) {
    FPrompts.Ask(QStringLiteral("Ошибка"), error.message(), QMessageBox::Critical, QMessageBox::Ok);
  }
}

}  // namespace qx
