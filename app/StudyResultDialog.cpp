#include "app/StudyResultDialog.h"

#include <QApplication>
#include <QBuffer>
#include <QChartView>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/SortableTableItem.h"
#include "app/UserPrompts.h"
#include "charts/StudyChart.h"
#include "common/AtomicFile.h"
#include "params/ui/NumberField.h"

namespace qx {

namespace {

constexpr int kPlaceRole = Qt::UserRole + 1;  // the place index, in the first column

// The sort key of a time column's cell: a time, not reached after every time, no value first.
QVariant TimeKey(int rank, const std::optional<double>& time) {
  if (rank == 0) return -1.0;
  return time ? *time : 1e300;
}

// Columns of the table (StudyPlacesCells): the blocked share, then three per percentile: the
// time and the ends of its interval.
constexpr int kShareColumn = 3;
constexpr int kFirstPercentileColumn = 4;

// What an interval cell without a value says, and its tooltip.
constexpr QStringView kNoInterval = u"—";
QString NoIntervalText(const TStudyPercentile& pc, bool low) {
  return QStringLiteral("интервал не определен: менее %1 выборок")
      .arg(SamplesForConfidenceRank(pc.Percent / 100.0, low));
}

}  // namespace

QString StudyShareText(double share) {
  return QString::number(share * 100, 'f', 1).replace('.', ',') + QStringLiteral(" %");
}

TStudyResultDialog::TStudyResultDialog(std::vector<TStudyPlace> places, std::vector<TStudyEvacRoom> evacRooms,
                                       std::vector<TStudySampleResult> samples, int total, int tmodel,
                                       std::optional<double> evacuationTime, IUserPrompts& prompts,
                                       QWidget* parent)
    : QDialog(parent),
      FPlaces(std::move(places)),
      FEvacRooms(std::move(evacRooms)),
      FSamples(std::move(samples)),
      FEvac(SummariseEvacuation(FEvacRooms, FSamples)),
      FTmodel(tmodel),
      FPrompts(prompts),
      FEvacuationTime(evacuationTime),
      FChart(std::make_unique<TStudyChart>()) {
  setWindowTitle(QStringLiteral("Результаты вероятностного расчета"));
  // Wide enough for every column of a plan's table, the evacuation's too.
  resize(1480, 780);
  auto* layout = new QVBoxLayout(this);

  const int done = int(std::count_if(FSamples.begin(), FSamples.end(), [](auto& s) { return s.Ok(); }));
  QString summary =
      QStringLiteral(
          "Время блокирования каждого места по выборке: процентили 5, 50 и 95 % с "
          "доверительными интервалами %1 %, доля расчетов, в которых место заблокировано за %2 с. "
          "Учтено расчетов: %3.")
          .arg(kStudyConfidence * 100)
          .arg(tmodel)
          .arg(done);
  if (int(FSamples.size()) < total)
    summary += QStringLiteral("\nРасчет прерван: выполнено %1 из %2 расчетов, результаты неполные.")
                   .arg(FSamples.size())
                   .arg(total);
  const auto failed = std::find_if(FSamples.begin(), FSamples.end(), [](auto& s) { return !s.Ok(); });
  if (failed != FSamples.end())
    summary += QStringLiteral("\nС ошибкой: %1 (не учтены), например расчет №%2: %3")
                   .arg(int(FSamples.size()) - done)
                   .arg(failed->Number)
                   .arg(QString(failed->Error).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
  if (!FEvacRooms.empty())
    summary += FEvac.Probability
                   ? QStringLiteral(
                         "\nВероятность того, что эвакуация не обеспечена: %1 (%2 из %3 расчетов), "
                         "доверительный интервал %4 %: от %5 до %6.")
                         .arg(StudyShareText(*FEvac.Probability))
                         .arg(FEvac.Failed)
                         .arg(FEvac.Samples)
                         .arg(kStudyConfidence * 100)
                         .arg(StudyShareText(FEvac.Interval.Low), StudyShareText(FEvac.Interval.High))
                   : QStringLiteral("\nЭвакуация не проверена: нет выполненных расчетов.");
  FSummary = new QLabel(summary, this);
  FSummary->setObjectName(QStringLiteral("StudySummary"));
  FSummary->setWordWrap(true);
  FSummary->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(FSummary);

  auto* evacuation = new QHBoxLayout;
  evacuation->addWidget(new QLabel(QStringLiteral("Время эвакуации, с:"), this));
  FEvacuation = NewNumberEdit(QStringLiteral("EvacuationTime"), this);
  FEvacuation->setMaximumWidth(100);
  if (FEvacuationTime) FEvacuation->setText(NumberFieldText(*FEvacuationTime));
  evacuation->addWidget(FEvacuation);
  auto* apply = new QPushButton(QStringLiteral("Пересчитать"), this);
  apply->setObjectName(QStringLiteral("btnApplyEvacuation"));
  apply->setAutoDefault(false);
  evacuation->addWidget(apply);
  evacuation->addWidget(
      new QLabel(QStringLiteral("(пусто: без столбца вероятности блокирования до эвакуации)"), this));
  evacuation->addStretch();
  layout->addLayout(evacuation);
  connect(apply, &QPushButton::clicked, this, &TStudyResultDialog::ApplyEvacuationTime);
  connect(FEvacuation, &QLineEdit::returnPressed, this, &TStudyResultDialog::ApplyEvacuationTime);

  auto* splitter = new QSplitter(Qt::Vertical, this);
  FTable = new QTableWidget(splitter);
  FTable->setObjectName(QStringLiteral("StudyPlacesTable"));
  FTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FTable->setSelectionBehavior(QAbstractItemView::SelectItems);
  FTable->verticalHeader()->setVisible(false);
  connect(FTable, &QTableWidget::currentCellChanged, this, [this](int row) {
    if (row >= 0) ShowPlace(FTable->item(row, 0)->data(kPlaceRole).toInt());
  });
  auto* copy = new QShortcut(QKeySequence::Copy, FTable);
  connect(copy, &QShortcut::activated, this, &TStudyResultDialog::CopySelection);

  auto* chartPage = new QWidget(splitter);
  auto* chartLayout = new QVBoxLayout(chartPage);
  chartLayout->setContentsMargins(0, 0, 0, 0);
  FChartView = new QChartView(FChart->Chart(), chartPage);
  FChartView->setObjectName(QStringLiteral("StudyChart"));
  FChartView->setRenderHint(QPainter::Antialiasing);
  FChartView->setMinimumHeight(250);
  chartLayout->addWidget(FChartView, 1);
  auto* chartButtons = new QHBoxLayout;
  const auto addButton = [&](QBoxLayout* to, const QString& text, const char* name, auto slot) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, slot);
    to->addWidget(button);
  };
  addButton(chartButtons, QStringLiteral("Копировать график"), "btnCopyChart",
            &TStudyResultDialog::CopyChart);
  addButton(chartButtons, QStringLiteral("Сохранить график в PNG..."), "btnSaveChartPng",
            &TStudyResultDialog::SaveChartPng);
  addButton(chartButtons, QStringLiteral("Сохранить точки графика в CSV..."), "btnSaveChartCsv",
            &TStudyResultDialog::SaveChartCsv);
  chartButtons->addStretch();
  chartLayout->addLayout(chartButtons);
  splitter->addWidget(FTable);
  splitter->addWidget(chartPage);
  splitter->setStretchFactor(0, 1);
  splitter->setStretchFactor(1, 1);
  layout->addWidget(splitter, 1);

