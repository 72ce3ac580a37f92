#include "results/SweepMatrix.h"

#include "results/SweepWorstCase.h"

namespace qx {

TSweepMatrix SweepMatrix(const TSweepResult& sweep) {
  TSweepMatrix matrix;
  matrix.Places = sweep.Places();
  matrix.Tmodel = sweep.Tmodel;
  for (const TSweepScenario& s : sweep.Scenarios) {
    if (s.State != TSweepScenario::ssDone) continue;
    TSweepMatrix::TRow row{s.FireRoom, s.FireRoomName, {}};
    for (const TSweepPlace& place : matrix.Places)
      row.Times.push_back(s.Run.Rooms.at(std::size_t(place.Room)).at(std::size_t(place.CpIdx)).MinTime);
    matrix.Rows.push_back(std::move(row));
  }
  return matrix;
}

QStringList SweepMatrixHeader(const TSweepMatrix& matrix) {
  QStringList header{QStringLiteral("Помещение с очагом")};
  for (const TSweepPlace& place : matrix.Places) header << place.Name;
  return header;
}

QStringList SweepMatrixCells(const TSweepMatrix& matrix, const TSweepMatrix::TRow& row) {
  QStringList cells{QString::number(row.FireRoom + 1) + ' ' + row.FireRoomName};
  for (double time : row.Times) cells << (matrix.Reached(time) ? QString::number(time, 'g', 12) : QString());
  return cells;
}

QByteArray SweepMatrixCsv(const TSweepMatrix& matrix) {
  std::vector<QStringList> rows;
  for (const TSweepMatrix::TRow& row : matrix.Rows) rows.push_back(SweepMatrixCells(matrix, row));
  return SweepCsv(SweepMatrixHeader(matrix), rows);
}

}  // namespace qx
