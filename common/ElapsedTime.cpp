#include "common/ElapsedTime.h"

namespace qx {

QString FormatElapsedTime(std::uint32_t ms) {
  const std::uint32_t s = ms / 1000;
  const std::uint32_t h = s / 3600;
  const std::uint32_t m = (s % 3600) / 60;
  const std::uint32_t sec = s % 60;
  QString text;
  if (h > 0) text = QStringLiteral("%1:").arg(h, 2, 10, QChar('0'));
  return text + QStringLiteral("%1:%2").arg(m, 2, 10, QChar('0')).arg(sec, 2, 10, QChar('0'));
}

}  // namespace qx