  auto* buttons = new QHBoxLayout;
  addButton(buttons, QStringLiteral("Копировать"), "btnCopyTable", &TStudyResultDialog::CopySelection);
  addButton(buttons, QStringLiteral("Сохранить CSV..."), "btnSaveTableCsv", &TStudyResultDialog::SaveCsv);
  buttons->addStretch();
  addButton(buttons, QStringLiteral("Закрыть"), "btnClose", &QDialog::reject);
  layout->addLayout(buttons);

  FillTable();
  if (!FPlaces.empty()) FTable->setCurrentCell(0, 1);
}

TStudyResultDialog::~TStudyResultDialog() {
  // The view took the chart over when it was set; hand it back so that only FChart deletes it.
  FChartView->setChart(new QChart);
}

QString TStudyResultDialog::Summary() const { return FSummary->text(); }

void TStudyResultDialog::FillTable() {
  FRows = SummarisePlaces(FPlaces, FSamples, FEvacuationTime);
  const int current = FChartPlace;
  FTable->setSortingEnabled(false);
  FTable->clear();
  QStringList header = StudyPlacesHeader(FEvacuationTime);
  const int evacuationColumn = FEvacuationTime ? int(header.size()) - 1 : -1;
  const int evacFailureColumn = FEvacRooms.empty() ? -1 : int(header.size());
  if (!FEvacRooms.empty()) header << QStringLiteral("Эвакуация не обеспечена");
  FTable->setColumnCount(int(header.size()));
  FTable->setRowCount(int(FRows.size()));
  FTable->setHorizontalHeaderLabels(header);
  for (int r = 0; r < int(FRows.size()); ++r) {
    const TStudyPlaceSummary& row = FRows[std::size_t(r)];
    QStringList cells = StudyPlacesCells(row, FEvacuationTime);
    if (!FEvacRooms.empty()) cells << QString();
    for (int c = 0; c < cells.size(); ++c) {
      auto* item = new TSortableItem(cells[c]);
      if (c == 0) {
        item->setData(Qt::UserRole, row.Place.Room * 10000.0 + row.Place.CpIdx);
        item->setData(kPlaceRole, r);
      } else if (c == 2) {
        item->setData(Qt::UserRole, row.Samples);
      } else if (c == kShareColumn || c == evacuationColumn) {
        const double share =
            c == kShareColumn ? row.BlockedFraction() : double(row.BlockedBeforeEvacuation) / row.Samples;
        item->setData(Qt::UserRole, row.Samples > 0 ? share : -1.0);
        if (row.Samples > 0) item->setText(StudyShareText(share));
      } else if (c == evacFailureColumn) {
        const auto room = std::find_if(FEvac.Rooms.begin(), FEvac.Rooms.end(),
                                       [&](const auto& e) { return e.Room.Room == row.Place.Room; });
        const bool shown = row.Place.CpIdx == 0 && room != FEvac.Rooms.end() && room->Probability;
        item->setData(Qt::UserRole, shown ? *room->Probability : -1.0);
        if (shown) item->setText(StudyShareText(*room->Probability));
      } else if (c >= kFirstPercentileColumn) {
        const TStudyPercentile& pc = row.Percentiles[std::size_t((c - kFirstPercentileColumn) / 3)];
        const int part = (c - kFirstPercentileColumn) % 3;
        item->setData(Qt::UserRole, part == 0   ? TimeKey(pc.Rank, pc.Time)
                                    : part == 1 ? TimeKey(pc.Ranks.Low, pc.Low)
                                                : TimeKey(pc.Ranks.High, pc.High));
        if (part > 0 && (part == 1 ? pc.Ranks.Low : pc.Ranks.High) == 0) {
          item->setText(kNoInterval.toString());
          item->setToolTip(NoIntervalText(pc, part == 1));
        }
      }
      FTable->setItem(r, c, item);
    }
  }
  FTable->resizeColumnsToContents();
  FTable->setColumnWidth(1, std::min(FTable->columnWidth(1), 300));
  FTable->setSortingEnabled(true);
  FTable->sortByColumn(0, Qt::AscendingOrder);
  if (current >= 0) ShowPlace(current);
}

