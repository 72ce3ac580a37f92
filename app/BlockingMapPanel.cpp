#include "app/BlockingMapPanel.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSlider>
#include <QStandardItemModel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "app/EvacuationRun.h"
#include "app/UserPrompts.h"
#include "plan/FloorExport.h"
#include "plan/GraphicQX.h"
#include "results/BlockingMapPicture.h"
#include "results/EvacMarginMap.h"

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
      FSave(new QToolButton),
      FBack(new QToolButton),
      FFireText(new QLabel),
      FLegend(new QWidget),
      FStaleText(new QLabel(QStringLiteral("План изменен — пересчитайте"))),
      FTimer(new QTimer(this)) {
  setObjectName(QStringLiteral("BlockingMapPanel"));
  setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
  FPicture->setObjectName(QStringLiteral("cbBlockingMapPicture"));
  FPicture->addItems({QStringLiteral("Состояние в момент времени"), QStringLiteral("Время блокирования"),
                      QStringLiteral("Запас времени эвакуации")});
  FSlider->setObjectName(QStringLiteral("BlockingMapSlider"));
  FPlay->setObjectName(QStringLiteral("BlockingMapPlay"));
  FPlay->setCheckable(true);
  FPlay->setFixedWidth(FPlay->fontMetrics().horizontalAdvance(QStringLiteral("❚❚")) +
                       16);  // the slider keeps its place
  FPlay->setToolTip(QStringLiteral("Воспроизвести / пауза"));
  FTimeText->setMinimumWidth(
      FTimeText->fontMetrics().horizontalAdvance(QStringLiteral("0000,0 с из 0000 с")));
  FSave->setText(QStringLiteral("Сохранить..."));
  FSave->setToolTip(QStringLiteral("Сохранить карту текущего этажа в PNG или SVG"));
  FBack->setObjectName(QStringLiteral("BlockingMapBack"));
  FBack->setText(QStringLiteral("К результатам сценариев"));
  FBack->setToolTip(QStringLiteral("Снова открыть результаты расчета для всех помещений"));
  FBack->hide();
  FFireText->setObjectName(QStringLiteral("BlockingMapFire"));
  FLegend->setObjectName(QStringLiteral("BlockingMapLegend"));
  new QHBoxLayout(FLegend);
  FLegend->layout()->setContentsMargins(0, 0, 0, 0);
  FStaleText->setObjectName(QStringLiteral("BlockingMapStale"));
  FStaleText->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
  // Shown or not, the note keeps its place: the line does not jump when the plan changes.
  QSizePolicy keep = FStaleText->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  FStaleText->setSizePolicy(keep);
  FStaleText->hide();
  auto* leave = new QToolButton;
  leave->setText(QStringLiteral("Выйти"));
  leave->setToolTip(QStringLiteral("Вернуться к обычному виду плана"));

  auto* body = new QWidget;
  auto* lines = new QVBoxLayout(body);
  auto* row = new QHBoxLayout;
  row->addWidget(FPicture);
  row->addWidget(FPlay);
  row->addWidget(FSlider, 1);
  row->addWidget(FTimeText);
  row->addWidget(FSave);
  row->addWidget(FBack);
  row->addWidget(leave);
  // The fire and the note, then the legend on a line of its own: the margins' legend alone is
  // as wide as a small window.
  auto* below = new QHBoxLayout;
  below->addWidget(FFireText);
  below->addStretch(1);
  below->addWidget(FStaleText);
  auto* legend = new QHBoxLayout;
  legend->addWidget(FLegend);
  legend->addStretch(1);
  lines->addLayout(row);
  lines->addLayout(below);
  lines->addLayout(legend);
  setWidget(body);

  FToggle.setCheckable(true);
  FToggle.setEnabled(false);
  FTimer->setInterval(kPlayIntervalMs);
  connect(FTimer, &QTimer::timeout, this, [this] { Advance(); });
  connect(FPlay, &QToolButton::toggled, this, [this](bool on) { SetPlaying(on); });
  connect(FSlider, &QSlider::valueChanged, this, [this] { ShowOnPlan(); });
  connect(FPicture, &QComboBox::currentIndexChanged, this, [this] { ShowOnPlan(); });
  connect(FSave, &QToolButton::clicked, this, [this] { SaveStorey(); });
  // Called later: the sweep's window is modal and must not open inside the button's click.
  connect(FBack, &QToolButton::clicked, this, [this] {
    if (FBackTo) QTimer::singleShot(0, this, FBackTo);
  });
  connect(leave, &QToolButton::clicked, this, [this] { Leave(); });
  SetPlaying(false);
  hide();
}

