#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "engine/RunSummary.h"

namespace qx {

struct TSweepResult;

// The most dangerous fire location for one room or calculation point: the earliest blocking
// time over the finished scenarios, the factor that reaches its critical value then and the
// fire room that causes it. Equal times go to the first factor in TBlockingFactor order and
// to the first scenario in candidate order.
struct TWorstCaseRow {
  int Room = 0;   // plan room index
  int CpIdx = 0;  // 0 the room, k >= 1 its calculation point k - 1
  QString Name;   // the record's full name
  bool Reached = false;
  double Time = 0;  // s; the modelled time when nothing was reached
  TBlockingFactor Factor = bfT;
  int FireRoom = -1;
  QString FireRoomName;
};

// One row per record in room and CpIdx order; empty when no scenario finished.
std::vector<TWorstCaseRow> WorstCase(const TSweepResult& sweep);

// "температура", "потеря видимости", ... for people; "T", "L", "O2", ... for files.
QString BlockingFactorName(TBlockingFactor factor);
QString BlockingFactorCode(TBlockingFactor factor);

// Columns of the worst-case table, shared by the window and the CSV file.
QStringList WorstCaseHeader();
// A row's cells in header order (the room number, a calculation point as "room.point"); the
// time as computed, without trailing zeros; empty cells where nothing was reached.
QStringList WorstCaseCells(const TWorstCaseRow& row);
// The table as a UTF-8 CSV file (with a byte-order mark so that spreadsheets see UTF-8).
QByteArray WorstCaseCsv(const std::vector<TWorstCaseRow>& rows);

}  // namespace qx
