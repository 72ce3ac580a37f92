// qalvex-cli fire-loads [TEXT]: the built-in typical fire loads whose names contain TEXT.

#include <QTextStream>
#include <algorithm>

#include "cli/CliCommands.h"
#include "params/DataModule_FireParams.h"

namespace {

int runFireLoads(const QStringList& args) {
  QTextStream out(stdout);
  // Several words are one search text, so an unquoted name still works.
  const QString text = args.join(' ');
  const qx::TDataModule_FireParams data;
  const qx::TReferenceTable& loads = data.DSTavrin();
  const QList<int> rows = data.TavrinRowsWithNameContaining(text);
  if (rows.isEmpty()) {
    out << "No typical fire load has a name containing \"" << text << "\".\n";
    return 0;
  }

  // Cells as the list views show them; the name column is padded to the longest name listed.
  QList<QStringList> lines;
  QStringList header;
  for (int col = 0; col < loads.FieldCount(); ++col) header << loads.Column(col).Name;
  lines << header;
  for (int row : rows) {
    QStringList cells;
    for (int col = 0; col < loads.FieldCount(); ++col) cells << loads.data(loads.index(row, col)).toString();
    lines << cells;
  }
  QList<qsizetype> widths(loads.FieldCount(), 0);
  for (const QStringList& cells : lines)
    for (int col = 0; col < cells.size(); ++col) widths[col] = std::max(widths[col], cells[col].size());

  const int nameColumn = loads.ColumnIndex("Name");
  for (const QStringList& cells : lines) {
    QStringList padded;
    for (int col = 0; col < cells.size(); ++col)
      padded << (col == nameColumn ? cells[col].leftJustified(widths[col])
                                   : cells[col].rightJustified(widths[col]));
    out << padded.join("  ") << "\n";
  }
  out << rows.size() << " of " << loads.RecordCount() << " typical fire loads.\n";
  return 0;
}

const qx::cli::Registration reg{"fire-loads", "[TEXT]",
                                "list the typical fire loads (ID, name, parameters, literature source) whose "
                                "names contain TEXT, without regard to case",
                                &runFireLoads};

}  // namespace
