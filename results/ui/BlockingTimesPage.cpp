// The viewer's "Время блокирования" page: the table's copy and CSV, the chart of a place from
// a double click, and "Показать весь расчет" of the chart and table pages.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <algorithm>
#include <set>

#include "app/UserPrompts.h"
#include "common/AtomicFile.h"
#include "engine/EngineResult.h"
#include "results/BlockingTimeTable.h"
#include "results/ui/RadioGroup.h"
#include "results/ui/ShowResult.h"
#include "settings/GlobalState.h"

namespace qx {

namespace {

// The item of the "Расчетные значения ОФП" choice for each factor column (T, L, O2, CO, CO2,
// HCl, q) of the table.
constexpr int kOfpItemOfColumn[kBlockingTimeColumns - 1] = {0, 2, 1, 3, 4, 5, 6};

}  // namespace

std::vector<int> TF_ShowResult::BlockingRowsShown(bool selectedOnly) const {
  const auto* sorted = static_cast<const QSortFilterProxyModel*>(GridBlockingTimes->model());
  std::set<int> selected;
  if (selectedOnly)
    for (const QModelIndex& index : GridBlockingTimes->selectionModel()->selectedIndexes())
      selected.insert(index.row());
  std::vector<int> rows;
  for (int row = 0; row < sorted->rowCount(); ++row)
    if (selected.empty() || selected.count(row))
      rows.push_back(sorted->mapToSource(sorted->index(row, 0)).row());
  return rows;
}

void TF_ShowResult::CopyBlockingTimes() {
  QApplication::clipboard()->setText(FBlockingModel->ToText('\t', false, BlockingRowsShown(true)));
}

void TF_ShowResult::SaveBlockingTimesCsv() {
  const QString file = FPrompts.SaveFileName(QStringLiteral("CSV (*.csv)"), QStringLiteral("csv"));
  if (file.isEmpty()) return;
  // A byte-order mark lets spreadsheets read the Cyrillic header as UTF-8.
  const QByteArray bytes =
      "\xEF\xBB\xBF" + FBlockingModel->ToText(';', true, BlockingRowsShown(false)).toUtf8();
  if (const TFileWriteResult written = WriteFileAtomically(file, bytes); !written)
    ShowReportError(QStringLiteral("Не удалось сохранить таблицу в файл \"%1\": %2")
                        .arg(QDir::toNativeSeparators(file), written.reason));
}

void TF_ShowResult::ShowPlaceChart(int row, int column) {
  if (!FResult || row < 0 || row >= FBlockingModel->rowCount()) return;
  const TBlockingTimeTableModel::TRow& place = FBlockingModel->Row(row);
  int factor = column - 1;
  if (factor < 0 || factor >= kBlockingTimeColumns - 1) {
    // The name or the least time: the factor that blocks first, if any does.
    const double least = place.Times[kBlockingTimeColumns - 1];
    const auto first = std::find(place.Times.begin(), place.Times.end() - 1, least);
    factor = least < FResult->ModelParams.Tmodel ? int(first - place.Times.begin()) : -1;
  }
  int entry = -1;
  for (int i = 0; i < ComboOFPRooms->count() && entry < 0; ++i) {
    const auto tag = ComboOFPRooms->itemData(i).value<TRoomDataForTag>();
    if (tag.RoomIdex == place.RoomIdx && tag.CpIdx == place.CpIdx) entry = i;
  }
  if (entry < 0) return;
  {
    const QSignalBlocker b1(PageAllResults), b2(PageOFP), b3(ComboOFPRooms);
    PageAllResults->setCurrentWidget(TabOFP);
    PageOFP->setCurrentIndex(0);
    ComboOFPRooms->setCurrentIndex(entry);
  }
  // The heat flux is offered in the fire room only: the choices follow the place first.
  AdaptRadioGroups(ComboOFPRooms->currentData().value<TRoomDataForTag>());
  if (factor >= 0 && kOfpItemOfColumn[factor] < RadioOFP->Count())
    RadioOFP->SetItemIndex(kOfpItemOfColumn[factor]);
  DrawAllData();
}

bool TF_ShowResult::ShowsWholeRun() const { return chkWholeRunOFP->isChecked(); }

void TF_ShowResult::SetShowWholeRun(bool whole) {
  {
    const QSignalBlocker b1(chkWholeRunResults), b2(chkWholeRunOFP);
    chkWholeRunResults->setChecked(whole);
    chkWholeRunOFP->setChecked(whole);
  }
  try {
    FSettings.SetShowWholeRun(whole);
  } catch (const EIniFileError& error) {
    FSettings.ReportProblem(error.message());  // the view changes all the same
  }
  DrawAllData();
}

}  // namespace qx
