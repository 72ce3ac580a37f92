// The results viewer's controls: the two result pages, the report page and the context menus
// of the chart and the table.

#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "app/DialogLayout.h"
#include "charts/ResultChart.h"
#include "charts/ResultChartView.h"
#include "results/BlockingTimeTable.h"
#include "results/CommonReport.h"
#include "results/NumberText.h"
#include "results/ResultTableModel.h"
#include "results/ui/RadioGroup.h"
#include "results/ui/ShowResult.h"
#include "results/ui/ShowResultItems.h"

namespace qx {

namespace {

// The table hands Ctrl+C to the viewer, which copies whole rows with their header.
class TResultGrid : public QTableView {
 public:
  // The grid knows nothing of what it shows; the copy action comes in from outside. It is called
  // without a check, and calling an empty std::function throws, so a real callable must be passed.
  explicit TResultGrid(std::function<void()> copy) : FCopy(std::move(copy)) {}

 protected:
  // Matching QKeySequence::Copy follows the platform's own copy keys, not just one combination.
  // The early return matters: the base class answers the same keys by putting the current cell's
  // text on the clipboard, which would replace the rows just copied.
  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::Copy)) {
      FCopy();
      return;
    }
    QTableView::keyPressEvent(event);
  }

 private:
  std::function<void()> FCopy;
};

// The layout is made here although nothing is in it yet, because the shared chart and table are
// later placed through page->layout(). The page has no parent until addTab takes it.
QWidget* EmptyPage(const QString& name) {
  auto* page = new QWidget;
  page->setObjectName(name);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  return page;
}

// Left: room selector and quantity choice; right: chart and table pages (tabs at the bottom).
QWidget* ResultPage(const QString& name, QComboBox*& combo, const QString& comboName, TRadioGroup* radio,
                    QCheckBox* wholeRun, QTabWidget*& pages, const QString& pagesName,
                    const QString& chartName, const QString& tableName) {
  // combo and pages are references to the caller's pointers and are set here, while radio and
  // wholeRun must already exist and are only placed. The layouts give each widget its parent; the
  // page itself stays without one until the caller adds it as a tab.
  auto* page = new QWidget;
  page->setObjectName(name);
  auto* outer = new QVBoxLayout(page);
  auto* splitter = new QSplitter(Qt::Horizontal);
  outer->addWidget(splitter);

  auto* left = new QWidget;
  auto* column = new QVBoxLayout(left);
  column->addWidget(new QLabel(QStringLiteral("Помещение:")));
  combo = new QComboBox;
  combo->setObjectName(comboName);
  // The width comes from 24 characters plus an icon, not from the longest entry, so a long room
  // name cannot widen the left side.
  combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  combo->setMinimumContentsLength(24);
  column->addWidget(combo);
  column->addWidget(radio);
  column->addWidget(wholeRun);
  column->addStretch(1);
  splitter->addWidget(left);

  pages = new QTabWidget;
  pages->setObjectName(pagesName);
  pages->setTabPosition(QTabWidget::South);
  // The order counts: CreateOfpPage reaches these pages by index, 0 for the chart and 1 for the
  // table.
  pages->addTab(EmptyPage(chartName), QStringLiteral("График"));
  pages->addTab(EmptyPage(tableName), QStringLiteral("Таблица"));
  splitter->addWidget(pages);
  // Index 1 is the tab widget. With the left side at factor 0, extra width goes to the chart or
  // table when the window grows.
  splitter->setStretchFactor(1, 1);
  return page;
}

QCheckBox* CheckBox(const QString& name, const QString& text) {
  auto* box = new QCheckBox(text);
  box->setObjectName(name);
  return box;
}

// Each result page gets its own box; the two differ only in their object name.
QCheckBox* WholeRunBox(const QString& name) {
  QCheckBox* box = CheckBox(name, QStringLiteral("Показать весь расчет"));
  box->setToolTip(
      QStringLiteral("Графики и таблицы от начала до конца моделирования, а не около времени "
                     "блокирования"));
  return box;
}

}  // namespace

