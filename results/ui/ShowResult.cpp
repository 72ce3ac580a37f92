/*
 * Runs the results dialog: it takes a finished calculation, lists its rooms and calculation
 * points, draws the chosen quantity as a chart or table, and produces reports, XML and exported
 * pictures or tables. InitForm must supply a result first, and Release drops it again; with no
 * result, drawing and report building return early. Combo and list entries carry a
 * TRoomDataForTag, and that tag together with a radio index decides what is drawn. Control changes
 * mostly end in DrawAllData, which copies the report list's ticks into the result and then draws.
 * The report buttons share MakeReport and differ only in the function that receives the finished
 * report.
 */
#include "results/ui/ShowResult.h"

#include <QApplication>
#include <QBuffer>
#include <QChart>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSvgGenerator>
#include <QTabWidget>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>
#include <new>
#include <optional>

#include "app/BusyCursor.h"
#include "app/UserPrompts.h"
#include "charts/ChartPictures.h"
#include "charts/ResultChart.h"
#include "charts/ResultChartView.h"
#include "common/AtomicFile.h"
#include "common/ElapsedTime.h"
#include "engine/EngineResult.h"
#include "plan/GraphicQX.h"
#include "results/BlockingMapPicture.h"
#include "results/BlockingTimeTable.h"
#include "results/ChartData.h"
#include "results/EvacReport.h"
#include "results/EvacRoutePictures.h"
#include "results/PlanFloorPictures.h"
#include "results/Report.h"
#include "results/ResultTableModel.h"
#include "results/XmlReport.h"
#include "results/ui/RadioGroup.h"
#include "results/ui/ShowResultItems.h"
#include "settings/GlobalState.h"

