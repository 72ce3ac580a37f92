#include "results/SweepWorstCase.h"

#include <QStringList>

#include "results/Sweep.h"

namespace qx {

std::vector<TWorstCaseRow> WorstCase(const TSweepResult& sweep) {
  std::vector<TWorstCaseRow> rows;
  bool first = true;
  for (const TSweepScenario& s : sweep.Scenarios) {
    if (s.State != TSweepScenario::ssDone) continue;
    if (first) {
      for (std::size_t r = 0; r < s.Run.Rooms.size(); ++r)
        for (std::size_t k = 0; k < s.Run.Rooms[r].size(); ++k) {
          TWorstCaseRow row;
          row.Room = int(r);
          row.CpIdx = int(k);
          row.Name = s.Run.Rooms[r][k].FullName;
          row.Time = sweep.Tmodel;
          rows.push_back(row);
        }
      first = false;
    }
    std::size_t i = 0;
    for (const auto& records : s.Run.Rooms)
      for (const TRecordTimes& rec : records) {
        TWorstCaseRow& row = rows.at(i++);
        if (rec.MinTime >= sweep.Tmodel || (row.Reached && rec.MinTime >= row.Time)) continue;
        row.Reached = true;
        row.Time = rec.MinTime;
        for (int f = 0; f < kBlockingFactorCount; ++f)
          if (rec.Times[std::size_t(f)] == rec.MinTime) {
            row.Factor = TBlockingFactor(f);
            break;
          }
        row.FireRoom = s.FireRoom;
        row.FireRoomName = s.FireRoomName;
      }
  }
  return rows;
}

QString BlockingFactorName(TBlockingFactor factor) {
  switch (factor) {
    case bfT:
      return QStringLiteral("температура");
    case bfL:
      return QStringLiteral("потеря видимости");
    case bfO2:
      return QStringLiteral("недостаток кислорода");
    case bfCO:
      return QStringLiteral("угарный газ");
    case bfCO2:
      return QStringLiteral("углекислый газ");
    case bfHCl:
      return QStringLiteral("хлороводород");
    case bfQ:
      return QStringLiteral("тепловой поток");
  }
  return {};
}

QString BlockingFactorCode(TBlockingFactor factor) {
  static const char* const codes[kBlockingFactorCount] = {"T", "L", "O2", "CO", "CO2", "HCl", "q"};
  return QString::fromLatin1(codes[factor]);
}

QStringList WorstCaseHeader() {
  return {QStringLiteral("№"), QStringLiteral("Помещение / расчетная точка"),
          QStringLiteral("Время блокирования, с"), QStringLiteral("Опасный фактор"),
          QStringLiteral("Помещение с очагом")};
}

QStringList WorstCaseCells(const TWorstCaseRow& row) {
  QString number = QString::number(row.Room + 1);
  if (row.CpIdx > 0) number += '.' + QString::number(row.CpIdx);
  if (!row.Reached) return {number, row.Name, {}, {}, {}};
  return {number, row.Name, QString::number(row.Time, 'g', 12), BlockingFactorName(row.Factor),
          QString::number(row.FireRoom + 1) + ' ' + row.FireRoomName};
}

QByteArray WorstCaseCsv(const std::vector<TWorstCaseRow>& rows) {
  auto line = [](const QStringList& cells) {
    QStringList quoted;
    for (QString cell : cells) quoted << '"' + cell.replace('"', QStringLiteral("\"\"")) + '"';
    return quoted.join(',').toUtf8() + '\n';
  };
  QByteArray text = "\xEF\xBB\xBF" + line(WorstCaseHeader());
  for (const TWorstCaseRow& row : rows) text += line(WorstCaseCells(row));
  return text;
}

}  // namespace qx