// Leaves the chart and table pages empty; CreateOfpPage fills them, so this must run first. The
// radio group and the box are made before the ResultPage call because they are passed in ready,
// whereas the combo box and the tabs come back through the references.
void TF_ShowResult::CreateResultsPage() {
  RadioResults = new TRadioGroup(QStringLiteral(" Расчётные значения параметров "), ResultItemTexts());
  RadioResults->setObjectName(QStringLiteral("RadioResults"));
  chkWholeRunResults = WholeRunBox(QStringLiteral("chkWholeRunResults"));
  TabResults = ResultPage(QStringLiteral("TabResults"), ComboResultRooms, QStringLiteral("ComboResultRooms"),
                          RadioResults, chkWholeRunResults, PageResults, QStringLiteral("PageResults"),
                          QStringLiteral("TabResultChart"), QStringLiteral("TabResultTable"));
  PageAllResults->addTab(TabResults, QStringLiteral("Результаты расчета"));
}

// Besides its own page this makes the chart view and the grid. It needs PageResults from
// CreateResultsPage, and FResultChart and FTableModel must be set, since the chart is dereferenced
// here and the model is asked for its rows.
void TF_ShowResult::CreateOfpPage() {
  RadioOFP = new TRadioGroup(QStringLiteral(" Расчётные значения ОФП "), OfpItemTexts());
  RadioOFP->setObjectName(QStringLiteral("RadioOFP"));
  chkWholeRunOFP = WholeRunBox(QStringLiteral("chkWholeRunOFP"));
  TabOFP = ResultPage(QStringLiteral("TabOFP"), ComboOFPRooms, QStringLiteral("ComboOFPRooms"), RadioOFP,
                      chkWholeRunOFP, PageOFP, QStringLiteral("PageOFP"), QStringLiteral("TabOFPChart"),
                      QStringLiteral("TabOFPTable"));
  PageAllResults->addTab(TabOFP, QStringLiteral("Расчетные значения ОФП"));

  // One chart and one table serve all four sub-pages; each drawing moves them where needed.
  ChartResult = new TResultChartView(*FResultChart);
  ChartResult->setObjectName(QStringLiteral("ChartResult"));
  ChartResult->setRenderHint(QPainter::Antialiasing);
  GridResult = new TResultGrid([this] { CopyTable(); });
  GridResult->setObjectName(QStringLiteral("GridResult"));
  GridResult->setModel(FTableModel);
  GridResult->verticalHeader()->setVisible(false);
  // Fixed keeps the user from dragging rows to another height and keeps the header from measuring
  // their contents; the height is then the default section size set next.
  GridResult->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  GridResult->verticalHeader()->setDefaultSectionSize(18);
  // Has to follow setModel, because the width of the header and the latest time are both read from
  // the model.
  FitGridColumns();
  GridResult->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Both shared widgets start on the first result page. A widget has one parent, so adding it to
  // another page's layout takes it off the page it was on.
  PageResults->widget(0)->layout()->addWidget(ChartResult);
  PageResults->widget(1)->layout()->addWidget(GridResult);
}