namespace qx {

namespace {

const QString kOutOfMemory = QStringLiteral(
    "Не хватило памяти для построения отчета. \r\n\r\nВыберите меньшее количество комнат или уменьшите вывод "
    "элементов, таблиц, изображений в отчет.");
const QString kRtfFilter = QStringLiteral("Документ RTF (*.rtf)");

QString Quoted(const QString& name) { return '"' + name + '"'; }

// The two result pages share one chart view and one grid, which move to whichever tab is about to
// show them. Qt hides a widget when it gets a new parent, hence the explicit show(). The page must
// already have a layout.
void MoveInto(QWidget* page, QWidget* widget) {
  if (widget->parentWidget() == page) return;
  page->layout()->addWidget(widget);
  widget->show();
}

TRoomDataForTag TagOf(const QVariant& data) { return data.value<TRoomDataForTag>(); }

}  // namespace

// The pages are created before the connections because these use the controls that the Create
// calls make. FOpenReport and FOpenUrl are stored as functions: the first receives a generated
// report, the second opens its file and tells whether that worked.
TF_ShowResult::TF_ShowResult(TGlobalState& settings, IUserPrompts& prompts)
    : QDialog(nullptr),
      FSettings(settings),
      FPrompts(prompts),
      FResultChart(std::make_unique<TResultChart>()),
      FTableModel(new TResultTableModel(this)),
      FBlockingModel(new TBlockingTimeTableModel(this)),
      FOpenReport([this](const TReport& report) { OpenOnDesktop(report); }),
      FOpenUrl([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {
  setObjectName(QStringLiteral("F_ShowResult"));
  setWindowTitle(QStringLiteral("Результаты расчета"));
  setWindowFlag(Qt::WindowMaximizeButtonHint);
  resize(887, 420);  // the report page whole

  auto* layout = new QVBoxLayout(this);
  PageAllResults = new QTabWidget;
  PageAllResults->setObjectName(QStringLiteral("PageAllResults"));
  layout->addWidget(PageAllResults);
  CreateResultsPage();
  CreateOfpPage();
  CreateReportPage();
  CreateBlockingTimesPage();
  CreateContextMenus();

  const auto draw = [this] { DrawAllData(); };
  connect(RadioResults, &TRadioGroup::Clicked, this, draw);
  connect(RadioOFP, &TRadioGroup::Clicked, this, draw);
  connect(ComboResultRooms, &QComboBox::currentIndexChanged, this, draw);
  connect(ComboOFPRooms, &QComboBox::currentIndexChanged, this, draw);
  connect(PageAllResults, &QTabWidget::currentChanged, this, draw);
  connect(PageResults, &QTabWidget::currentChanged, this, draw);
  connect(PageOFP, &QTabWidget::currentChanged, this, draw);
  // clicked fires for the user's click but not for setChecked, so SetShowWholeRun can set both
  // boxes to the same state without being called again.
  for (QCheckBox* box : {chkWholeRunResults, chkWholeRunOFP})
    connect(box, &QCheckBox::clicked, this, [this](bool whole) { SetShowWholeRun(whole); });
  // Rooms and points are different lists, so the list is rebuilt before drawing; DrawAllData reads
  // the ticks from it.
  connect(rgInclude, &TRadioGroup::Clicked, this, [this] {
    FillReportList();
    DrawAllData();
  });
  // The chart with every set shows the sets of the report list.
  connect(rgCalcPointChart, &TRadioGroup::Clicked, this, draw);
  const auto applySelection = [this] {
    ApplyReportSelection();
    DrawAllData();
  };
  connect(CheckListBoxRoomsReport, &QListWidget::itemChanged, this, applySelection);
  connect(CheckBoxAllRoom, &QCheckBox::clicked, this, [this, applySelection](bool checked) {
    {
      // Without the blocker, every item whose state changes would emit itemChanged and cause its
      // own redraw. With 50 rooms that could mean 50 redraws instead of the single one after the
      // loop.
      const QSignalBlocker blocker(CheckListBoxRoomsReport);
      for (int i = 0; i < CheckListBoxRoomsReport->count(); ++i)
        CheckListBoxRoomsReport->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    applySelection();
  });
  // toggled, unlike clicked, also fires when LoadReportOptions changes the box from code, so the
  // dependent boxes follow in both cases.
  connect(chkIsShowOfpChart, &QCheckBox::toggled, this, [this] { UpdateAverageBoxes(); });
  connect(chkIsShowOfpTable, &QCheckBox::toggled, this, [this] { UpdateAverageBoxes(); });
  connect(btnGenerateReport, &QPushButton::clicked, this, [this] { btnGenerateReportClick(); });
  connect(btnSaveReportAs, &QPushButton::clicked, this, [this] { btnSaveReportAsClick(); });
  // Closes the dialog with a result code of its own, by which the caller can tell this button from
  // an ordinary close.
  connect(btnShowBlockingMap, &QPushButton::clicked, this, [this] { done(kShowBlockingMap); });
  connect(btnXml, &QPushButton::clicked, this, [this] { btnXmlClick(); });
  connect(btnXmlSrc, &QPushButton::clicked, this, [this] { btnXmlSrcClick(); });
}

TF_ShowResult::~TF_ShowResult() {
  // The view took the chart over when it was set; hand it back so that only FResultChart
  // deletes it (the placeholder belongs to the view).
  ChartResult->setChart(new QChart);
}

// Accepts null, which drops the floor pictures and disables the blocking map button. Reports can
// still be made without a document, but then without floors, blocking maps or evacuation data; the
// XML reports need one and do nothing.
void TF_ShowResult::SetDocument(TGraphicQX* document) {
  FDocument = document;
  FFloors.reset(document ? new TPlanFloorPictures(*document) : nullptr);
  btnShowBlockingMap->setEnabled(document != nullptr);
}

// Needs a non-null result. Only the pointer is kept, and the tags in the combos and the report
// list point to rooms inside it, so the result has to stay alive until Release or the next
// InitForm.
void TF_ShowResult::InitForm(TEngineResult* AResult) {
  FResult = AResult;
  {
    // Clearing and refilling would otherwise emit change signals and start drawing from
    // half-filled combos. The one intended draw comes later, when everything is in place.
    const QSignalBlocker b1(PageAllResults), b2(PageResults), b3(PageOFP), b4(ComboResultRooms),
        b5(ComboOFPRooms);
    PageAllResults->setCurrentIndex(0);
    PageResults->setCurrentIndex(0);
    PageOFP->setCurrentIndex(0);
    ComboResultRooms->clear();
    ComboOFPRooms->clear();
    for (int r = 0; r < FResult->RoomCount(); ++r) {
      TRoom* room = FResult->Room[std::size_t(r)].get();
      const QString roomText = QStringLiteral("Помещение ") + Quoted(room->GetItem(0).FullName());
      ComboResultRooms->addItem(roomText, QVariant::fromValue(TRoomDataForTag{room, r, 0}));
      // Data set 0 is the room itself and the following ones are its calculation points. A room
      // with DataListCount() of 3 gives one entry in ComboResultRooms but three in ComboOFPRooms,
      // tagged 0, 1 and 2.
      for (int k = 0; k < room->DataListCount(); ++k)
        ComboOFPRooms->addItem(
            k == 0 ? roomText : QStringLiteral("Расчетная точка ") + Quoted(room->GetItem(k).FullName()),
            QVariant::fromValue(TRoomDataForTag{room, r, k}));
    }
    ComboResultRooms->setCurrentIndex(0);
    ComboOFPRooms->setCurrentIndex(0);
  }
  FBlockingModel->SetResult(FResult);
  GridBlockingTimes->resizeColumnsToContents();
  {
    const QSignalBlocker b1(chkWholeRunResults), b2(chkWholeRunOFP);
    chkWholeRunResults->setChecked(FSettings.ShowWholeRun());
    chkWholeRunOFP->setChecked(FSettings.ShowWholeRun());
  }
  // The list comes before the drawing because DrawAllData marks the sets for the report from it.
  // LoadReportOptions may fill it again if the saved choice between rooms and points differs from
  // the current one.
  FillReportList();
  DrawAllData();
  LoadReportOptions();
  // Called directly because toggled stays silent when a loaded option equals the box's present
  // state.
  UpdateAverageBoxes();
  setWindowTitle(QStringLiteral("Результаты расчета (") +
                 FormatElapsedTime(FResult->EndTickCount - FResult->StartTickCount) + ')');
}

// Clearing FResult first turns later draw and report requests into no-ops. The combos and the list
// are emptied as well, since their tags hold raw room pointers that must not outlive the result.
void TF_ShowResult::Release() {
  FResult = nullptr;
  SetDocument(nullptr);
  const QSignalBlocker b1(ComboResultRooms), b2(ComboOFPRooms), b3(CheckListBoxRoomsReport);
  ComboResultRooms->clear();
  ComboOFPRooms->clear();
  CheckListBoxRoomsReport->clear();
  FTableModel->SetPoints(QString(), {});
  FBlockingModel->SetResult(nullptr);
}

void TF_ShowResult::FillReportList() {
  if (!FResult) return;
  // setCheckState below runs before the item has its tag, so an itemChanged signal at that moment
  // would make ApplyReportSelection read an entry without a room.
  const QSignalBlocker blocker(CheckListBoxRoomsReport);
  CheckListBoxRoomsReport->clear();
  const bool points = rgInclude->ItemIndex() == 1;
  for (int r = 0; r < FResult->RoomCount(); ++r) {
    TRoom* room = FResult->Room[std::size_t(r)].get();
    // For rooms the loop runs once, with k = 0. For points it starts at 1, so a room with three
    // data sets lists sets 1 and 2, and a room with only its own set lists nothing.
    for (int k = points ? 1 : 0; k < (points ? room->DataListCount() : 1); ++k) {
      auto* item = new QListWidgetItem(room->GetItem(k).FullName(), CheckListBoxRoomsReport);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      // Each refill starts with everything ticked; earlier unticked entries are not remembered.
      item->setCheckState(Qt::Checked);
      item->setData(Qt::UserRole, QVariant::fromValue(TRoomDataForTag{room, r, k}));
    }
  }
}

// Copies the ticks into the in_report flags of the result. The loop reaches only the sets now
// listed, so the flags are cleared first: in the list of points, for example, it never visits a
// room's own set 0.
void TF_ShowResult::ApplyReportSelection() {
  if (!FResult) return;
  FResult->ClearRoomInReport();
  for (int i = 0; i < CheckListBoxRoomsReport->count(); ++i) {
    const QListWidgetItem* item = CheckListBoxRoomsReport->item(i);
    const TRoomDataForTag tag = TagOf(item->data(Qt::UserRole));
    tag.Room->GetItem(tag.CpIdx).in_report = item->checkState() == Qt::Checked;
  }
}

void TF_ShowResult::LoadReportOptions() {
  const TReportParams& p = FSettings.ReportParams();
  CBTbUnitsInReport->setCurrentIndex(p.TbUnits == tbuMinutes ? 1 : 0);
  EditTableStep->setValue(p.ShowResStep);
  chkIsShowOfpChart->setChecked(p.ShowOFPInChart);
  chkIsShowOfpTable->setChecked(p.ShowOFPInTables);
  chkShowChartsOfAverageVolumeValues->setChecked(p.ShowChartsOfAverageVolumeValues);
  chkShowTablesOfAverageVolumeValues->setChecked(p.ShowTablesOfAverageVolumeValues);
  chkInsertStageImages->setChecked(p.InsertStageImages);
  chkInsertBlockingMaps->setChecked(p.InsertBlockingMaps);
  const int include = p.IncludeCalcPoints ? 1 : 0;
  // SetItemIndex does not emit Clicked, so the list has to be refilled here by hand. When the
  // choice is unchanged, the list that InitForm has just filled is kept.
  if (include != rgInclude->ItemIndex()) {
    rgInclude->SetItemIndex(include);
    FillReportList();
  }
}

// Only the visibility changes. A hidden box keeps its tick, and ReportParamsFromControls still
// passes it on.
void TF_ShowResult::UpdateAverageBoxes() {
  chkShowChartsOfAverageVolumeValues->setVisible(chkIsShowOfpChart->isChecked());
  chkShowTablesOfAverageVolumeValues->setVisible(chkIsShowOfpTable->isChecked());
}

// The reverse of LoadReportOptions: the two must agree on the index meanings, such as 1 for
// minutes in the units combo and 1 for calculation points in rgInclude. A new option needs a line
// in both.
TReportParams TF_ShowResult::ReportParamsFromControls() const {
  TReportParams p;
  p.TbUnits = CBTbUnitsInReport->currentIndex() == 1 ? tbuMinutes : tbuSeconds;
  p.ShowResStep = EditTableStep->value();
  p.ShowOFPInChart = chkIsShowOfpChart->isChecked();
  p.ShowOFPInTables = chkIsShowOfpTable->isChecked();
  p.ShowChartsOfAverageVolumeValues = chkShowChartsOfAverageVolumeValues->isChecked();
  p.ShowTablesOfAverageVolumeValues = chkShowTablesOfAverageVolumeValues->isChecked();
  p.IncludeRooms = rgInclude->ItemIndex() == 0;
  p.IncludeCalcPoints = rgInclude->ItemIndex() == 1;
  p.InsertStageImages = chkInsertStageImages->isChecked();
  p.InsertBlockingMaps = chkInsertBlockingMaps->isChecked();
  return p;
}

bool TF_ShowResult::IsAllGraphicInOneChart() const { return rgCalcPointChart->ItemIndex() == 1; }

void TF_ShowResult::DrawAllData() {
  // Only the two result pages draw; the report and the blocking times have nothing to redraw.
  const QWidget* page = PageAllResults->currentWidget();
  if (!FResult || FDrawing || (page != TabResults && page != TabOFP)) return;
  // A draw request that arrives while one is running is dropped by the test above. The local Done
  // object clears the flag on every way out, including an exception; otherwise one failed draw
  // would block all later ones.
  FDrawing = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{FDrawing};
  TBusyCursor busy;
  // Done before each draw because the chart with every set depends on these marks.
  ApplyReportSelection();
  DrawSelection();
}

// Draws the selection of the current page, then lets AdaptRadioGroups fit the choices to the
// place. If item 6 was chosen and is removed, the choice falls to item 5 and the method calls
// itself once more; the group then has six items, nothing further is removed, and the recursion
// ends.
void TF_ShowResult::DrawSelection() {
  const bool ofp = PageAllResults->currentWidget() == TabOFP;
  const QComboBox* combo = ofp ? ComboOFPRooms : ComboResultRooms;
  const int item = (ofp ? RadioOFP : RadioResults)->ItemIndex();
  Q_ASSERT(combo->currentIndex() >= 0 && item >= 0);
  if (combo->currentIndex() < 0 || item < 0) return;
  const TRoomDataForTag tag = TagOf(combo->currentData());
  // The radio index is used directly as an array index, so the order of the radio items must match
  // the order of the parameter arrays.
  const TParameters parameter = (ofp ? kOfpParameters : kResultParameters)[std::size_t(item)];

  QTabWidget* pages = ofp ? PageOFP : PageResults;
  if (pages->currentIndex() == 0) {
    MoveInto(pages->widget(0), ChartResult);
    // The view never gets wider than its screen: drawn for that, a resize needs no redrawing.
    const QScreen* screen = ChartResult->screen();
    // Twice the screen width in device pixels: a screen 1920 wide with a ratio of 1.5 gives 5760.
    // Without a screen, 0 is passed.
    const int columns = screen ? int(2 * screen->geometry().width() * screen->devicePixelRatio()) : 0;
    FResultChart->Draw(*FResult, tag.RoomIdex, tag.CpIdx, parameter, IsAllGraphicInOneChart(), columns,
                       ShowsWholeRun());
  } else {
    MoveInto(pages->widget(1), GridResult);
    // The table model is filled only here, when the table tab is drawn.
    FTableModel->SetPoints(
        TableValueHeader(parameter),
        BuildChartLine(*FResult, tag.RoomIdex, tag.CpIdx, parameter, false, ShowsWholeRun()).Values);
    FitGridColumns();
  }
  // The chosen quantity may have left the list (radiation outside the fire room): show the one
  // chosen now instead.
  if (AdaptRadioGroups(tag)) DrawSelection();
}

// Fits the radio groups to the place and returns true only if the choice on the page being shown
// had to move, which tells DrawSelection to draw again. It uses FResult unchecked, so callers test
// for a result first.
bool TF_ShowResult::AdaptRadioGroups(const TRoomDataForTag& tag) {
  const bool ofp = PageAllResults->currentWidget() == TabOFP;
  bool shownChoiceMoved = false;
  // Adds or removes the optional last item, index 6. The count tests make repeated calls harmless:
  // a group that already has the right length is left alone.
  const auto keepSeventh = [&](TRadioGroup* group, bool wanted, const QString& text) {
    if (wanted && group->Count() < 7) {
      group->AddItem(text);
    } else if (!wanted && group->Count() >= 7) {
      // Must be read before RemoveLast, which silently moves the choice to the new last item.
      const bool chosen = group->ItemIndex() == 6;
      group->RemoveLast();
      // A moved choice in the other page's group needs no redraw now, because switching to that
      // page draws from its current index.
      shownChoiceMoved |= chosen && group == (ofp ? RadioOFP : RadioResults);
    }
  };
  // The two groups follow different conditions: the item in RadioOFP depends on the fire room,
  // while the one in RadioResults depends on Gd of the chosen data set being above zero.
  const bool fireRoom = tag.RoomIdex == FResult->ochag_room;
  RadioResults->SetItemText(1, fireRoom ? ResultItemTexts()[1] : InflowItemText());
  keepSeventh(RadioOFP, fireRoom, OfpItemTexts()[6]);
  keepSeventh(RadioResults, tag.Room->GetItem(tag.CpIdx).Gd > 0, ResultItemTexts()[6]);
  return shownChoiceMoved;
}

namespace {

// "Сформировать отчет" of a big building takes a while: pictures drawn of pictures to draw,
// with a button that stops the report.
class TReportProgressDialog : public IReportProgress {
 public:
  explicit TReportProgressDialog(QWidget* parent)
      : FDialog(QStringLiteral("Формирование отчета..."), QStringLiteral("Отмена"), 0, 0, parent) {
    FDialog.setWindowTitle(QStringLiteral("Формирование отчета"));
    // setValue processes pending events only for a modal dialog, so Advance relies on this to
    // notice the cancel button.
    FDialog.setWindowModality(Qt::WindowModal);
    FDialog.setMinimumDuration(0);  // the user asked for it: say at once that it is under way
    // With auto reset on, reaching the maximum would reset the dialog, although a later Advance
    // may still bring a larger total.
    FDialog.setAutoReset(false);
  }
  // Returns false once the user has cancelled, which asks the report generator to stop. The
  // maximum is set first, so that the new value is measured against the current total.
  bool Advance(int done, int total) override {
    FDialog.setMaximum(total);
    FDialog.setValue(done);  // also lets the dialog take the click on its button
    return !FDialog.wasCanceled();
  }

 private:
  QProgressDialog FDialog;
};

}  // namespace

void TF_ShowResult::btnGenerateReportClick() { MakeReport(FOpenReport); }

// The file name is asked for before the report is built, so backing out costs no waiting.
void TF_ShowResult::btnSaveReportAsClick() {
  if (!FResult) return;
  const QString file = FPrompts.SaveFileName(kRtfFilter, QStringLiteral("rtf"));
  if (!file.isEmpty()) MakeReport([&](const TReport& report) { SaveReportTo(report, file); });
}

// The report is written to a temporary file first, because the desktop opens files. If no program
// takes it, the user sees where it lies and may save it elsewhere; choice 0 is the first button,
// saving.
void TF_ShowResult::OpenOnDesktop(const TReport& report) {
  const QString name = report.SaveTemporaryReport();
  if (FOpenUrl(QUrl::fromLocalFile(name))) return;
  const int choice = FPrompts.Choose(
      QStringLiteral("Qalvex"),
      QStringLiteral("Не удалось открыть отчет: на компьютере нет программы для просмотра файлов RTF "
                     "(например, LibreOffice Writer).\n\nОтчет сохранен во временный файл:\n%1")
          .arg(QDir::toNativeSeparators(name)),
      QMessageBox::Warning, {QStringLiteral("Сохранить отчет как..."), QStringLiteral("Закрыть")});
  if (choice != 0) return;
  const QString file = FPrompts.SaveFileName(kRtfFilter, QStringLiteral("rtf"));
  if (!file.isEmpty()) SaveReportTo(report, file);
}

// Has no error handling of its own: it runs inside MakeReport's deliver call, so an exception
// skips the success message and reaches the handlers there.
void TF_ShowResult::SaveReportTo(const TReport& report, const QString& file) {
  report.SaveReport(file);
  FPrompts.Ask(QStringLiteral("Информация"),
               QStringLiteral("Отчет сохранен в файл \"%1\".").arg(QDir::toNativeSeparators(file)),
               QMessageBox::Information, QMessageBox::Ok);
}

// Builds a report from the current controls and hands it to deliver while everything it points to
// is still alive. Exceptions from building and from delivering end in the same handlers, so
// deliver need not catch its own.
void TF_ShowResult::MakeReport(const std::function<void(const TReport&)>& deliver) {
  if (!FResult) return;
  const TReportParams p = ReportParamsFromControls();
  try {
    FSettings.SetReportParams(p);
    ApplyReportSelection();
    TReport report(*FResult, p);
    TChartPictures charts(*FResultChart);
    report.Charts = &charts;
    report.AllGraphicInOneChart = IsAllGraphicInOneChart();
    report.Floors = FFloors.get();
    // These optionals own what the report refers to only by pointer, so they stand outside the if
    // blocks and live until deliver has returned. The map is declared before the pictures built
    // from it and is therefore destroyed after them.
    std::optional<TBlockingMap> map;
    std::optional<TBlockingMapPictures> maps;
    if (p.InsertBlockingMaps && FDocument)
      report.BlockingMaps = &maps.emplace(*FDocument, map.emplace(BlockingTimelineOf(*FResult)));
    std::optional<TReportEvacuation> evacuation;
    std::optional<TPlanRoutePictures> routes;
    // The assignment inside the condition is intended: the optional is filled and then tested, and
    // a document without evacuation data leaves both pointers unset.
    if (FDocument && (evacuation = ReportEvacuationOf(*FDocument))) {
      report.Evacuation = &*evacuation;
      report.EvacuationRoutes = &routes.emplace(*FDocument);
    }
    report.TitleFolder = FTitleFolder;
    {
      TReportProgressDialog progress(this);
      report.Progress = &progress;
      TBusyCursor busy;
      report.GenerateReport();
      // The dialog is destroyed at the end of this block, while the report lives on into deliver
      // and must not keep a pointer to it.
      report.Progress = nullptr;
    }
    deliver(report);  // may ask something: with the progress and the busy cursor gone
  } catch (const EReportCancelled&) {
    // Nothing was saved: the document lived in memory only.
  } catch (const std::bad_alloc&) {
    // std::bad_alloc is itself a std::exception, so its handler has to stay ahead of the general
    // one for this advice to appear.
    FPrompts.Ask(QString(), kOutOfMemory, QMessageBox::Critical, QMessageBox::Ok);
  } catch (const std::exception& error) {
    ShowReportError(QString::fromUtf8(error.what()));
  }
}

void TF_ShowResult::btnXmlClick() { WriteXmlReport(false); }

void TF_ShowResult::btnXmlSrcClick() { WriteXmlReport(true); }

// Writes the source data (isShort) or the full result, each with its own file extension. Both need
// a result and a document, and without either the call ends before asking for a file.
void TF_ShowResult::WriteXmlReport(bool isShort) {
  if (!FResult || !FDocument) return;
  const QString file = isShort ? FPrompts.SaveFileName(QStringLiteral("Qalvex result files (*.qxrepsrc)"),
                                                       QStringLiteral("qxrepsrc"))
                               : FPrompts.SaveFileName(QStringLiteral("Qalvex result files (*.qxrep)"),
                                                       QStringLiteral("qxrep"));
  if (file.isEmpty()) return;
  try {
    TBusyCursor busy;
    ApplyReportSelection();
    TChartPictures charts(*FResultChart);
    // The qx:: prefix is needed because the member function of the same name hides the free
    // function inside this class.
    qx::WriteXmlReport(*FResult, *FDocument, file,
                       {isShort, ReportParamsFromControls(), IsAllGraphicInOneChart()}, &charts);
  } catch (const std::exception& error) {
    ShowReportError(QString::fromUtf8(error.what()));
    // Leaves before the success message below. The busy cursor is already gone by then, as it
    // belonged to the try block.
    return;
  }
  FPrompts.Ask(QStringLiteral("Информация"),
               isShort ? QStringLiteral("Отчет исходных данных успешно сохранен.")
                       : QStringLiteral("Отчет успешно сохранен."),
               QMessageBox::Information, QMessageBox::Ok);
}

void TF_ShowResult::ShowReportError(const QString& text) {
  FPrompts.Ask(QStringLiteral("Qalvex"), text, QMessageBox::Critical, QMessageBox::Ok);
}

// ---- copy and export of what the viewer shows ----

void TF_ShowResult::CopyTable() {
  // The copy covers one continuous span: with cells selected in rows 2 and 5, the ends passed on
  // are 2 and 5, so rows 3 and 4 lie within it. With nothing selected, 0 and -1 are passed on.
  int first = 0, last = -1;
  const QModelIndexList selected = GridResult->selectionModel()->selectedIndexes();
  if (!selected.isEmpty()) {
    first = last = selected.first().row();
    for (const QModelIndex& index : selected) {
      first = std::min(first, index.row());
      last = std::max(last, index.row());
    }
  }
  QApplication::clipboard()->setText(FTableModel->ToText('\t', false, first, last));
}

void TF_ShowResult::SaveTableCsv() {
  const QString file = FPrompts.SaveFileName(QStringLiteral("CSV (*.csv)"), QStringLiteral("csv"));
  if (file.isEmpty()) return;
  // A byte-order mark lets spreadsheets read the Cyrillic header as UTF-8.
  const QByteArray bytes = "\xEF\xBB\xBF" + FTableModel->ToText(';', true).toUtf8();
  if (const TFileWriteResult written = WriteFileAtomically(file, bytes); !written)
    ShowReportError(QStringLiteral("Не удалось сохранить таблицу в файл \"%1\": %2")
                        .arg(QDir::toNativeSeparators(file), written.reason));
}

// Exports the chart view as it stands on screen, at its present widget size, as SVG or PNG. Each
// step feeds the drawn flag, so any failure leads to the one error message at the end.
void TF_ShowResult::SaveChartPicture(bool svg) {
  const QString file = svg ? FPrompts.SaveFileName(QStringLiteral("SVG (*.svg)"), QStringLiteral("svg"))
                           : FPrompts.SaveFileName(QStringLiteral("PNG (*.png)"), QStringLiteral("png"));
  if (file.isEmpty()) return;
  // Drawn in memory first, so that only a complete picture replaces the file.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  bool drawn = buffer.open(QIODevice::WriteOnly);
  if (drawn && svg) {
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(ChartResult->size());
    generator.setViewBox(QRect(QPoint(0, 0), ChartResult->size()));
    generator.setTitle(FResultChart->Title());
    QPainter painter;
    drawn = painter.begin(&generator);
    if (drawn) {
      ChartResult->render(&painter);
      // The painter has to be ended before the bytes are tested, because the SVG generator writes
      // its output when painting ends.
      drawn = painter.end() && !bytes.isEmpty();
    }
  } else if (drawn) {
    drawn = ChartResult->grab().save(&buffer, "PNG");
  }
  // After a failed drawing nothing is written, so an existing file of that name stays as it was.
  // The message adds the colon and a reason only when there is one.
  const TFileWriteResult written = drawn ? WriteFileAtomically(file, bytes) : TFileWriteResult{};
  if (!written)
    ShowReportError(QStringLiteral("Не удалось сохранить график в файл \"%1\"%2")
                        .arg(QDir::toNativeSeparators(file),
                             written.reason.isEmpty() ? QString() : QStringLiteral(": ") + written.reason));
}

}  // namespace qx
