#pragma once

#include <QByteArray>
#include <QStringList>
#include <vector>

#include "results/Sweep.h"

namespace qx {

// The scenario matrix of a sweep: one row per finished scenario (in candidate order), one
// column per place, each cell the place's blocking time with that fire.
struct TSweepMatrix {
  struct TRow {
    int FireRoom = 0;  // plan room index
    QString FireRoomName;
    std::vector<double> Times;  // s, one per place; Tmodel or more: not reached
  };
  std::vector<TSweepPlace> Places;
  std::vector<TRow> Rows;
  int Tmodel = 0;

  bool Reached(double time) const { return time < Tmodel; }
};

TSweepMatrix SweepMatrix(const TSweepResult& sweep);

// The first column names the fire room, the others the places by their full names.
QStringList SweepMatrixHeader(const TSweepMatrix& matrix);
// "N Name" of the fire room, then the times as computed; empty cells where nothing was reached.
QStringList SweepMatrixCells(const TSweepMatrix& matrix, const TSweepMatrix::TRow& row);
QByteArray SweepMatrixCsv(const TSweepMatrix& matrix);

}  // namespace qx