// Only builds and arranges the controls; no signal is connected here. Some boxes are made well
// before they are placed, so the order on the page is that of the addWidget and addLayout calls.
void TF_ShowResult::CreateReportPage() {
  TabReport = new QWidget;
  TabReport->setObjectName(QStringLiteral("TabReport"));
  auto* grid = new QGridLayout(TabReport);

  rgInclude = new TRadioGroup(QStringLiteral("Включать в отчет"),
                              {QStringLiteral("Помещения"), QStringLiteral("Расчетные точки")}, 2);
  rgInclude->setObjectName(QStringLiteral("rgInclude"));
  CheckListBoxRoomsReport = new QListWidget;
  CheckListBoxRoomsReport->setObjectName(QStringLiteral("CheckListBoxRoomsReport"));
  // Two columns: entries run down the first column and continue in the next.
  CheckListBoxRoomsReport->setFlow(QListView::TopToBottom);
  CheckListBoxRoomsReport->setWrapping(true);
  // Without Adjust the wrapping is not worked out again when the list is resized, and the entries
  // would stay in their old columns.
  CheckListBoxRoomsReport->setResizeMode(QListView::Adjust);
  CheckBoxAllRoom = CheckBox(QStringLiteral("CheckBoxAllRoom"), QStringLiteral("Все"));
  CheckBoxAllRoom->setChecked(true);

  auto* left = new QVBoxLayout;
  left->addWidget(rgInclude);
  left->addWidget(new QLabel(QStringLiteral("Помещения включаемые в отчет:")));
  left->addWidget(CheckListBoxRoomsReport, 1);
  left->addWidget(CheckBoxAllRoom);
  grid->addLayout(left, 0, 0);

  auto* right = new QVBoxLayout;
  right->addWidget(new QLabel(QStringLiteral("Отображать ОФП в виде:")));
  chkIsShowOfpChart = CheckBox(QStringLiteral("chkIsShowOfpChart"), QStringLiteral("Графиков"));
  chkShowChartsOfAverageVolumeValues = CheckBox(QStringLiteral("chkShowChartsOfAverageVolumeValues"),
                                                QStringLiteral("Выводить графики среднеобъемных значений"));
  rgCalcPointChart = new TRadioGroup(
      QStringLiteral("Вид графика для расчетных точек"),
      {QStringLiteral("Для каждой точки на разных графиках"), QStringLiteral("Все точки на одном графике")});
  rgCalcPointChart->setObjectName(QStringLiteral("rgCalcPointChart"));
  chkIsShowOfpTable = CheckBox(QStringLiteral("chkIsShowOfpTable"), QStringLiteral("Таблицы"));
  chkShowTablesOfAverageVolumeValues = CheckBox(QStringLiteral("chkShowTablesOfAverageVolumeValues"),
                                                QStringLiteral("Выводить таблицы среднеобъемных значений"));
  EditTableStep = new QSpinBox;
  EditTableStep->setObjectName(QStringLiteral("EditTableStep"));
  // A spin box pulls a value from outside into its range. The settings accept steps above 20, and
  // a step of 30 set here would show as 20.
  EditTableStep->setRange(1, 20);
  EditTableStep->setValue(1);
  CBTbUnitsInReport = new QComboBox;
  CBTbUnitsInReport->setObjectName(QStringLiteral("CBTbUnitsInReport"));
  // Index 0 is seconds and index 1 minutes, so code that goes by the index depends on this order.
  CBTbUnitsInReport->addItems({QStringLiteral("Секунды"), QStringLiteral("Минуты")});
  chkInsertStageImages = CheckBox(QStringLiteral("chkInsertStageImages"),
                                  QStringLiteral("Вставлять в отчет изображения этажей"));
  // Each average-volume option beside the box that shows it: it keeps its room while hidden, so
  // nothing moves when it comes and goes, and the page grows by no line.
  const auto besideItsBox = [&](QCheckBox* box, QCheckBox* option) {
    KeepRoomWhenHidden(option);
    auto* row = new QHBoxLayout;
    row->addWidget(box);
    row->addWidget(option, 1);
    right->addLayout(row);
  };
  // The helper appends to the right column when it is called, so these lines must stay in the
  // order the rows should have.
  besideItsBox(chkIsShowOfpChart, chkShowChartsOfAverageVolumeValues);
  right->addWidget(rgCalcPointChart);
  besideItsBox(chkIsShowOfpTable, chkShowTablesOfAverageVolumeValues);
  auto* stepRow = new QHBoxLayout;
  stepRow->addWidget(new QLabel(QStringLiteral("Шаг отображения результатов в таблице, с.")));
  stepRow->addWidget(EditTableStep);
  right->addLayout(stepRow);
  right->addWidget(CBTbUnitsInReport);
  chkInsertBlockingMaps = CheckBox(QStringLiteral("chkInsertBlockingMaps"),
                                   QStringLiteral("Вставлять в отчет карты времени блокирования"));
  right->addWidget(chkInsertStageImages);
  right->addWidget(chkInsertBlockingMaps);
  // Takes up the spare height, which pushes the buttons below it to the bottom of the page.
  right->addStretch(1);

  btnGenerateReport = new QPushButton(QStringLiteral("Сформировать отчет"));
  btnGenerateReport->setObjectName(QStringLiteral("btnGenerateReport"));
  btnSaveReportAs = new QPushButton(QStringLiteral("Сохранить отчет как..."));
  btnSaveReportAs->setObjectName(QStringLiteral("btnSaveReportAs"));
  btnSaveReportAs->setToolTip(QStringLiteral("Сформировать отчет и сохранить его в файл RTF, не открывая"));
  auto* reportRow = new QHBoxLayout;
  reportRow->addWidget(btnGenerateReport);
  reportRow->addWidget(btnSaveReportAs);
  btnXml = new QPushButton(QStringLiteral("Создать XML отчет"));
  btnXml->setObjectName(QStringLiteral("btnXml"));
  btnXmlSrc = new QPushButton(QStringLiteral("Вывод исходных данных"));
  btnXmlSrc->setObjectName(QStringLiteral("btnXmlSrc"));
  for (QPushButton* b : {btnXml, btnXmlSrc}) {
    b->setToolTip(QStringLiteral("Создать XML отчет для последующей сборки общего отчета"));
    b->setVisible(IsCommonReportEnabled);
    b->setEnabled(IsCommonReportEnabled);
  }
  btnShowBlockingMap = new QPushButton(QStringLiteral("Карта блокирования на плане"));
  btnShowBlockingMap->setObjectName(QStringLiteral("btnShowBlockingMap"));
  btnShowBlockingMap->setToolTip(
      QStringLiteral("Закрыть результаты и показать распространение дыма по помещениям на плане"));
  right->addLayout(reportRow);
  // Hidden buttons are added as well: a hidden widget takes no room in a layout, and the member
  // pointers stay usable either way.
  for (QPushButton* b : {btnXml, btnXmlSrc, btnShowBlockingMap}) right->addWidget(b);
  grid->addLayout(right, 0, 1);
  // Only the column with the list stretches; the options keep their natural width.
  grid->setColumnStretch(0, 1);

  PageAllResults->addTab(TabReport, QStringLiteral("Отчет"));
}

