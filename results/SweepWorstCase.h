#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "engine/RunSummary.h"
#include "results/Sweep.h"

namespace qx {

// The fire that blocks a place first among some of the finished scenarios: the earliest
// blocking time, the factor that reaches its critical value then and the fire room. Equal times
// go to the first factor in TBlockingFactor order and to the first scenario in candidate order.
struct TWorstFire {
  bool Reached = false;
  double Time = 0;  // s; the modelled time when nothing was reached
  TBlockingFactor Factor = bfT;
  int FireRoom = -1;  // plan room index
  QString FireRoomName;
};

// The most dangerous fire locations for one room or calculation point.
struct TWorstCaseRow : TSweepPlace {
  TWorstFire Worst;      // over every finished scenario
  TWorstFire Elsewhere;  // over the fires in any room but Room, the place's own
};

// One row per record in room and CpIdx order; empty when no scenario finished.
std::vector<TWorstCaseRow> WorstCase(const TSweepResult& sweep);

// The factor whose time is the record's blocking time (the first in TBlockingFactor order).
TBlockingFactor FirstBlockingFactor(const TRecordTimes& record);

// "температура", "потеря видимости", ... for people; "T", "L", "O2", ... for files.
QString BlockingFactorName(TBlockingFactor factor);
QString BlockingFactorCode(TBlockingFactor factor);

// Columns of the worst-case table, shared by the window and the CSV file.
QStringList WorstCaseHeader();
// A row's cells in header order (the room number, a calculation point as "room.point"); the
// times as computed, without trailing zeros; empty cells where nothing was reached.
QStringList WorstCaseCells(const TWorstCaseRow& row);
// The table as a CSV file.
QByteArray WorstCaseCsv(const std::vector<TWorstCaseRow>& rows);

// A table of the sweep as a UTF-8 CSV file: every cell quoted, with a byte-order mark so that
// spreadsheets see UTF-8.
QByteArray SweepCsv(const QStringList& header, const std::vector<QStringList>& rows);

}  // namespace qx
