#include "app/UpdateReply.h"

namespace qx {

namespace {

constexpr QChar kDelimiter = u',';
constexpr QChar kQuote = u'"';

bool IsBlank(QChar c) { return c.unicode() >= 1 && c.unicode() <= u' '; }

// A quoted item starting at `pos` (on the opening quote); `pos` ends after the closing quote or
// at the end of the text when the quote is never closed.
QString ExtractQuoted(const QString& text, qsizetype& pos) {
  QString item;
  ++pos;
  while (pos < text.size()) {
    const QChar c = text[pos++];
    if (c != kQuote) {
      item += c;
    } else if (pos < text.size() && text[pos] == kQuote) {
      item += kQuote;
      ++pos;
    } else {
      break;
    }
  }
  return item;
}

}  // namespace

QStringList SplitCommaText(const QString& text) {
  QStringList items;
  qsizetype pos = 0;
  const qsizetype end = text.size();
  auto skipBlanks = [&] {
    while (pos < end && IsBlank(text[pos])) ++pos;
  };
  skipBlanks();
  while (pos < end) {
    if (text[pos] == kQuote) {
      items << ExtractQuoted(text, pos);
    } else {
      const qsizetype start = pos;
      while (pos < end && !IsBlank(text[pos]) && text[pos] != kDelimiter) ++pos;
      items << text.mid(start, pos - start);
    }
    skipBlanks();
    if (pos < end && text[pos] == kDelimiter) {
      if (pos + 1 == end) items << QString();
      ++pos;
      skipBlanks();
    }
  }
  return items;
}

QString ParseUpdateReply(const QString& body) {
  const QStringList items = SplitCommaText(body);
  if (items.size() < 2 || items[0].trimmed() != QLatin1String("true")) return {};
  return items[1];
}

}  // namespace qx
