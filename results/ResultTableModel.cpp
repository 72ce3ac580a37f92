/*
 * Presents the points of a curve as a two-column Qt table and exports the same texts. SetPoints
 * supplies the header and the points; a view then asks for counts, headers and cells. Both data
 * and ToText format through Cell, so exported values match those on screen.
 */
#include "results/ResultTableModel.h"

#include <stdexcept>

#include "results/NumberText.h"

namespace qx {

namespace {

const QString kTimeHeader = QStringLiteral("Время (t), с.");

// With ; as the separator, a;"b becomes "a;""b", while a cell with nothing to protect is returned
// as it is.
QString Quoted(const QString& cell, QChar separator) {
  if (!cell.contains(separator) && !cell.contains('"') && !cell.contains('\n')) return cell;
  QString doubled = cell;
  doubled.replace(QStringLiteral("\""), QStringLiteral("\"\""));
  return '"' + doubled + '"';
}

}  // namespace

QString TableValueHeader(TParameters parameter) {
  switch (parameter) {
    case prFp:
      return QStringLiteral("Fп, м2.");
    case prGk:
      return QStringLiteral("Gк, кг/с.");
    case prYk:
      return QStringLiteral("Yк, м.");
    case prRo2:
      return QStringLiteral("Ro2, кг/м2.");
    case prT2:
      return QStringLiteral("T2, °K.");
    case prGm:
      return QStringLiteral("Gм, кг/с.");
    case prGd:
      return QStringLiteral("Gd, кг/с.");
    case prOFP_T:
      return QStringLiteral("T, °K.");
    case prOFP_L:
      return QStringLiteral("L, м.");
    case prOFP_RoO2:
    case prOFP_Roi1:
    case prOFP_Roi2:
    case prOFP_Roi3:
      return QStringLiteral("кг/м3, м.");
    case prOFP_q:
      return QStringLiteral("Вт*м-2");
    default:
      // Quantities not listed above throw instead of getting an empty header.
      throw std::invalid_argument("Unknown param");
  }
}

// Attached views drop what they know of the model around a reset, so both members have to change
// between the two calls.
void TResultTableModel::SetPoints(const QString& valueHeader, QList<QPointF> points) {
  beginResetModel();
  FValueHeader = valueHeader;
  FPoints = std::move(points);
  endResetModel();
}

// The table is flat: a valid parent is a cell, and cells have no children.
int TResultTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(FPoints.size());
}

int TResultTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

// The row is not checked here; data and ToText bound it before calling.
QString TResultTableModel::Cell(int row, int column) const {
  const QPointF& p = FPoints[row];
  return FormatGeneral(column == 0 ? p.x() : p.y());
}

QVariant TResultTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= FPoints.size()) return {};
  if (role == Qt::DisplayRole) return Cell(index.row(), index.column());
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignRight | Qt::AlignVCenter);
  return {};
}

QVariant TResultTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return QAbstractTableModel::headerData(section, orientation, role);
  return section == 0 ? kTimeHeader : FValueHeader;
}

QString TResultTableModel::ToText(QChar separator, bool quote, int firstRow, int lastRow) const {
  // With no points lastRow becomes -1, so only the header line is written.
  if (lastRow < 0 || lastRow >= FPoints.size()) lastRow = int(FPoints.size()) - 1;
  // With a comma as the separator the time header itself gets quoted, as it contains one.
  const auto cell = [&](const QString& text) { return quote ? Quoted(text, separator) : text; };
  QString text = cell(kTimeHeader) + separator + cell(FValueHeader) + '\n';
  for (int row = std::max(0, firstRow); row <= lastRow; ++row)
    text += cell(Cell(row, 0)) + separator + cell(Cell(row, 1)) + '\n';
  return text;
}

}  // namespace qx
