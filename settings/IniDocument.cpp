/*
 * Splits INI text into sections of lines, answers lookups on them and joins them back into bytes.
 * Each line keeps its raw text beside the key and value cut from it: lookups use the key and
 * value, output only the text, so a change has to set both. Element 0 of sections_ has no header
 * and is present from construction, so parsing can append to the last section at once. Value reads
 * and writes share one search and so act on the same first match. TIniFile does the disk work
 * around it.
 */
#include "settings/IniDocument.h"

#include <QStringDecoder>

#include "common/CodePage.h"

namespace qx {

// The text is held as UTF-8, which message() relies on when it turns what() back into a QString.
EIniValueError::EIniValueError(const QString& message) : std::invalid_argument(message.toStdString()) {}

namespace {

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool HasLineBreak(const QString& text) { return text.contains(u'\n') || text.contains(u'\r'); }

const QByteArray kUtf8Bom("\xEF\xBB\xBF");
constexpr QChar kByteOrderMark(0xFEFF);

QString DecodeFileText(const QByteArray& bytes) {
  const QByteArray body = bytes.startsWith(kUtf8Bom) ? bytes.mid(kUtf8Bom.size()) : bytes;
  // Only the first mark is the file's; a second one is text and must survive a rewrite.
  QStringDecoder utf8(QStringDecoder::Utf8,
                      QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  // Stateless decoding also counts a sequence cut off at the end as an error, so one bad byte
  // anywhere sends the whole text to Windows-1251, not just its line.
  QString text = utf8(body);
  if (!utf8.hasError()) return text;
  return FromCp1251(body);
}

// The section name of a header line "[name]", or nothing when the line is no header.
std::optional<QString> HeaderName(const QString& trimmed) {
  if (!trimmed.startsWith(u'[')) return std::nullopt;
  const qsizetype close = trimmed.indexOf(u']');
  if (close < 0) return std::nullopt;
  return trimmed.mid(1, close - 1).trimmed();
}

}  // namespace

TIniDocument TIniDocument::FromBytes(const QByteArray& bytes) {
  TIniDocument doc;
  QStringList lines = DecodeFileText(bytes).split(u'\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();  // the final line break
  for (QString text : lines) {
    // Every carriage return before the line break belongs to the line end: keeping all but one
    // would make each rewrite of the file drop one more.
    while (text.endsWith(u'\r')) text.chop(1);
    const QString trimmed = text.trimmed();
    if (const auto name = HeaderName(trimmed)) {
      doc.sections_.push_back(Section{*name, text, {}});
      continue;
    }
    Line line{text, {}, {}};
    const qsizetype eq = text.indexOf(u'=');
    // "a = b=c" gives key "a" and value "b=c". A line starting with "=" or ";" stays without a
    // key, so lookups pass over it while its text is kept.
    if (eq > 0 && !trimmed.startsWith(u';')) {
      line.key = text.left(eq).trimmed();
      line.value = text.mid(eq + 1).trimmed();
    }
    doc.sections_.back().lines.push_back(line);
  }
  return doc;
}

QByteArray TIniDocument::ToBytes() const {
  QString text;
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    if (i > 0) text += sections_[i].header + u'\n';
    for (const Line& line : sections_[i].lines) text += line.text + u'\n';
  }
  // Text that begins with the mark gets a mark of the file's own, or reading would take the
  // text's for the file's and drop it.
  return text.startsWith(kByteOrderMark) ? kUtf8Bom + text.toUtf8() : text.toUtf8();
}

template <class Self>
auto* TIniDocument::FindSection(Self& self, const QString& name) {
  decltype(&self.sections_[0]) found = nullptr;
  // Index 0 holds the lines before the first header and belongs to no section.
  for (std::size_t i = 1; i < self.sections_.size() && !found; ++i)
    if (SameName(self.sections_[i].name, name)) found = &self.sections_[i];
  return found;
}

// A null section is fine here: decltype only names the pointer type and evaluates nothing. The
// result points into the vector, so it holds only until lines or sections are added or removed.
template <class Self>
auto* TIniDocument::FindLine(Self& self, const QString& section, const QString& key) {
  auto* s = FindSection(self, section);
  decltype(&s->lines[0]) found = nullptr;
  if (s)
    for (auto& line : s->lines)
      if (!found && !line.key.isEmpty() && SameName(line.key, key)) found = &line;
  return found;
}

bool TIniDocument::SectionExists(const QString& section) const {
  return FindSection(*this, section) != nullptr;
}

bool TIniDocument::ValueExists(const QString& section, const QString& key) const {
  return FindLine(*this, section, key) != nullptr;
}

QStringList TIniDocument::ReadSection(const QString& section) const {
  QStringList keys;
  if (const Section* s = FindSection(*this, section))
    for (const Line& line : s->lines)
      if (!line.key.isEmpty()) keys << line.key;
  return keys;
}

QString TIniDocument::ReadString(const QString& section, const QString& key, const QString& fallback) const {
  const Line* line = FindLine(*this, section, key);
  return line ? line->value : fallback;
}

int TIniDocument::ReadInteger(const QString& section, const QString& key, int fallback) const {
  const Line* line = FindLine(*this, section, key);
  if (!line) return fallback;
  bool ok = false;
  // The whole value must be a number in int range: "12px", "0x10", "3000000000" and an empty value
  // all give the fallback.
  const int value = line->value.toInt(&ok, 10);
  return ok ? value : fallback;
}

bool TIniDocument::ReadBool(const QString& section, const QString& key, bool fallback) const {
  return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

void TIniDocument::WriteString(const QString& section, const QString& key, const QString& value) {
  // Names are trimmed before the checks because parsing trims them too. All checks come before the
  // first change, so a throw leaves the document as it was.
  const QString name = section.trimmed();
  const QString keyName = key.trimmed();
  if (name.isEmpty() || name.contains(u']') || HasLineBreak(name))
    throw EIniValueError(QStringLiteral("The settings section name \"%1\" cannot be stored.").arg(section));
  if (keyName.isEmpty() || keyName.contains(u'=') || keyName.startsWith(u';') || keyName.startsWith(u'[') ||
      HasLineBreak(keyName))
    throw EIniValueError(QStringLiteral("The settings key \"%1\" cannot be stored.").arg(key));
  if (HasLineBreak(value))
    throw EIniValueError(
        QStringLiteral("The value of the setting %1/%2 holds a line break and cannot be stored.")
            .arg(name, keyName));

  if (Line* line = FindLine(*this, name, keyName)) {
    line->value = value;
    // The key keeps the spelling it has in the file, but blanks around "=" go: writing 7 to "size"
    // turns "Size = 5" into "Size=7".
    line->text = line->key + u'=' + value;
    return;
  }
  Section* s = FindSection(*this, name);
  if (!s) {
    sections_.push_back(Section{name, u'[' + name + u']', {}});
    // Taken only after push_back, which may move the sections and invalidate earlier pointers.
    s = &sections_.back();
  }
  // With "a=1", a blank line and "; note", the new key lands right after "a=1", so trailing
  // comments stay below it. In a section without keys it goes directly under the header.
  auto insertAt = s->lines.begin();
  for (auto it = s->lines.begin(); it != s->lines.end(); ++it)
    if (!it->key.isEmpty()) insertAt = it + 1;
  s->lines.insert(insertAt, Line{keyName + u'=' + value, keyName, value});
}

void TIniDocument::WriteInteger(const QString& section, const QString& key, int value) {
  WriteString(section, key, QString::number(value));
}

void TIniDocument::WriteBool(const QString& section, const QString& key, bool value) {
  WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniDocument::EraseSection(const QString& section) {
  // Counts down because an erase shifts only the later elements, which are already checked.
  // Stopping at 1 spares the lines before the first header, even for an empty name.
  for (std::size_t i = sections_.size() - 1; i >= 1; --i)
    if (SameName(sections_[i].name, section))
      sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace qx
