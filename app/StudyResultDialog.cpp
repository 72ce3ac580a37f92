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

}  // namespace

TStudyResultDialog::TStudyResultDialog(std::vector<TStudyPlace> places,
                                       std::vector<TStudySampleResult> samples, int total, int tmodel,
                                       IUserPrompts& prompts, QWidget* parent)
    : QDialog(parent),
      FPlaces(std::move(places)),
      FSamples(std::move(samples)),
      FTmodel(tmodel),
      FPrompts(prompts),
      FChart(std::make_unique<TStudyChart>()) {
  setWindowTitle(QStringLiteral("Результаты вероятностного расчета"));
  resize(1100, 750);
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
  FSummary = new QLabel(summary, this);
  FSummary->setObjectName(QStringLiteral("StudySummary"));
  FSummary->setWordWrap(true);
  FSummary->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(FSummary);

  auto* evacuation = new QHBoxLayout;
  evacuation->addWidget(new QLabel(QStringLiteral("Время эвакуации, с:"), this));
  FEvacuation = NewNumberEdit(QStringLiteral("EvacuationTime"), this);
  FEvacuation->setMaximumWidth(100);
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
  const QStringList header = StudyPlacesHeader(FEvacuationTime);
  FTable->setColumnCount(int(header.size()));
  FTable->setRowCount(int(FRows.size()));
  FTable->setHorizontalHeaderLabels(header);
  for (int r = 0; r < int(FRows.size()); ++r) {
    const TStudyPlaceSummary& row = FRows[std::size_t(r)];
    const QStringList cells = StudyPlacesCells(row, FEvacuationTime);
    for (int c = 0; c < cells.size(); ++c) {
      auto* item = new TSortableItem(cells[c]);
      if (c == 0) {
        item->setData(Qt::UserRole, row.Place.Room * 10000.0 + row.Place.CpIdx);
        item->setData(kPlaceRole, r);
      } else if (c == 2) {
        item->setData(Qt::UserRole, row.Samples);
      } else if (c == 3 || (FEvacuationTime && c == cells.size() - 1)) {
        item->setData(Qt::UserRole, cells[c].isEmpty() ? -1.0 : cells[c].toDouble());
      } else if (c >= 4) {
        const TStudyPercentile& pc = row.Percentiles[std::size_t((c - 4) / 3)];
        const int part = (c - 4) % 3;
        item->setData(Qt::UserRole, part == 0   ? TimeKey(pc.Rank, pc.Time)
                                    : part == 1 ? TimeKey(pc.Ranks.Low, pc.Low)
                                                : TimeKey(pc.Ranks.High, pc.High));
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
