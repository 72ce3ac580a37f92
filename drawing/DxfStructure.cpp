#include "drawing/DxfStructure.h"

#include <QByteArrayView>
#include <vector>

namespace qx {

namespace {

constexpr char kBinarySentinel[] = "AutoCAD Binary DXF";

bool IsGroupCode(QByteArrayView line) {
  line = line.trimmed();
  if (line.startsWith('-')) line = line.sliced(1);
  if (line.isEmpty() || line.size() > 6) return false;
  for (const char c : line)
    if (c < '0' || c > '9') return false;
  return true;
}

// The file's lines without their line ends; nothing when a carriage return stands anywhere but
// before a line feed (the outside reader never returned on a file of two carriage returns).
std::optional<std::vector<QByteArrayView>> Lines(const QByteArray& bytes) {
  // DOS programs end a file with Ctrl+Z, which the outside reader passes over.
  QByteArrayView text(bytes);
  while (text.endsWith('\x1a')) text.chop(1);
  std::vector<QByteArrayView> lines;
  qsizetype start = 0;
  while (start < text.size()) {
    qsizetype end = text.indexOf('\n', start);
    if (end < 0) end = text.size();
    QByteArrayView line = text.sliced(start, end - start);
    // Only a line feed ends a line: the outside reader never returned on a file whose last byte
    // is a carriage return.
    if (end < text.size() && line.endsWith('\r')) line.chop(1);
    if (line.contains('\r')) return std::nullopt;
    lines.push_back(line);
    start = end + 1;
  }
  // Blank lines after the last pair, as editors leave them.
  while (!lines.empty() && lines.back().trimmed().isEmpty()) lines.pop_back();
  return lines;
}

}  // namespace

bool IsBinaryDxf(const QByteArray& bytes) { return bytes.startsWith(kBinarySentinel); }

bool IsWellFormedDxfText(const QByteArray& bytes) {
  if (bytes.contains('\0')) return false;
  const auto lines = Lines(bytes);
  if (!lines || lines->size() < 2 || lines->size() % 2 != 0) return false;
  for (std::size_t i = 0; i < lines->size(); i += 2)
    if (!IsGroupCode((*lines)[i])) return false;
  // Every DXF ends with the pair 0, EOF.
  return (*lines)[lines->size() - 2].trimmed() == "0" && (*lines)[lines->size() - 1].trimmed() == "EOF";
}

}  // namespace qx
