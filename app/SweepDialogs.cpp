#include "app/SweepDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>
#include <thread>

#include "app/UserPrompts.h"
#include "common/AtomicFile.h"
#include "plan/GraphicQX.h"
#include "results/SweepInput.h"
#include "results/SweepWorstCase.h"

namespace qx {

namespace {

// Passes the sweep's reports to the dialog's thread and its stop flag back.
class TQueuedSweepProgress : public ISweepProgress {
 public:
  TQueuedSweepProgress(QObject* receiver, std::function<void(const TSweepStatus&)> show,
                       const std::atomic<bool>& stop)
      : FReceiver(receiver), FShow(std::move(show)), FStop(stop) {}
  void Update(const TSweepStatus& status) override {
    QMetaObject::invokeMethod(
        FReceiver, [show = FShow, status] { show(status); }, Qt::QueuedConnection);
  }
  bool ShouldStop() override { return FStop; }

 private:
  QObject* FReceiver;
  std::function<void(const TSweepStatus&)> FShow;
  const std::atomic<bool>& FStop;
};

// Numbers sort as numbers: the sort key, when there is one, sits in Qt::UserRole.
class TSortableItem : public QTableWidgetItem {
 public:
  using QTableWidgetItem::QTableWidgetItem;
  bool operator<(const QTableWidgetItem& other) const override {
    const QVariant a = data(Qt::UserRole), b = other.data(Qt::UserRole);
    if (a.isValid() && b.isValid()) return a.toDouble() < b.toDouble();
    return QTableWidgetItem::operator<(other);
  }
};

}  // namespace

TSweepProgressDialog::TSweepProgressDialog(const TSweepInput& input, int jobs, QWidget* parent)
    : QDialog(parent), FInput(input), FJobs(jobs) {
  setWindowTitle(QStringLiteral("Расчет для всех помещений"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  FStatus = new QLabel(QStringLiteral("Расчет начинается..."), this);
  FStatus->setWordWrap(true);
  FStatus->setMinimumWidth(420);
  FStatus->setMinimumHeight(FStatus->fontMetrics().lineSpacing() * 3);  // room for the running names
  FStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  FBar = new QProgressBar(this);
  FBar->setRange(0, 1000);
  FStopButton = new QPushButton(QStringLiteral("Прервать"), this);
  FStopButton->setObjectName(QStringLiteral("btnStopSweep"));
  connect(FStopButton, &QPushButton::clicked, this, &TSweepProgressDialog::RequestStop);
  layout->addWidget(FStatus);
  layout->addWidget(FBar);
  layout->addWidget(FStopButton, 0, Qt::AlignRight);
}

TSweepResult TSweepProgressDialog::Run() {
  TSweepResult result;
  TQueuedSweepProgress progress(
      this, [this](const TSweepStatus& s) { ShowStatus(s); }, FStop);
  FRunning = true;
  std::thread worker([&] {
    try {
      result = RunSweep(FInput, FJobs, &progress);
    } catch (const std::exception&) {  // no worker thread: nothing was calculated
    }
    QMetaObject::invokeMethod(
        this,
        [this] {
          FRunning = false;
          accept();
        },
        Qt::QueuedConnection);
  });
  exec();
  worker.join();
  FRunning = false;
  return result;
}

void TSweepProgressDialog::RequestStop() {
  FStop = true;
  FStopButton->setEnabled(false);
  FStatus->setText(QStringLiteral("Расчет прерывается: дожидаемся сценариев, которые уже идут..."));
}

void TSweepProgressDialog::reject() {
  // Closing while the sweep runs stops it; the dialog closes once the scenarios under way end.
  if (FRunning)
    RequestStop();
  else
    QDialog::reject();
}

void TSweepProgressDialog::ShowStatus(const TSweepStatus& status) {
  FBar->setValue(int(status.Fraction * 1000));
  if (!FStop) FStatus->setText(QStringLiteral("Сценарии: ") + SweepStatusText(FInput, status));
}

TSweepResultDialog::TSweepResultDialog(const TSweepResult& sweep, IUserPrompts& prompts, QWidget* parent)
    : QDialog(parent), FRows(WorstCase(sweep)), FPrompts(prompts) {
  setWindowTitle(QStringLiteral("Наихудший очаг для каждого помещения"));
  resize(900, 520);
  auto* layout = new QVBoxLayout(this);

  QString summary = QStringLiteral(
                        "Для каждого помещения и расчетной точки: самое раннее время блокирования по всем "
                        "сценариям, опасный фактор и помещение с очагом. Пусто: не достигнуто за %1 с.")
                        .arg(sweep.Tmodel);
  if (sweep.Stopped)
    summary += QStringLiteral("\nРасчет прерван: рассчитано сценариев %1 из %2.")
                   .arg(int(sweep.Scenarios.size()) - sweep.NotRunCount())
                   .arg(sweep.Scenarios.size());
  for (const TSweepScenario& s : sweep.Scenarios)
    if (s.State == TSweepScenario::ssFailed)
      summary +=
          QStringLiteral("\nОчаг в помещении %1 \"%2\": ошибка: %3")
              .arg(s.FireRoom + 1)
              .arg(s.FireRoomName, QString(s.Error).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
  auto* label = new QLabel(summary, this);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(label);

  const QStringList header = WorstCaseHeader();
  FTable = new QTableWidget(int(FRows.size()), int(header.size()), this);
  FTable->setObjectName(QStringLiteral("WorstCaseTable"));
  FTable->setHorizontalHeaderLabels(header);
  FTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FTable->verticalHeader()->setVisible(false);
  for (int r = 0; r < int(FRows.size()); ++r) {
    const TWorstCaseRow& row = FRows[std::size_t(r)];
    const QStringList cells = WorstCaseCells(row);
    for (int c = 0; c < cells.size(); ++c) {
      auto* item = new TSortableItem(cells[c]);
      if (c == 0) item->setData(Qt::UserRole, row.Room * 10000.0 + row.CpIdx);
      if (c == 2) item->setData(Qt::UserRole, row.Reached ? row.Time : sweep.Tmodel + 1.0);  // unblocked last
      FTable->setItem(r, c, item);
    }
  }
  FTable->resizeColumnsToContents();
  FTable->horizontalHeader()->setStretchLastSection(true);
  FTable->setSortingEnabled(true);
  FTable->sortByColumn(0, Qt::AscendingOrder);
  layout->addWidget(FTable);
  auto* copy = new QShortcut(QKeySequence::Copy, FTable);
  connect(copy, &QShortcut::activated, this, &TSweepResultDialog::CopySelection);

  auto* buttons = new QDialogButtonBox(this);
  connect(buttons->addButton(QStringLiteral("Копировать"), QDialogButtonBox::ActionRole),
          &QPushButton::clicked, this, &TSweepResultDialog::CopySelection);
  connect(buttons->addButton(QStringLiteral("Сохранить CSV..."), QDialogButtonBox::ActionRole),
          &QPushButton::clicked, this, &TSweepResultDialog::SaveCsv);
  connect(buttons->addButton(QStringLiteral("Закрыть"), QDialogButtonBox::RejectRole), &QPushButton::clicked,
          this, &QDialog::reject);
  layout->addWidget(buttons);
}

void TSweepResultDialog::CopySelection() {
  // The selected cells in the order shown, one line per row; the whole table when nothing is
  // selected, with its header.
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

bool TSweepResultDialog::SaveCsv() {
  const QString name = FPrompts.SaveFileName(QStringLiteral("Таблица CSV (*.csv)"), QStringLiteral("csv"));
  if (name.isEmpty()) return false;
  const TFileWriteResult written = WriteFileAtomically(name, WorstCaseCsv(FRows));
  if (written) return true;
  FPrompts.Inform(QStringLiteral("Не удалось сохранить файл \"%1\": %2.").arg(name, written.reason));
  return false;
}

void RunSweepCommand(QWidget* parent, TGraphicQX& plan, IUserPrompts& prompts) {
  if (plan.Rooms.empty()) {
    prompts.Inform(QStringLiteral("В плане нет помещений."));
    return;
  }
  // Only the fire room differs between the scenarios, and the plan check asks nothing of it
  // but that it exists: one check with any room marked stands for all of them.
  const int marked = plan.FireRoom();
  if (marked < 0) plan.SetFireRoom(0);
  const bool checked = plan.CheckErrors();
  plan.SetFireRoom(marked);
  if (!checked) return;

  std::unique_ptr<TSweepInput> input;
  try {
    input = std::make_unique<TSweepInput>(plan, std::vector<int>{});
  } catch (const std::exception& e) {
    prompts.Inform(QStringLiteral("Ошибка при инициализации расчета: \r\n") + QString::fromUtf8(e.what()));
    return;
  }
  TSweepProgressDialog progress(*input, DefaultSweepJobs(), parent);
  const TSweepResult sweep = progress.Run();
  progress.hide();
  TSweepResultDialog results(sweep, prompts, parent);
  results.exec();
}

}  // namespace qx
