#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <vector>

// The text of one INI file held in memory, in the dialect of the classic profile functions:
// section and key names compare without regard to case, the first occurrence of a section or
// key is the one that counts, blanks around names and values are ignored, and a value is the
// rest of the line after the first "=". Lines the reader does not understand (comments,
// garbage) are kept as they are, so that rewriting the file after a change loses nothing that
// other parts of the program or another program wrote there.

namespace qx {

// A name or value that cannot be stored in a line-based file (a line break in it, a key that
// starts a comment or holds "=", a section name with "]").
class EIniValueError : public std::invalid_argument {
 public:
  explicit EIniValueError(const QString& message);
  QString message() const { return QString::fromUtf8(what()); }
};

class TIniDocument {
 public:
  TIniDocument() = default;

  // Reads the bytes of a file: UTF-8 (with or without a byte order mark) when they are valid
  // UTF-8, otherwise Windows-1251 so that files written by older single-byte builds still read.
  static TIniDocument FromBytes(const QByteArray& bytes);
  // Always UTF-8 without a byte order mark, lines ending in "\n".
  QByteArray ToBytes() const;

  bool SectionExists(const QString& section) const;
  bool ValueExists(const QString& section, const QString& key) const;
  // Key names of the first section of that name, in file order.
  QStringList ReadSection(const QString& section) const;

  QString ReadString(const QString& section, const QString& key, const QString& fallback) const;
  // A decimal 32-bit integer (optional sign); anything else gives the fallback.
  int ReadInteger(const QString& section, const QString& key, int fallback) const;
  // True whenever the integer read is not 0.
  bool ReadBool(const QString& section, const QString& key, bool fallback) const;

  // Replaces the value of an existing key in place; a new key goes after the last key of its
  // section, a new section at the end of the file.
  void WriteString(const QString& section, const QString& key, const QString& value);
  void WriteInteger(const QString& section, const QString& key, int value);
  void WriteBool(const QString& section, const QString& key, bool value);
  // Removes every section of that name with all its lines.
  void EraseSection(const QString& section);

 private:
  struct Line {
    QString text;  // as read or as last written
    QString key;   // empty for lines that hold no key
    QString value;
  };
  struct Section {
    QString name;  // empty for the lines before the first section header
    QString header;
    std::vector<Line> lines;
  };

  // Shared by the const and non-const callers.
  template <class Self>
  static auto* FindSection(Self& self, const QString& name);
  template <class Self>
  static auto* FindLine(Self& self, const QString& section, const QString& key);

  std::vector<Section> sections_{Section{}};
};

}  // namespace qx