// Needs FBlockingModel to be set. The grid looks at it through a sorting proxy, so row numbers of
// the grid and of the model agree only while nothing is sorted.
void TF_ShowResult::CreateBlockingTimesPage() {
  TabBlockingTimes = new QWidget;
  TabBlockingTimes->setObjectName(QStringLiteral("TabBlockingTimes"));
  auto* layout = new QVBoxLayout(TabBlockingTimes);
  layout->addWidget(
      new QLabel(QStringLiteral("Время блокирования путей эвакуации, с (\"-\": не достигнуто за время "
                                "моделирования). Двойной щелчок открывает график.")));
  auto* sorted = new QSortFilterProxyModel(this);
  sorted->setSourceModel(FBlockingModel);
  // Sorting compares what the model gives for Qt::UserRole instead of the text shown. Compared as
  // texts, "95" would come after "120".
  sorted->setSortRole(Qt::UserRole);
  GridBlockingTimes = new TResultGrid([this] { CopyBlockingTimes(); });
  GridBlockingTimes->setObjectName(QStringLiteral("GridBlockingTimes"));
  GridBlockingTimes->setModel(sorted);
  GridBlockingTimes->verticalHeader()->setVisible(false);
  GridBlockingTimes->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  GridBlockingTimes->verticalHeader()->setDefaultSectionSize(18);
  GridBlockingTimes->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridBlockingTimes->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Unsorted at first: the rooms in their plan order, each followed by its points.
  GridBlockingTimes->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  // Turning sorting on sorts at once by the header's current indicator. That is why the indicator
  // is set to -1 first: a proxy sorted by column -1 keeps the order of its source.
  GridBlockingTimes->setSortingEnabled(true);
  GridBlockingTimes->horizontalHeader()->setStretchLastSection(false);
  connect(GridBlockingTimes, &QAbstractItemView::doubleClicked, this,
          [this, sorted](const QModelIndex& index) {
            // The clicked index belongs to the proxy. After a sort the top row may be, say, row 7
            // of FBlockingModel, and mapToSource finds it. The proxy does not move columns, so the
            // column is passed on as it is.
            ShowPlaceChart(sorted->mapToSource(index).row(), index.column());
          });
  layout->addWidget(GridBlockingTimes, 1);
  PageAllResults->addTab(TabBlockingTimes, QStringLiteral("Время блокирования"));
}

