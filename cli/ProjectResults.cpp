#include "cli/ProjectResults.h"

#include <QDir>
#include <algorithm>
#include <array>

#include "common/AtomicFile.h"
#include "engine/EngineResult.h"
#include "results/BlockingTimeTable.h"

namespace qx::cli {

namespace {

// The history fields in their index order, each with its unit.
constexpr std::array<const char*, TiParams::kFieldCount> kHistoryColumns = {
    "Fp, м2",        "Gk, кг/с",       "Yk, м",          "Ro2, кг/м3", "T2, К",           "Gm, кг/с",
    "Gd, кг/с",      "YkP, м",         "OFP_T, К",       "OFP_L, м",   "OFP_RoO2, кг/м3", "OFP_q, Вт/м2",
    "OFP_CO, кг/м3", "OFP_CO2, кг/м3", "OFP_HCl, кг/м3", "PSIud, кг/с"};

QString fileSafe(QString text) {
  for (QChar& c : text)
    if (QStringLiteral("/\\:*?\"<>| ").contains(c) || c.unicode() < 32) c = '_';
  return text;
}

}  // namespace

QString BlockingTimeTable(const TEngineResult& result) {
  const double tmodel = result.ModelParams.Tmodel;
  struct Row {
    QString name;
    QStringList cells;
  };
  std::vector<Row> rows;
  int nameWidth = int(BlockingPlaceHeader().size());
  for (const auto& room : result.Room)
    for (const auto& rec : room->DataList()) {
      Row row{rec->FullNameWithOchag(), {}};
      for (double t : BlockingTimesOf(*rec)) row.cells << BlockingTimeCell(t, tmodel);
      nameWidth = std::max(nameWidth, int(row.name.size()));
      rows.push_back(row);
    }
  const int cellWidth = std::max(8, int(QString::number(tmodel, 'f', 2).size()) + 1);
  QString text = QStringLiteral("Время блокирования путей эвакуации, с (\"-\": не достигнуто за %1 с)\n")
                     .arg(result.ModelParams.Tmodel);
  text += BlockingPlaceHeader().leftJustified(nameWidth);
  for (const QString& h : BlockingTimeHeader()) text += h.rightJustified(cellWidth);
  text += '\n';
  for (const Row& row : rows) {
    text += row.name.leftJustified(nameWidth);
    for (const QString& cell : row.cells) text += cell.rightJustified(cellWidth);
    text += '\n';
  }
  return text;
}

int WriteResultCsvFiles(const TEngineResult& result, const QString& folder) {
  if (!QDir().mkpath(folder)) throw ECsvWriteError("cannot create the folder '" + folder.toStdString() + "'");
  // Only entries that hold the mean of their steps: a cancelled or failed run leaves the entry
  // being accumulated as an undivided sum, and later entries empty. An entry that holds a
  // single step is its own mean (the last one of a finished run).
  int lastEntry = 0;
  if (result.StepsInPoint > 0) {
    const int n = result.Currstep;
    lastEntry =
        (n > 0 && n % result.StepsInPoint == 0) ? n / result.StepsInPoint + 1 : (n + 1) / result.StepsInPoint;
    lastEntry = std::min(lastEntry, result.ResultPoints);
  }
  const double entrySeconds = result.StepsInPoint * result.ModelParams.step;
  QByteArray header = "\"t, с\"";
  for (const char* column : kHistoryColumns) header += QByteArray(",\"") + column + '"';
  header += '\n';

  int written = 0;
  for (int r = 0; r < result.RoomCount(); ++r) {
    const TRoom& room = *result.Room[std::size_t(r)];
    for (int k = 0; k < room.DataListCount(); ++k) {
      const TRoomData& rec = room.GetItem(k);
      QString name = QString::number(r + 1);
      if (k > 0) name += '.' + QString::number(k);
      name += '_' + fileSafe(rec.name);
      if (rec.IsCalcPoint) name += '_' + fileSafe(rec.CalcPointName);
      const QString fileName = QDir(folder).filePath(name + ".csv");
      QByteArray text = "\xEF\xBB\xBF" + header;  // the byte-order mark lets spreadsheets see UTF-8
      const int entries = std::min(lastEntry, int(rec.iParams_res.size()) - 1);
      for (int i = 0; i <= entries; ++i) {
        text += QByteArray::number(i * entrySeconds, 'g', 12);
        const TiParams& p = rec.iParams_res[std::size_t(i)];
        for (int f = 0; f < TiParams::kFieldCount; ++f) text += ',' + QByteArray::number(p.Field(f), 'g', 12);
        text += '\n';
      }
      if (const TFileWriteResult csv = WriteFileAtomically(fileName, text); !csv)
        throw ECsvWriteError("cannot write '" + fileName.toStdString() + "': " + csv.reason.toStdString());
      ++written;
    }
  }
  return written;
}

}  // namespace qx::cli