void TBlockingMapPanel::SetMap(TBlockingTimeline timeline, bool enter, std::function<void()> back) {
  SetPlaying(false);
  FBackTo = std::move(back);
  FBack->setVisible(bool(FBackTo));
  FMap.emplace(std::move(timeline));
  FMapRevision = FPlan().Revision();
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

void TBlockingMapPanel::SetEvacuation(std::shared_ptr<const TEvacuationRun> run) {
  FEvacuation = std::move(run);
  ShowOnPlan();
}

QString TBlockingMapPanel::EvacMarginUnavailable() const {
  if (!FEvacuation)
    return QStringLiteral("Выполните «Расчет эвакуации»: запас времени считается по путям эвакуации");
  if (FMap && FEvacuation->FireRoom != FMap->Timeline().FireRoom)
    return QStringLiteral("Расчет эвакуации выполнен для другого очага: выполните его снова");
  if (FEvacuation->Revision != FMapRevision || FEvacuation->Revision != FPlan().Revision())
    return QStringLiteral("План изменен после расчета эвакуации: выполните его снова");
  return {};
}

void TBlockingMapPanel::Forget() {
  Leave();
  FMap.reset();
  FEvacuation.reset();
  FBackTo = nullptr;
  FBack->hide();
  FToggle.setEnabled(false);
  EnableControls();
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
  switch (FPicture->currentIndex()) {
    case pcBlockingTimes:
      return BlockingTimeView(*FMap);
    case pcEvacMargin:
      return EvacMarginView(int(FPlan().Rooms.size()), FEvacuation->Result, FEvacuation->Check,
                            FEvacuation->FireRoom);
    default:
      return StateView(*FMap, Time());
  }
}

bool TBlockingMapPanel::IsStale() const {
  if (!FMap) return false;
  const TGraphicQX& plan = FPlan();
  return plan.Revision() != FMapRevision || plan.Rooms.size() != FMap->Timeline().Rooms.size();
}

void TBlockingMapPanel::PlanChanged() {
  if (FMap && FStaleText->isHidden() && IsStale()) ShowOnPlan();
}

void TBlockingMapPanel::EnableControls() {
  const bool fits = FMap && !IsStale();
  // The margins of another fire or plan are never shown: the map falls back to blocking times.
  const QString noMargin = EvacMarginUnavailable();
  auto& choices = static_cast<QStandardItemModel&>(*FPicture->model());
  choices.item(pcEvacMargin)->setEnabled(noMargin.isEmpty());
  FPicture->setItemData(pcEvacMargin,
                        noMargin.isEmpty()
                            ? QStringLiteral("Наименьший запас времени эвакуации в помещениях, "
                                             "через которые проходят пути")
                            : noMargin,
                        Qt::ToolTipRole);
  if (!noMargin.isEmpty() && FPicture->currentIndex() == pcEvacMargin) {
    const QSignalBlocker quiet(FPicture);
    FPicture->setCurrentIndex(pcBlockingTimes);
  }
  const bool states = FPicture->currentIndex() == pcStates;
  FPicture->setEnabled(fits);
  FSlider->setEnabled(fits && states);
  FPlay->setEnabled(fits && states);
  FSave->setEnabled(fits);
  FFireText->setEnabled(fits);
  FLegend->setEnabled(fits);
  FTimeText->setEnabled(fits);
  FStaleText->setVisible(FMap && !fits);
  if (!fits || !states) SetPlaying(false);
}

void TBlockingMapPanel::ShowLegend(const TBlockingMapView& view) {
  QLayout& row = *FLegend->layout();
  while (QLayoutItem* item = row.takeAt(0)) {
    delete item->widget();
    delete item;
  }
  const QColor usual = UsualRoomFill(FPlan());
  const int side = fontMetrics().height() - 2;
  for (const TMapLegendItem& item : view.Legend) {
    QPixmap swatch(side * 2, side);
    swatch.fill(item.Colour.isValid() ? item.Colour : usual);
    QPainter(&swatch).drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    auto* colour = new QLabel;
    colour->setPixmap(swatch);
    auto* text = new QLabel(item.Text);
    text->setObjectName(QStringLiteral("BlockingMapLegendText"));
    row.addWidget(colour);
    row.addWidget(text);
  }
}

void TBlockingMapPanel::ShowOnPlan() {
  EnableControls();
  if (!FMap) return;
  FTimeText->setText(QStringLiteral("%1 из %2 с").arg(TBlockingMap::TimeText(Time())).arg(FMap->Tmodel()));
  const bool stale = IsStale();
  FFireText->setText(stale ? QString() : FireRoomLine(FPlan(), FMap->Timeline().FireRoom));
  if (!FOn) return;
  TGraphicQX& plan = FPlan();
  // A map of another plan shows nothing of itself on this one.
  if (stale) return plan.SetRoomPaints({});
  const TBlockingMapView view = CurrentView();
  ShowLegend(view);
  plan.SetRoomPaints(view.Paints);
}

QString TBlockingMapPanel::FireText() const { return FFireText->text(); }

QStringList TBlockingMapPanel::LegendTexts() const {
  QStringList texts;
  for (const QLabel* text : FLegend->findChildren<QLabel*>(QStringLiteral("BlockingMapLegendText")))
    texts << text->text();
  return texts;
}

QString TBlockingMapPanel::StaleText() const {
  return FStaleText->isHidden() ? QString() : FStaleText->text();
}

void TBlockingMapPanel::SaveStorey() {
  if (!FMap || IsStale()) return;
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
