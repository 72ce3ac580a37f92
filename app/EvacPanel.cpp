/*
 * Presents one finished evacuation run as a table of rooms, a table of the selected room's
 * segments and routes drawn over the plan. SetRun takes the run, works out a path for each room
 * result and refills everything. After that a change of selection refills the segments and sends
 * the routes to the view again. The index into the run's Result.Rooms ties the parts together: it
 * finds the check, the path and the table row, whatever the sorting. When the plan no longer
 * matches the run, the controls are disabled and the view gets an empty list of routes.
 */
#include "app/EvacPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <limits>

#include "app/EvacuationRun.h"
#include "app/PlanScen.h"
#include "app/SortableTableItem.h"
#include "app/TableText.h"
#include "app/UserPrompts.h"
#include "common/AtomicFile.h"
#include "evac/EvacTable.h"
#include "plan/GraphicQX.h"
#include "results/BlockingMapPicture.h"
#include "results/SweepWorstCase.h"

namespace qx {

namespace {

// Where the rooms' table keeps the row's entry of TEvacResult::Rooms (UserRole is the sort key).
constexpr int kRoomIndexRole = Qt::UserRole + 1;
constexpr double kAllRoutesWidth = 3;
// The selected route is drawn wider than the others, so it stands out when all routes are on.
constexpr double kSelectedRouteWidth = 4;

// The columns of EvacRoomTableHeader that hold numbers.
enum TRoomColumn { rcName, rcPeople, rcExit, rcTime, rcTimeFromFire, rcMargin, rcVerdict };

// The table is made without a parent; the layout it is put into gives it one. The column count
// comes from the header, so the cells filled in later must agree with that header.
QTableWidget* MakeTable(const char* name, const QStringList& header) {
  auto* table = new QTableWidget(0, int(header.size()));
  table->setObjectName(QString::fromLatin1(name));
  table->setHorizontalHeaderLabels(header);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->verticalHeader()->hide();
  table->horizontalHeader()->setStretchLastSection(true);
  return table;
}

// A cell whose number sorts as a number; a cell without one ("-") sorts after every number.
QTableWidgetItem* NumberItem(const QString& text, const std::optional<double>& value) {
  auto* item = new TSortableItem(text);
  item->setData(Qt::UserRole, value.value_or(std::numeric_limits<double>::infinity()));
  item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

}  // namespace

// Blue, a colour RouteColour gives to no verdict.
const QColor TEvacPanel::kSelectedRoute(20, 90, 230);

// The three failing verdicts share the red after the switch. With no default branch, a compiler
// that checks enum switches can point out a verdict added later; until it gets a case it shows
// red.
QColor TEvacPanel::RowColour(TEvacVerdict verdict) {
  switch (verdict) {
    case TEvacVerdict::Ok:
      return {212, 240, 212};
    case TEvacVerdict::Unknown:
      return {255, 232, 170};
    case TEvacVerdict::Blocked:
    case TEvacVerdict::Congestion:
    case TEvacVerdict::NoRoute:
      break;
  }
  return {247, 205, 205};
}

// The same grouping as RowColour, in stronger shades for lines over the plan.
QColor TEvacPanel::RouteColour(TEvacVerdict verdict) {
  switch (verdict) {
    case TEvacVerdict::Ok:
      return {30, 150, 30};
    case TEvacVerdict::Unknown:
      return {235, 150, 0};
    case TEvacVerdict::Blocked:
    case TEvacVerdict::Congestion:
    case TEvacVerdict::NoRoute:
      break;
  }
  return {215, 25, 25};
}

TEvacPanel::TEvacPanel(QWidget* parent, std::function<TGraphicQX&()> plan, IUserPrompts& prompts,
                       TPlanScen& view)
    : QDockWidget(QStringLiteral("Расчет эвакуации"), parent),
      FPlan(std::move(plan)),
      FPrompts(prompts),
      FView(view),
      FRooms(MakeTable("EvacRoomTable", EvacRoomTableHeader())),
      FSegments(MakeTable("EvacSegmentTable", EvacSegmentTableHeader())),
      FSegmentsTitle(new QLabel),
      FAllRoutes(new QCheckBox(QStringLiteral("Все маршруты"))),
      FCopy(new QToolButton),
      FSave(new QToolButton),
      FFireText(new QLabel),
      FClosing(new QLabel),
      FStaleText(new QLabel(QStringLiteral("План изменен — пересчитайте"))) {
  setObjectName(QStringLiteral("EvacPanel"));
  // DockWidgetFloatable is left out, so the panel can be moved between dock areas but not torn off
  // into its own window.
  setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
  FRooms->setSelectionBehavior(QAbstractItemView::SelectRows);
  FRooms->setSelectionMode(QAbstractItemView::SingleSelection);
  // Room order until a header is clicked.
  FRooms->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  FRooms->setSortingEnabled(true);
  FSegments->setSelectionMode(QAbstractItemView::NoSelection);
  FSegmentsTitle->setObjectName(QStringLiteral("EvacSegmentsTitle"));
  FAllRoutes->setObjectName(QStringLiteral("EvacAllRoutes"));
  FAllRoutes->setToolTip(QStringLiteral("Показать на плане пути всех помещений, цвет — по выводу"));
  FCopy->setText(QStringLiteral("Копировать"));
  FCopy->setToolTip(QStringLiteral("Копировать выделенные ячейки или всю таблицу помещений"));
  FSave->setText(QStringLiteral("Сохранить CSV..."));
  FSave->setToolTip(QStringLiteral("Сохранить таблицу помещений в файл CSV"));
  FFireText->setObjectName(QStringLiteral("EvacFire"));
  FClosing->setObjectName(QStringLiteral("EvacClosingLine"));
  FClosing->setStyleSheet(QStringLiteral("font-weight: bold"));
  FStaleText->setObjectName(QStringLiteral("EvacStale"));
  FStaleText->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
  QSizePolicy keep = FStaleText->sizePolicy();
  // The hidden label keeps its place, so the row of controls does not shift when the warning
  // appears.
  keep.setRetainSizeWhenHidden(true);
  FStaleText->setSizePolicy(keep);
  FStaleText->hide();

  auto* roomsPart = new QWidget;
  auto* roomLines = new QVBoxLayout(roomsPart);
  roomLines->setContentsMargins(0, 0, 0, 0);
  // This row has no parent yet; addLayout below hands its widgets to roomsPart.
  auto* controls = new QHBoxLayout;
  controls->addWidget(FAllRoutes);
  controls->addWidget(FCopy);
  controls->addWidget(FSave);
  controls->addStretch(1);
  controls->addWidget(FStaleText);
  roomLines->addLayout(controls);
  roomLines->addWidget(FRooms, 1);
  auto* verdict = new QHBoxLayout;
  verdict->addWidget(FClosing);
  verdict->addSpacing(16);
  verdict->addWidget(FFireText);
  verdict->addStretch(1);
  roomLines->addLayout(verdict);
  auto* segmentsPart = new QWidget;
  auto* segmentLines = new QVBoxLayout(segmentsPart);
  segmentLines->setContentsMargins(0, 0, 0, 0);
  segmentLines->addWidget(FSegmentsTitle);
  segmentLines->addWidget(FSegments, 1);
  auto* split = new QSplitter(Qt::Horizontal);
  split->addWidget(roomsPart);
  split->addWidget(segmentsPart);
  split->setStretchFactor(0, 1);
  split->setStretchFactor(1, 1);
  setWidget(split);

  // Both the user's clicks and SelectRoom arrive here, so neither has to refresh the segments or
  // routes itself.
  connect(FRooms, &QTableWidget::itemSelectionChanged, this, [this] {
    FillSegments();
    ShowRoutes();
  });
  connect(FAllRoutes, &QCheckBox::toggled, this, [this] { ShowRoutes(); });
  connect(FCopy, &QToolButton::clicked, this, [this] { CopyTable(); });
  connect(FSave, &QToolButton::clicked, this, [this] { SaveCsv(); });
  hide();
}

// The order matters. FPaths must match the new run before routes are drawn, FillRooms leaves
// nothing selected, and the panel must be shown before ShowRoutes, which sends no routes from a
// hidden panel. A null run empties everything without calling FPlan.
void TEvacPanel::SetRun(std::shared_ptr<const TEvacuationRun> run) {
  FRun = std::move(run);
  FPaths.clear();
  // Paths are worked out once per run, one for each entry of Result.Rooms, even an entry whose
  // path is empty, so that the indices stay the same.
  if (FRun)
    for (const TEvacRoomResult& room : FRun->Result.Rooms)
      FPaths.push_back(EvacRoutePath(FRun->Input, FRun->Result, room));
  FillRooms();
  FFireText->setText(FRun ? FireRoomLine(FPlan(), FRun->FireRoom) : QString());
  FClosing->setText(FRun ? EvacClosingLine(FRun->Check) : QString());
  EnableControls();
  if (FRun) show();
  FillSegments();
  ShowRoutes();
}

void TEvacPanel::Forget() {
  hide();
  SetRun(nullptr);
}

// Closing only hides the panel: the run stays. ShowRoutes comes after hide() because it tests
// isHidden() to take the routes off the plan.
void TEvacPanel::closeEvent(QCloseEvent* event) {
  event->accept();
  hide();
  ShowRoutes();
}

bool TEvacPanel::IsStale() const {
  if (!FRun) return false;
  const TGraphicQX& plan = FPlan();
  // Either difference is enough to make the run stale.
  return plan.Revision() != FRun->Revision || plan.Rooms.size() != FRun->Input.Rooms.size();
}

void TEvacPanel::PlanChanged() {
  // The hidden warning means the panel has not been greyed yet, so further changes to a stale plan
  // cost no more than this test.
  if (FRun && FStaleText->isHidden() && IsStale()) {
    EnableControls();
    ShowRoutes();
  }
}

void TEvacPanel::EnableControls() {
  const bool fits = FRun && !IsStale();
  // FStaleText is not in the list, so the warning stays readable while the rest is grey. With no
  // run the parts are disabled too, but the warning is hidden.
  for (QWidget* part : std::initializer_list<QWidget*>{FRooms, FSegments, FSegmentsTitle, FAllRoutes, FCopy,
                                                       FSave, FFireText, FClosing})
    part->setEnabled(fits);
  FStaleText->setVisible(FRun && !fits);
}

void TEvacPanel::FillRooms() {
  // Removing rows would change the selection and call FillSegments and ShowRoutes halfway through
  // the refill. SetRun calls both itself at the end.
  const QSignalBlocker quiet(FRooms);
  // With sorting on, setItem could move a row as soon as its sort cell is set, and the remaining
  // cells of `r` would land in another room's row.
  FRooms->setSortingEnabled(false);
  FRooms->clearContents();
  FRooms->setRowCount(0);
  if (!FRun) return FRooms->setSortingEnabled(true);
  const TEvacResult& result = FRun->Result;
  const std::vector<QStringList> rows = EvacRoomTableRows(FRun->Input, result, &FRun->Check);
  FRooms->setRowCount(int(rows.size()));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The rows, Result.Rooms and Check.Rooms run in parallel: entry i of each is the same room.
    const TEvacRoomResult& room = result.Rooms[i];
    const TEvacRoomCheck& check = FRun->Check.Rooms[i];
    const QStringList& cells = rows[i];
    const std::optional<double> time = room.EvacuationTime;
    // Counted from the start of the fire: a delay of 30 and an evacuation time of 45 give 75. With
    // no time there is no sum either, and the cell sorts with the empty ones.
    const std::optional<double> fromFire =
        time ? std::optional(FRun->Input.Params.StartDelay + *time) : std::nullopt;
    const int r = int(i);
    auto* name = new QTableWidgetItem(cells[rcName]);
    // The index travels with the cell when the table is sorted, and SelectedRoom and SelectRoom
    // read it back from here.
    name->setData(kRoomIndexRole, r);
    FRooms->setItem(r, rcName, name);
    FRooms->setItem(r, rcPeople, NumberItem(cells[rcPeople], room.People));
    FRooms->setItem(
        r, rcExit,
        NumberItem(cells[rcExit], room.ExitDoor ? std::optional<double>(*room.ExitDoor) : std::nullopt));
    FRooms->setItem(r, rcTime, NumberItem(cells[rcTime], time));
    FRooms->setItem(r, rcTimeFromFire, NumberItem(cells[rcTimeFromFire], fromFire));
    FRooms->setItem(r, rcMargin, NumberItem(cells[rcMargin], check.Margin));
    FRooms->setItem(r, rcVerdict, new QTableWidgetItem(cells[rcVerdict]));
    const QColor tint = RowColour(check.Verdict);
    // item() is null for a cell never set, so a column added to the header needs an item above
    // before this loop reaches it.
    for (int c = 0; c < FRooms->columnCount(); ++c) FRooms->item(r, c)->setBackground(tint);
  }
  // Sorts the new rows at once by the column the user chose earlier, if there is one.
  FRooms->setSortingEnabled(true);
  FRooms->resizeColumnsToContents();
}

int TEvacPanel::SelectedRoom() const {
  // Whole rows are selected, one at a time, so any selected cell gives the row.
  const QList<QTableWidgetItem*> selected = FRooms->selectedItems();
  if (!FRun || selected.isEmpty()) return -1;
  const QTableWidgetItem* name = FRooms->item(selected.front()->row(), rcName);
  return name ? name->data(kRoomIndexRole).toInt() : -1;
}

// The table row is not the index: after sorting, entry 0 may be in row 5, so the rows are searched
// for the stored index. An index found in no row, such as -1, clears the selection.
void TEvacPanel::SelectRoom(int index) {
  for (int r = 0; r < FRooms->rowCount(); ++r)
    if (FRooms->item(r, rcName)->data(kRoomIndexRole).toInt() == index) return FRooms->selectRow(r);
  FRooms->clearSelection();
}

// Goes through the check box, whose toggled signal redraws the routes; setting the state it
// already has does nothing.
void TEvacPanel::ShowAllRoutes(bool all) { FAllRoutes->setChecked(all); }

void TEvacPanel::FillSegments() {
  FSegments->setRowCount(0);
  const int selected = SelectedRoom();
  if (selected < 0) {
    FSegmentsTitle->setText(QStringLiteral("Участки пути: выберите помещение в таблице"));
    return;
  }
  // Two different indices: `selected` is an entry of Result.Rooms, while room.Room is that room's
  // place in Input.Rooms, where the name is.
  const TEvacRoomResult& room = FRun->Result.Rooms[std::size_t(selected)];
  FSegmentsTitle->setText(
      QStringLiteral("Участки пути: %1").arg(FRun->Input.Rooms[std::size_t(room.Room)].Name));
  const std::vector<QStringList> rows = EvacSegmentTableRows(FRun->Result, room);
  FSegments->setRowCount(int(rows.size()));
  for (int r = 0; r < int(rows.size()); ++r)
    for (int c = 0; c < int(rows[std::size_t(r)].size()); ++c) {
      auto* item = new QTableWidgetItem(rows[std::size_t(r)][c]);
      // Column 1 keeps the default left alignment; the others are aligned right as numbers are.
      if (c != 1) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      FSegments->setItem(r, c, item);
    }
  FSegments->resizeColumnsToContents();
}

void TEvacPanel::ShowRoutes() {
  std::vector<TPlanRoute> routes;
  const int selected = SelectedRoom();
  // isHidden() asks about the panel's own state, so routes are not lost merely because the main
  // window is not on screen.
  if (FRun && !isHidden() && !IsStale()) {
    const auto add = [&](std::size_t room, const QColor& colour, double width, bool smooth) {
      const std::vector<TEvacRouteStretch>& path = FPaths[room];
      // Each stretch lies on one floor and becomes a route of its own. Of three stretches the
      // first gets Start and the third gets Arrow; a single stretch gets both.
      for (std::size_t s = 0; s < path.size(); ++s)
        routes.push_back({.Floor = path[s].Floor,
                          .Points = QPolygonF(QList<QPointF>(path[s].Points.begin(), path[s].Points.end())),
                          .Colour = colour,
                          .Width = width,
                          .Start = s == 0,
                          .Arrow = s + 1 == path.size(),
                          .Antialiased = smooth});
    };
    // The selected room is skipped here and added last in its own colour, so its route is not
    // listed twice.
    if (FAllRoutes->isChecked())
      for (std::size_t i = 0; i < FPaths.size(); ++i)
        if (int(i) != selected) add(i, RouteColour(FRun->Check.Rooms[i].Verdict), kAllRoutesWidth, false);
    if (selected >= 0) add(std::size_t(selected), kSelectedRoute, kSelectedRouteWidth, true);
  }
  // Called even with an empty list, which is how the old routes are taken away.
  FView.SetRoutes(std::move(routes));
}

void TEvacPanel::CopyTable() { QApplication::clipboard()->setText(TableSelectionText(*FRooms)); }

// True only when the file was written. A missing or stale run and a cancelled file name give false
// silently; a failed write tells the user the reason.
bool TEvacPanel::SaveCsv() {
  if (!FRun || IsStale()) return false;
  const QString name = FPrompts.SaveFileName(QStringLiteral("Таблица CSV (*.csv)"), QStringLiteral("csv"));
  if (name.isEmpty()) return false;
  // The rows are built afresh from the run, so the file has them in the run's order, not as sorted
  // on screen.
  const QByteArray csv =
      SweepCsv(EvacRoomTableHeader(), EvacRoomTableRows(FRun->Input, FRun->Result, &FRun->Check));
  const TFileWriteResult written = WriteFileAtomically(name, csv);
  if (written) return true;
  FPrompts.Inform(QStringLiteral("Не удалось сохранить файл \"%1\": %2.").arg(name, written.reason));
  return false;
}

QString TEvacPanel::ClosingText() const { return FClosing->text(); }

// Empty while the warning is hidden, though the label itself holds its text all the time.
QString TEvacPanel::StaleText() const { return FStaleText->isHidden() ? QString() : FStaleText->text(); }

}  // namespace qx
