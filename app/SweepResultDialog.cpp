#include "app/SweepResultDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <utility>

#include "app/SortableTableItem.h"
#include "app/TableText.h"
#include "app/UserPrompts.h"
#include "app/WindowSizeMemory.h"
#include "common/AtomicFile.h"
#include "results/BlockingTimeColour.h"
#include "results/EvacReport.h"

namespace qx {

namespace {

QTableWidgetItem* KeyedItem(const QString& text, double key) {
  auto* item = new TSortableItem(text);
  item->setData(Qt::UserRole, key);
  return item;
}

// A blocking time on the colour scale; places not blocked sort last and stay plain.
QTableWidgetItem* TimeItem(const QString& text, double time, int tmodel) {
  QTableWidgetItem* item = KeyedItem(text, time < tmodel ? time : tmodel + 1.0);
  const QColor colour = BlockingTimeColour(time, tmodel);
  if (colour.isValid()) {
    item->setBackground(colour);
    item->setForeground(Qt::black);
  }
  return item;
}

QTableWidget* NewTable(const QString& name, const QStringList& header, std::size_t rows, QWidget* parent) {
  auto* table = new QTableWidget(int(rows), int(header.size()), parent);
  table->setObjectName(name);
  // Long headers break after their colon; the whole text is kept for copying and as the tooltip.
  for (int c = 0; c < header.size(); ++c) {
    auto* item =
        new QTableWidgetItem(QString(header[c]).replace(QStringLiteral(": "), QStringLiteral(":\n")));
    item->setData(Qt::UserRole, header[c]);
    item->setToolTip(header[c]);
    table->setHorizontalHeaderItem(c, item);
  }
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->verticalHeader()->setVisible(false);
  return table;
}

// A scenario's evacuation, green when ensured, red when not; sorts by the people not ensured.
QTableWidgetItem* EvacItem(const TSweepEvacOutcome* outcome) {
  if (!outcome) return KeyedItem(QString(), -1);
  QTableWidgetItem* item = KeyedItem(SweepEvacVerdictText(*outcome), double(outcome->PeopleNotEnsured));
  item->setBackground(EvacVerdictColour(outcome->Ensured ? TEvacVerdict::Ok : TEvacVerdict::Blocked));
  item->setForeground(Qt::black);
  return item;
}

// Filled: sorting on, by the first column.
void StartSorting(QTableWidget& table) {
  table.setSortingEnabled(true);
  table.sortByColumn(0, Qt::AscendingOrder);
}

}  // namespace

TSweepResultDialog::TSweepResultDialog(const TSweepResult& sweep, IUserPrompts& prompts,
                                       std::function<void(int fireRoom)> calculateFire,
                                       std::function<void(int fireRoom)> showOnMap,
                                       const TSweepEvacSummary& evacuation,
                                       std::function<void(int fireRoom)> evacuateFire, QWidget* parent)
    : QDialog(parent),
      FRows(WorstCase(sweep)),
      FMatrix(SweepMatrix(sweep)),
      FDesign(DesignFire(sweep)),
      FPrompts(prompts) {
  setWindowTitle(QStringLiteral("Результаты расчета для всех помещений"));
  setObjectName(QStringLiteral("SweepResults"));
  resize(1000, 600);
  auto* layout = new QVBoxLayout(this);

  QString summary =
      QStringLiteral(
          "Наихудший очаг: для каждого помещения и расчетной точки самое раннее время блокирования "
          "по всем сценариям и при очаге в другом помещении. Матрица сценариев: время блокирования "
          "каждого места при очаге в каждом помещении. Пусто: не достигнуто за %1 с.")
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
  if (!evacuation.Note.isEmpty()) summary += QStringLiteral("\nЭвакуация не проверена: ") + evacuation.Note;
  layout->addWidget(new QLabel(summary, this));

  auto* design = new QHBoxLayout;
  auto* designText = new QVBoxLayout;
  auto* designLabel = new QLabel(DesignFireText(FDesign, sweep.Tmodel), this);
  designLabel->setObjectName(QStringLiteral("DesignFireText"));
  QFont bold = designLabel->font();
  bold.setBold(true);
  designLabel->setFont(bold);
  designText->addWidget(designLabel);
  QLabel* evacLabel = nullptr;
  if (evacuation.Checks && evacuation.Checks->Worst) {
    evacLabel = new QLabel(SweepEvacWorstText(*evacuation.Checks->Worst), this);
    evacLabel->setObjectName(QStringLiteral("EvacuationWorstFireText"));
    evacLabel->setFont(bold);
  }
  if (calculateFire && FDesign.Found)
    designText->addWidget(
        new QLabel(QStringLiteral("Кнопка отмечает помещение %1 как помещение с очагом в проекте "
                                  "(вернуть прежнее: «Отменить», Ctrl+Z) и выполняет расчет с "
                                  "показом результатов.")
                       .arg(FDesign.FireRoom + 1),
                   this));
  for (QLabel* text : findChildren<QLabel*>()) {
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  }
  design->addLayout(designText, 1);
  if (calculateFire) {
    FDesignButton = new QPushButton(QStringLiteral("Рассчитать расчетный пожар"), this);
    FDesignButton->setObjectName(QStringLiteral("btnCalculateDesignFire"));
    FDesignButton->setEnabled(FDesign.Found);
    connect(FDesignButton, &QPushButton::clicked, this,
            [this, calculateFire = std::move(calculateFire)] { calculateFire(FDesign.FireRoom); });
    design->addWidget(FDesignButton, 0, Qt::AlignTop);
  }
  layout->addLayout(design);
  if (evacLabel) {
    // A row of its own, as the design fire's: its button would stand at the right.
    auto* evacRow = new QHBoxLayout;
    evacRow->addWidget(evacLabel, 1);
    if (evacuateFire) {
      // The panel opens beside the plan, which this window would hide.
      FEvacuationButton = new QPushButton(QStringLiteral("Показать эвакуацию при этом пожаре"), this);
      FEvacuationButton->setObjectName(QStringLiteral("btnEvacuateWorstFire"));
      FEvacuationButton->setToolTip(
          QStringLiteral(
              "Отмечает помещение %1 как помещение с очагом в проекте (вернуть прежнее: «Отменить», "
              "Ctrl+Z), закрывает это окно и выполняет расчет эвакуации")
              .arg(evacuation.Checks->Worst->FireRoom + 1));
      const int worstRoom = evacuation.Checks->Worst->FireRoom;
      connect(FEvacuationButton, &QPushButton::clicked, this,
              [this, worstRoom, evacuateFire = std::move(evacuateFire)] {
                accept();
                evacuateFire(worstRoom);
              });
      evacRow->addWidget(FEvacuationButton, 0, Qt::AlignTop);
    }
    layout->addLayout(evacRow);
  }

  FPages = new QTabWidget(this);
  FPages->setObjectName(QStringLiteral("SweepPages"));
  const QStringList header = WorstCaseHeader();
  FWorstTable = NewTable(QStringLiteral("WorstCaseTable"), header, FRows.size(), this);
  for (int r = 0; r < int(FRows.size()); ++r) {
    const TWorstCaseRow& row = FRows[std::size_t(r)];
    const QStringList cells = WorstCaseCells(row);
    for (int c = 0; c < cells.size(); ++c) {
      const TWorstFire& fire = c < 5 ? row.Worst : row.Elsewhere;
      QTableWidgetItem* item = nullptr;
      if (c == 0)
        item = KeyedItem(cells[c], row.Room * 10000.0 + row.CpIdx);
      else if (c == 2 || c == 5)
        item = TimeItem(cells[c], fire.Time, sweep.Tmodel);
      else if (c == 4 || c == 7)
        item = KeyedItem(cells[c], fire.Reached ? fire.FireRoom : 1e9);
      else
        item = new TSortableItem(cells[c]);
      FWorstTable->setItem(r, c, item);
    }
  }
  StartSorting(*FWorstTable);
  FWorstTable->resizeColumnsToContents();  // after sorting: the header's arrow takes room too
  FWorstTable->horizontalHeader()->setStretchLastSection(true);
  FPages->addTab(FWorstTable, QStringLiteral("Наихудший очаг"));

  // With the evacuation, its column follows the fire room's, before the places.
  const TSweepEvacuation* checks = evacuation.Checks ? &*evacuation.Checks : nullptr;
  const int firstTime = checks ? 2 : 1;
  FMatrixHeader = SweepMatrixHeader(FMatrix);
  if (checks) FMatrixHeader.insert(1, QStringLiteral("Эвакуация"));
  FMatrixTable = NewTable(QStringLiteral("SweepMatrixTable"), FMatrixHeader, FMatrix.Rows.size(), this);
  for (int r = 0; r < int(FMatrix.Rows.size()); ++r) {
    const TSweepMatrix::TRow& row = FMatrix.Rows[std::size_t(r)];
    QStringList cells = SweepMatrixCells(FMatrix, row);
    FMatrixTable->setItem(r, 0, KeyedItem(cells[0], row.FireRoom));
    if (checks) {
      QTableWidgetItem* item = EvacItem(checks->Of(row.FireRoom));
      cells.insert(1, item->text());
      FMatrixTable->setItem(r, 1, item);
    }
    for (int c = firstTime; c < cells.size(); ++c)
      FMatrixTable->setItem(r, c, TimeItem(cells[c], row.Times[std::size_t(c - firstTime)], FMatrix.Tmodel));
    FMatrixCells.push_back(cells);
  }
  StartSorting(*FMatrixTable);
  FMatrixTable->resizeColumnsToContents();
  // Long place names would make the columns wide; the header's tooltip gives the whole name.
  for (int c = firstTime; c < FMatrixTable->columnCount(); ++c)
    FMatrixTable->setColumnWidth(c, std::min(FMatrixTable->columnWidth(c), 160));
  FPages->addTab(FMatrixTable, QStringLiteral("Матрица сценариев"));
  layout->addWidget(FPages, 1);

  auto* copy = new QShortcut(QKeySequence::Copy, FPages);
  connect(copy, &QShortcut::activated, this, &TSweepResultDialog::CopySelection);
  auto* buttons = new QDialogButtonBox(this);
  connect(buttons->addButton(QStringLiteral("Копировать"), QDialogButtonBox::ActionRole),
          &QPushButton::clicked, this, &TSweepResultDialog::CopySelection);
  connect(buttons->addButton(QStringLiteral("Сохранить CSV..."), QDialogButtonBox::ActionRole),
          &QPushButton::clicked, this, &TSweepResultDialog::SaveCsv);
  if (showOnMap) {
    QPushButton* map = buttons->addButton(QStringLiteral("Показать на карте"), QDialogButtonBox::ActionRole);
    map->setObjectName(QStringLiteral("btnShowScenarioOnMap"));
    map->setToolTip(
        QStringLiteral("Рассчитать пожар в помещении выбранной строки матрицы и показать на плане, "
                       "как распространяется дым"));
    const auto enable = [this, map] {
      map->setEnabled(FPages->currentWidget() == FMatrixTable && SelectedMatrixFireRoom() >= 0);
    };
    connect(FPages, &QTabWidget::currentChanged, map, enable);
    connect(FMatrixTable, &QTableWidget::itemSelectionChanged, map, enable);
    enable();
    connect(map, &QPushButton::clicked, this, [this, showOnMap = std::move(showOnMap)] {
      const int room = SelectedMatrixFireRoom();
      if (room < 0) return;
      accept();  // the map is on the plan, under this window
      showOnMap(room);
    });
  }
  connect(buttons->addButton(QStringLiteral("Закрыть"), QDialogButtonBox::RejectRole), &QPushButton::clicked,
          this, &QDialog::reject);
  layout->addWidget(buttons);
}

void TSweepResultDialog::KeepSizeIn(const QString& iniFile) {
  FIniFile = iniFile;
  resize(StoredWindowSize(iniFile, *this, size()));
}

void TSweepResultDialog::done(int result) {
  StoreWindowSize(FIniFile, *this);
  QDialog::done(result);
}

int TSweepResultDialog::SelectedMatrixFireRoom() const {
  const QTableWidgetItem* current = FMatrixTable->currentItem();
  if (!current || !current->isSelected()) return -1;
  const QTableWidgetItem* key = FMatrixTable->item(current->row(), 0);
  return key ? key->data(Qt::UserRole).toInt() : -1;
}

QTableWidget& TSweepResultDialog::ShownTable() const {
  return FPages->currentWidget() == FMatrixTable ? *FMatrixTable : *FWorstTable;
}

void TSweepResultDialog::CopySelection() {
  QApplication::clipboard()->setText(TableSelectionText(ShownTable()));
}

bool TSweepResultDialog::SaveCsv() {
  const QString name = FPrompts.SaveFileName(QStringLiteral("Таблица CSV (*.csv)"), QStringLiteral("csv"));
  if (name.isEmpty()) return false;
  const QByteArray csv =
      &ShownTable() == FMatrixTable ? SweepCsv(FMatrixHeader, FMatrixCells) : WorstCaseCsv(FRows);
  const TFileWriteResult written = WriteFileAtomically(name, csv);
  if (written) return true;
  FPrompts.Inform(QStringLiteral("Не удалось сохранить файл \"%1\": %2.").arg(name, written.reason));
  return false;
}

}  // namespace qx
