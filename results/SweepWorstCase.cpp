#include "results/SweepWorstCase.h"

#include <QStringList>

#include "results/Sweep.h"

namespace qx {

namespace {

// Takes the record's blocking as the worst fire when it is earlier than the one kept; a tie
// keeps the earlier scenario.
void Consider(TWorstFire& worst, const TRecordTimes& record, const TSweepScenario& s, int tmodel) {
  if (record.MinTime >= tmodel || (worst.Reached && record.MinTime >= worst.Time)) return;
  worst = {true, record.MinTime, FirstBlockingFactor(record), s.FireRoom, s.FireRoomName};
}

}  // namespace

std::vector<TWorstCaseRow> WorstCase(const TSweepResult& sweep) {
  std::vector<TWorstCaseRow> rows;
  for (const TSweepPlace& place : sweep.Places()) {
    TWorstCaseRow row{place, {}, {}};
    row.Worst.Time = row.Elsewhere.Time = sweep.Tmodel;
    rows.push_back(row);
  }
  for (const TSweepScenario& s : sweep.Scenarios) {
    if (s.State != TSweepScenario::ssDone) continue;
    std::size_t i = 0;
    for (const auto& records : s.Run.Rooms)
      for (const TRecordTimes& record : records) {
        TWorstCaseRow& row = rows.at(i++);
        Consider(row.Worst, record, s, sweep.Tmodel);
        if (row.Room != s.FireRoom) Consider(row.Elsewhere, record, s, sweep.Tmodel);
      }
  }
  return rows;
}

TBlockingFactor FirstBlockingFactor(const TRecordTimes& record) {
  for (int f = 0; f < kBlockingFactorCount; ++f)
    if (record.Times[std::size_t(f)] == record.MinTime) return TBlockingFactor(f);
  return bfT;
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
  return {QStringLiteral("№"),
          QStringLiteral("Помещение / расчетная точка"),
          QStringLiteral("Время блокирования, с"),
          QStringLiteral("Опасный фактор"),
          QStringLiteral("Помещение с очагом"),
          QStringLiteral("Очаг в другом помещении: время блокирования, с"),
          QStringLiteral("Очаг в другом помещении: опасный фактор"),
          QStringLiteral("Очаг в другом помещении: помещение с очагом")};
}

QStringList WorstCaseCells(const TWorstCaseRow& row) {
  QString number = QString::number(row.Room + 1);
  if (row.CpIdx > 0) number += '.' + QString::number(row.CpIdx);
  QStringList cells{number, row.Name};
  for (const TWorstFire& fire : {row.Worst, row.Elsewhere}) {
    if (fire.Reached)
      cells << QString::number(fire.Time, 'g', 12) << BlockingFactorName(fire.Factor)
            << QString::number(fire.FireRoom + 1) + ' ' + fire.FireRoomName;
    else
      cells << QString() << QString() << QString();
  }
  return cells;
}

QByteArray WorstCaseCsv(const std::vector<TWorstCaseRow>& rows) {
  std::vector<QStringList> cells;
  cells.reserve(rows.size());
  for (const TWorstCaseRow& row : rows) cells.push_back(WorstCaseCells(row));
  return SweepCsv(WorstCaseHeader(), cells);
}

QByteArray SweepCsv(const QStringList& header, const std::vector<QStringList>& rows) {
  auto line = [](const QStringList& cells) {
    QStringList quoted;
    for (QString cell : cells) quoted << '"' + cell.replace('"', QStringLiteral("\"\"")) + '"';
    return quoted.join(',').toUtf8() + '\n';
  };
  QByteArray text = "\xEF\xBB\xBF" + line(header);
  for (const QStringList& row : rows) text += line(row);
  return text;
}

}  // namespace qx