bool TStudyResultDialog::ApplyEvacuationTime() {
  std::optional<double> time;
  if (!FEvacuation->text().trimmed().isEmpty()) {
    const std::optional<QList<double>> values = ReadNumberFields(
        {NumberField(FEvacuation, QStringLiteral("Время эвакуации, с"), TEmptyField::Refused)}, FPrompts);
    if (!values) return false;
    if (!((*values)[0] > 0)) {
      FPrompts.Inform(QStringLiteral("Время эвакуации должно быть больше 0."));
      FEvacuation->setFocus();
      return false;
    }
    time = (*values)[0];
  }
  FEvacuationTime = time;
  FillTable();
  // The new column is the last but the evacuation's: bring it into view.
  if (time && FTable->rowCount() > 0)
    FTable->scrollToItem(FTable->item(0, int(StudyPlacesHeader(time).size()) - 1));
  if (EvacuationTimeApplied) EvacuationTimeApplied(time);
  return true;
}

void TStudyResultDialog::ShowPlace(int place) {
  if (place < 0 || place >= int(FRows.size())) return;
  FChartPlace = place;
  FChart->Draw(FRows[std::size_t(place)], SortedPlaceTimes(FSamples, place), FTmodel);
}

void TStudyResultDialog::CopySelection() {
  // The selected cells in the order shown, one line per row; the whole table with its header
  // when nothing is selected.
  QList<QTableWidgetSelectionRange> ranges = FTable->selectedRanges();
  QString text;
  if (ranges.isEmpty()) {
    for (int c = 0; c < FTable->columnCount(); ++c)
      text += (c ? "\t" : "") + FTable->horizontalHeaderItem(c)->text();
    text += '\n';
    ranges << QTableWidgetSelectionRange(0, 0, FTable->rowCount() - 1, FTable->columnCount() - 1);
  }
  for (int r = 0; r < FTable->rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < FTable->columnCount(); ++c)
      for (const auto& range : ranges)
        if (range.topRow() <= r && r <= range.bottomRow() && range.leftColumn() <= c &&
            c <= range.rightColumn()) {
          cells << FTable->item(r, c)->text();
          break;
        }
    if (!cells.isEmpty()) text += cells.join('\t') + '\n';
  }
  QApplication::clipboard()->setText(text);
}

