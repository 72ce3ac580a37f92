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

  // The file's current content; a missing or unreadable file reads as empty, so every value
  // takes its default.
  TIniDocument Load() const;

  // Applies `change` to the current content and writes the file at once (creating its folder
  // when needed). Nothing is written when the change leaves the content as it was (so erasing an
  // absent section does not create the file). Raises
  // EIniFileError when the file cannot be read back first or cannot be written; the file on
  // disk then stays as it was.
  void Update(const std::function<void(TIniDocument&)>& change);

  // Single-key conveniences over Update.
  void WriteString(const QString& section, const QString& key, const QString& value);
  void WriteInteger(const QString& section, const QString& key, int value);
  void WriteBool(const QString& section, const QString& key, bool value);
  void EraseSection(const QString& section);

 private:
  QString fileName_;
};

}  // namespace qx
