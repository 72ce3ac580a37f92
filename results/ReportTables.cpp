/*
 * Turns the stored history of each result set in the report into text tables and writes them as
 * RTF. buildTable samples one set at the table step and folds the unchanging start into one row,
 * mergeTables joins sets whose tables read the same, and writeTables prints what remains under
 * captions naming the sets. Values become text before they are compared, so equality means that
 * the printed cells match. The templates serve both item types, with overloads of fillValues,
 * isEqualItems and rowText supplying the differences. Fire room tables have one more column and do
 * not merge with others.
 */
#include "results/ReportTables.h"

#include <algorithm>
#include <cmath>

#include "engine/EngineResult.h"
#include "results/NumberText.h"
#include "results/RtfWriter.h"

namespace qx {

namespace {

// A row that covers a stretch shows both ends, as in 0-60; equal ends give the step alone.
template <class Item>
QString stepText(const Item& item) {
  return item.StepFrom != item.Step ? item.StepFrom + '-' + item.Step : item.Step;
}

void fillValues(TAvgItem& item, const TiParams& p) {
  item.Fp = FormatTableValue(p.Fp);
  item.Gk = FormatTableValue(p.Gk);
  item.Ro2 = FormatTableValue(p.Ro2);
  item.T2 = FormatTableValue(p.T2);
  item.Yk = FormatTableValue(p.Yk);
  item.Gm = FormatTableValue(p.Gm);
}

void fillValues(TOfpItem& item, const TiParams& p) {
  item.OFP_T = FormatTableValue(p.OFP_T);
  item.OFP_L = FormatTableValue(p.OFP_L);
  item.OFP_RoO2 = FormatTableValue(p.OFP_RoO2);
  // Roi1 to Roi3 are indexes 0 to 2, in the order CO, CO2, HCl of the table header.
  item.OFP_Roi1 = FormatTableValue(p.OFP_Roi[0]);
  item.OFP_Roi2 = FormatTableValue(p.OFP_Roi[1]);
  item.OFP_Roi3 = FormatTableValue(p.OFP_Roi[2]);
  item.OFP_q = FormatTableValue(p.OFP_q);
}

bool isEqualItems(const TAvgItem& a, const TAvgItem& b, bool compareSteps) {
  return IsEqualAvgItems(a, b, compareSteps);
}
bool isEqualItems(const TOfpItem& a, const TOfpItem& b, bool compareSteps) {
  return IsEqualOfpItems(a, b, compareSteps);
}

// Takes the first history point that falls in each new interval of tableStep. With points every 4
// s and a table step of 10, those at 0, 12 and 20 s are used and labelled 0, 10 and 20. tableStep
// divides, so it has to be above zero.
template <class Item>
void buildTable(const TEngineResult& zm, int roomIdx, int cpIdx, int tableStep, TItemTable<Item>& table) {
  const TRoomData& data = zm.Room[static_cast<std::size_t>(roomIdx)]->GetItem(cpIdx);
  Item cur;
  cur.IsOchag = table.IsOchag;
  Item first = cur;
  int added = 0;
  long long b = 0;
  bool openingStretch = true;
  // Never read past the history, whatever the engine says about its length.
  const int n =
      std::min<int>(zm.Get_step_ofp_max(roomIdx, cpIdx, false), static_cast<int>(data.iParams_res.size()));
  for (int j = 0; j < n; ++j) {
    const double t = double(j * zm.StepsInPoint) * zm.ModelParams.step;
    // Skips the point until t is at least one whole step past b: at 16 s, 1.6 - 1 gives 0.6, so no
    // row.
    if (j != 0 && !(std::trunc(t / tableStep - double(b)) > 0)) continue;
    // Recomputed from t, not counted up, so points wider apart than the step skip labels: after 0,
    // a point at 25 s is labelled 20.
    b = static_cast<long long>(std::trunc(t / tableStep));
    cur.NeedUnion = false;
    cur.Step = QString::number(b * tableStep);
    fillValues(cur, data.iParams_res[static_cast<std::size_t>(j)]);
    cur.IsOchag = table.IsOchag;
    if (j == 0) {
      first = cur;
    } else if (openingStretch) {
      // Steps are left out of the comparison, as they differ by nature. While the values match,
      // only the end of the opening row moves: with a step of 10 and the first change at 30, it
      // ends at 20 and the row for 30 follows.
      if (isEqualItems(cur, first, false)) {
        first.Step = cur.Step;
      } else {
        openingStretch = false;
        first.NeedUnion = true;
        table.push_back(first);
        table.push_back(cur);
        added += 2;
      }
    } else {
      // Past the opening stretch every sampled row is kept, even one equal to the row before.
      table.push_back(cur);
      ++added;
    }
  }
  // No row so far means the sampled values never changed. One step gives a plain row for it, more
  // give a single row that runs to the last step; with b still 0 the table stays empty.
  if (added == 0) {
    if (b == 1) {
      table.push_back(cur);
    } else if (b > 1) {
      first.NeedUnion = true;
      table.push_back(first);
    }
  }
}

template <class Item>
void buildTables(const TEngineResult& zm, int tableStep,
                 std::vector<std::unique_ptr<TItemTable<Item>>>& tables) {
  for (int r = 0; r < zm.RoomCount(); ++r) {
    const TRoom& room = *zm.Room[static_cast<std::size_t>(r)];
    for (int k = 0; k < room.DataListCount(); ++k) {
      if (!room.GetItem(k).in_report) continue;
      auto table = std::make_unique<TItemTable<Item>>();
      table->SetRoomIdx(r);
      table->SetCpIdx(k);
      // Set by room, so calculation points in the fire room get its additional column too.
      table->IsOchag = r == zm.ochag_room;
      // Taken before the move, which empties the pointer but leaves the table where it is.
      TItemTable<Item>& added = *table;
      tables.push_back(std::move(table));
      buildTable(zm, r, k, tableStep, added);
    }
  }
}

template <class Item>
void mergeTables(std::vector<std::unique_ptr<TItemTable<Item>>>& tables) {
  const std::size_t rounds = tables.size();
  // Each table absorbs the later ones equal to it: A, B, A, A ends as A, which now also lists the
  // other two sets, and B.
  for (std::size_t i = 0; i < tables.size() && i < rounds; ++i) {
    TItemTable<Item>& head = *tables[i];
    for (std::size_t j = i + 1; j < tables.size(); ++j) {
      if (!tables[j]->NeedRemove && head.IsEqual(*tables[j])) {
        head.IndexList().Add(tables[j]->RoomIdx(), tables[j]->CpIdx());
        tables[j]->NeedRemove = true;
      }
    }
    // Erasing from the back keeps the indexes still to be visited valid.
    for (std::size_t j = tables.size(); j-- > i + 1;)
      if (tables[j]->NeedRemove) tables.erase(tables.begin() + static_cast<std::ptrdiff_t>(j));
  }
}

QString caption(const TEngineResult& zm, const TRoomCalcPointIndexList& sets, bool calcPoints) {
  QString text;
  if (calcPoints)
    text = sets.size() > 1 ? QStringLiteral("Для расчетных точек ") : QStringLiteral("Для расчетной точки ");
  else
    text = sets.size() > 1 ? QStringLiteral("Для помещений ") : QStringLiteral("Для помещения ");
  QStringList names;
  for (const TRoomCalcPointIndex& set : sets) {
    const TRoomData& data = zm.Room[static_cast<std::size_t>(set.RoomIdx)]->GetItem(set.CpIdx);
    names << '"' + RtfEscape(data.FullName()) + '"';
  }
  return text + names.join(QStringLiteral(", ")) + QStringLiteral(": ");
}

QString timeCell(const auto& item) { return item.NeedUnion ? stepText(item) : item.Step; }

QString rowText(const TAvgItem& item) {
  QStringList cells{timeCell(item)};
  if (item.IsOchag) cells << item.Fp;
  cells << item.Gk << item.Ro2 << item.T2 << item.Yk << item.Gm;
  // Joining puts the mark between cells and the end adds the last one, so a row has as many \cell
  // marks as cells: 7 in the fire room, 6 elsewhere.
  return cells.join(QStringLiteral("\\cell ")) + QStringLiteral("\\cell ");
}

QString rowText(const TOfpItem& item) {
  QStringList cells{timeCell(item), item.OFP_T,    item.OFP_L,   item.OFP_RoO2,
                    item.OFP_Roi1,  item.OFP_Roi2, item.OFP_Roi3};
  if (item.IsOchag) cells << item.OFP_q;
  return cells.join(QStringLiteral("\\cell ")) + QStringLiteral("\\cell ");
}

// Each header has to hold as many cells as the matching rowText gives and as the count passed to
// writeTables: 7 and 6 here, 8 and 7 for the hazard factors.
const QString kAvgFireRoomHeader = QStringLiteral(
    "Время, c.\\cell Площадь очага пожара, м{\\super 2}\\cell Производительность конвективной колонки, "
    "кг/с.\\cell "
    "Среднеобъемная плотность газовой среды в зоне нагретых газов, кг/м{\\super 3}\\cell Среднеобъемная "
    "температура, "
    "K\\cell Координата нижней границы зоны нагретых газов, м.\\cell Расход газов через проемы, кг/с.\\cell");
const QString kAvgRoomHeader = QStringLiteral(
    "Время, c.\\cell Поступление нагретого газа в зону II, кг/с.\\cell Среднеобъемная плотность газовой "
    "среды в зоне "
    "нагретых газов, кг/м{\\super 3}\\cell Среднеобъемная температура, K\\cell Координата нижней границы "
    "зоны "
    "нагретых газов, м.\\cell Расход газов через проемы, кг/с.\\cell");
const QString kOfpRoomHeader = QStringLiteral(
    "Время, c.\\cell Температура в рабочей зоне, К\\cell Дальность видимости, м.\\cell Парциальная плотность "
    "кислорода, кг/м{\\super 3}.\\cell Парциальная плотность оксида углерода, кг/м{\\super 3}.\\cell "
    "Парциальная "
    "плотность диоксида углерода, кг/м{\\super 3}.\\cell Парциальная плотность хлороводорода, кг/м{\\super "
    "3}.\\cell");
// Has to stand after kOfpRoomHeader: constants of one source file are initialised in order of
// definition.
const QString kOfpFireRoomHeader =
    kOfpRoomHeader + QStringLiteral(" Тепловое излучение, Вт*м{\\super -2}\\cell");

template <class Item>
void writeTables(const TEngineResult& zm, RtfStream& stream, int tableStep, const QString& title,
                 const QString& fireRoomHeader, int fireRoomCells, const QString& roomHeader, int roomCells) {
  WriteRtfParagraph(title, QStringLiteral("qc\\b"), QStringLiteral("f1"), QStringLiteral("fs28"), stream);
  WriteRtfEmptyLines(1, stream);
  std::vector<std::unique_ptr<TItemTable<Item>>> tables;
  buildTables(zm, tableStep, tables);
  mergeTables(tables);
  for (const auto& table : tables) {
    WriteRtfParagraph(caption(zm, table->IndexList(), table->CpIdx() != 0), QStringLiteral("ql\\b"),
                      QStringLiteral("f1"), QStringLiteral("fs24"), stream);
    WriteRtfEmptyLines(1, stream);
    const int cells = table->IsOchag ? fireRoomCells : roomCells;
    WriteRtfTableCells(table->IsOchag ? fireRoomHeader : roomHeader, QStringLiteral("qc\\b"),
                       QStringLiteral("f1"), QStringLiteral("fs20"), stream);
    WriteRtfTableRow(cells, 30, stream, QString(), 10000);
    for (const Item& item : *table) {
      WriteRtfTableCells(rowText(item), QStringLiteral("ql"), QStringLiteral("f1"), QStringLiteral("fs20"),
                         stream);
      WriteRtfTableRow(cells, 10, stream, QString(), 10000);
    }
    WriteRtfEmptyLines(1, stream);
  }
}

}  // namespace

QString GetStepText(const TAvgItem& item) { return stepText(item); }
QString GetStepText(const TOfpItem& item) { return stepText(item); }

bool IsEqualAvgItems(const TAvgItem& a, const TAvgItem& b, bool compareSteps) {
  // Fp counts only in the fire room, as other rooms do not print it.
  return a.IsOchag == b.IsOchag && a.Gk == b.Gk && a.Ro2 == b.Ro2 && a.T2 == b.T2 && a.Yk == b.Yk &&
         a.Gm == b.Gm && (!a.IsOchag || a.Fp == b.Fp) && (!compareSteps || GetStepText(a) == GetStepText(b));
}

bool IsEqualOfpItems(const TOfpItem& a, const TOfpItem& b, bool compareSteps) {
  return a.IsOchag == b.IsOchag && a.OFP_T == b.OFP_T && a.OFP_L == b.OFP_L && a.OFP_RoO2 == b.OFP_RoO2 &&
         a.OFP_Roi1 == b.OFP_Roi1 && a.OFP_Roi2 == b.OFP_Roi2 && a.OFP_Roi3 == b.OFP_Roi3 &&
         (!a.IsOchag || a.OFP_q == b.OFP_q) && (!compareSteps || GetStepText(a) == GetStepText(b));
}

template <class Item>
bool TItemTable<Item>::IsEqual(const TItemTable& other) const {
  if (this->size() != other.size() || IsOchag != other.IsOchag) return false;
  // Steps are compared here, unlike in buildTable: two tables merge only when their times agree as
  // well as their values.
  for (std::size_t i = 0; i < this->size(); ++i)
    if (!isEqualItems((*this)[i], other[i], true)) return false;
  return true;
}
// The template's body is in a source file, so both instantiations are needed for other files to
// link against IsEqual.
template class TItemTable<TAvgItem>;
template class TItemTable<TOfpItem>;

void BuildAvgTables(const TEngineResult& result, int tableStep, TAvgItemTableList& tables) {
  buildTables(result, tableStep, tables);
}
void BuildOfpTables(const TEngineResult& result, int tableStep, TOfpItemTableList& tables) {
  buildTables(result, tableStep, tables);
}
void Merge(TAvgItemTableList& tables) { mergeTables(tables); }
void Merge(TOfpItemTableList& tables) { mergeTables(tables); }

void WriteAvgTables(const TEngineResult& result, RtfStream& stream, int tableStep) {
  writeTables<TAvgItem>(result, stream, tableStep, QStringLiteral("Таблицы среднеобъемных значений \\par"),
                        kAvgFireRoomHeader, 7, kAvgRoomHeader, 6);
}

void WriteOfpTables(const TEngineResult& result, RtfStream& stream, int tableStep) {
  writeTables<TOfpItem>(result, stream, tableStep, QStringLiteral("Таблицы значений ОФП \\par"),
                        kOfpFireRoomHeader, 8, kOfpRoomHeader, 7);
}

}  // namespace qx