bool TStudyResultDialog::WriteChosenFile(const QString& filter, const QString& suffix,
                                         const QByteArray& bytes) {
  const QString name = FPrompts.SaveFileName(filter, suffix);
  if (name.isEmpty()) return false;
  const TFileWriteResult written = bytes.isEmpty() ? TFileWriteResult{} : WriteFileAtomically(name, bytes);
  if (written) return true;
  FPrompts.Inform(
      QStringLiteral("Не удалось сохранить файл \"%1\"%2.")
          .arg(name, written.reason.isEmpty() ? QString() : QStringLiteral(": ") + written.reason));
  return false;
}

bool TStudyResultDialog::SaveCsv() {
  return WriteChosenFile(QStringLiteral("Таблица CSV (*.csv)"), QStringLiteral("csv"),
                         StudyPlacesCsv(FRows, FEvacuationTime));
}

bool TStudyResultDialog::SaveChartCsv() {
  if (FChartPlace < 0) return false;
  return WriteChosenFile(QStringLiteral("Таблица CSV (*.csv)"), QStringLiteral("csv"),
                         StudyCdfCsv(SortedPlaceTimes(FSamples, FChartPlace)));
}

QByteArray TStudyResultDialog::ChartPng() const {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !FChartView->grab().save(&buffer, "PNG")) return {};
  return bytes;
}

bool TStudyResultDialog::SaveChartPng() {
  return WriteChosenFile(QStringLiteral("PNG (*.png)"), QStringLiteral("png"), ChartPng());
}

void TStudyResultDialog::CopyChart() { QApplication::clipboard()->setPixmap(FChartView->grab()); }

}  // namespace qx