// Runs after the pages are built, since it uses ChartResult, GridResult and GridBlockingTimes.
void TF_ShowResult::CreateContextMenus() {
  ChartResult->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(ChartResult, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // The menu can live on the stack because exec returns only once it is closed, and the chosen
    // action runs before that.
    QMenu menu;
    menu.addAction(QStringLiteral("Сохранить график в PNG..."), this, [this] { SaveChartPicture(false); });
    menu.addAction(QStringLiteral("Сохранить график в SVG..."), this, [this] { SaveChartPicture(true); });
    menu.exec(ChartResult->mapToGlobal(at));
  });
  GridResult->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(GridResult, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu;
    // This action exists only while the menu is open. With the menu closed, the copy keys are
    // handled by TResultGrid::keyPressEvent.
    menu.addAction(QStringLiteral("Копировать"), this, [this] { CopyTable(); })
        ->setShortcut(QKeySequence::Copy);
    menu.addAction(QStringLiteral("Сохранить таблицу в CSV..."), this, [this] { SaveTableCsv(); });
    // A scroll area reports the position in its viewport's coordinates. Mapping from the grid
    // itself would put the menu too high by the height of the header.
    menu.exec(GridResult->viewport()->mapToGlobal(at));
  });
  GridBlockingTimes->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(GridBlockingTimes, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu;
    menu.addAction(QStringLiteral("Копировать"), this, [this] { CopyBlockingTimes(); })
        ->setShortcut(QKeySequence::Copy);
    menu.addAction(QStringLiteral("Сохранить таблицу в CSV..."), this, [this] { SaveBlockingTimesCsv(); });
    menu.exec(GridBlockingTimes->viewport()->mapToGlobal(at));
  });
}

// Each width is the largest of three: a fixed least, the header's own hint, and the widest text
// plus margins. A call sets both columns anew, so widths the user has dragged are lost.
void TF_ShowResult::FitGridColumns() {
  // 64 and 104 pixels are the least. A value of fifteen digits elided to "2...." would read
  // as another number, so the value column takes the widest text a value can have and the
  // time column the latest time; both take their header.
  const int widestValue =
      std::max(GridResult->fontMetrics().horizontalAdvance(FormatGeneral(-1.23456789012345e-5)),
               GridResult->fontMetrics().horizontalAdvance(FormatGeneral(-1.23456789012345e-100)));
  // The last row is taken to hold the latest time, and so the widest text of column 0. An empty
  // table gives an empty text of width 0, and the least width or the header decides.
  const int rows = FTableModel->rowCount();
  const QString latestTime =
      rows > 0 ? FTableModel->data(FTableModel->index(rows - 1, 0), Qt::DisplayRole).toString() : QString();
  // Room for the text margin on both sides plus two spare pixels. With a focus margin of 2 this is
  // 2 * (2 + 1) + 2 = 8.
  const int margins =
      2 * (GridResult->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, GridResult) + 1) + 2;
  // In both arrays index 0 is the time column and index 1 the value column. With margins of 8, a
  // time 21 pixels wide needs 29 and the column stays at 64 unless its header wants more; a value
  // 150 pixels wide needs 158 and beats 104.
  const int least[2] = {64, 104};
  const int widest[2] = {GridResult->fontMetrics().horizontalAdvance(latestTime), widestValue};
  for (int column = 0; column < 2; ++column)
    GridResult->setColumnWidth(
        column, std::max({least[column], GridResult->horizontalHeader()->sectionSizeHint(column),
                          widest[column] + margins}));
}

}  // namespace qx
