#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <array>
#include <vector>

namespace qx {

class TEngineResult;
class TRoomData;

// The blocking times of a place by factor, in the order of BlockingTimeHeader: temperature,
// visibility, oxygen, CO, CO2, HCl, heat flux and the least of them.
inline constexpr int kBlockingTimeColumns = 8;
std::array<double, kBlockingTimeColumns> BlockingTimesOf(const TRoomData& place);
// "T", "L", "O2", "CO", "CO2", "HCl", "q", "мин.".
QStringList BlockingTimeHeader();
// The heading of the places' column.
QString BlockingPlaceHeader();
// A time as the tables show it: two decimals, or "-" when the factor did not reach its
// critical value within the modelled time `tmodel`.
QString BlockingTimeCell(double t, double tmodel);

// "Время блокирования" of the results viewer: one row per room and calculation point (room
// order, CpIdx order) with its name and its blocking times. Qt::UserRole holds the sort key:
// the name, or the time (a time not reached sorts after every reached one).
class TBlockingTimeTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  using QAbstractTableModel::QAbstractTableModel;

  struct TRow {
    int RoomIdx = 0;
    int CpIdx = 0;
    QString Name;
    std::array<double, kBlockingTimeColumns> Times{};
  };

  // Rows of every place of `result`; null empties the table.
  void SetResult(const TEngineResult* result);
  const TRow& Row(int row) const { return FRows[std::size_t(row)]; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The header line and the rows `rows` in that order, cells joined by `separator`, lines ended
  // by "\n"; with quoting, cells holding the separator, a quote or a line break are quoted.
  QString ToText(QChar separator, bool quote, const std::vector<int>& rows) const;

 private:
  QString Cell(int row, int column) const;

  std::vector<TRow> FRows;
  double FTmodel = 0;
};

}  // namespace qx
