#pragma once

#include <QString>
#include <functional>
#include <stdexcept>

#include "settings/IniDocument.h"

// An INI file on disk, used the way the classic profile functions use it: every read sees the
// file as it is now and every change is a read-modify-write of the whole file, replaced
// atomically. So the settings store, the main window (placement, toolbars) and the shortcut
// editor can each open the same file by name, and two running copies of the program keep each
// other's keys; the last write of a key wins.

namespace qx {

// Why the bytes of a settings file cannot be its text, as a clause: a zero byte, which no text
// holds (a block of zeros a crash left, some other file saved under its name), or a last line
// cut off in the middle. Empty for a text the reader understands, however odd some lines are
// (those are kept as they are).
QString SettingsTextDamage(const QByteArray& bytes);

// A write the file system refused; the message names the file.
class EIniFileError : public std::runtime_error {
 public:
  explicit EIniFileError(const QString& message);
  QString message() const { return QString::fromUtf8(what()); }
};

class TIniFile {
 public:
  explicit TIniFile(QString fileName) : fileName_(std::move(fileName)) {}

  const QString& FileName() const { return fileName_; }

  // The file's current content; a missing, unreadable or damaged file reads as empty, so every
  // value takes its default.
  TIniDocument Load() const;

  // Applies `change` to the current content and writes the file at once (creating its folder
  // when needed). Nothing is written when the change leaves the content as it was (so erasing an
  // absent section does not create the file). A damaged file is first kept byte for byte as a
  // copy beside it (KeepDamagedCopy) and the change applied to an empty text. Raises
  // EIniFileError when the file cannot be read back first, its damaged bytes cannot be kept or
  // it cannot be written; the file on disk then stays as it was.
  void Update(const std::function<void(TIniDocument&)>& change);

  // At start-up: what is wrong with the file, as a message for the user naming it and saying
  // why (empty when it is missing or reads as settings). A damaged file is kept as a copy, which
  // the message names, and removed, so the defaults take its place and the first change writes
  // a fresh file; a file that cannot be read is left alone and never written.
  QString CheckAtStart();

  // Single-key conveniences over Update.
  void WriteString(const QString& section, const QString& key, const QString& value);
  void WriteInteger(const QString& section, const QString& key, int value);
  void WriteBool(const QString& section, const QString& key, bool value);
  void EraseSection(const QString& section);

 private:
  QString fileName_;
};

}  // namespace qx
