#include "settings/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/AtomicFile.h"
#include "common/RegularFile.h"

namespace qx {

EIniFileError::EIniFileError(const QString& message) : std::runtime_error(message.toStdString()) {}

namespace {

[[noreturn]] void RaiseWriteError(const QString& fileName, const QString& reason) {
  throw EIniFileError(
      QStringLiteral("Unable to write to %1: %2").arg(QDir::toNativeSeparators(fileName), reason));
}

// The file's bytes; nothing when it does not exist. `readable` is false when it exists but
// cannot be read (no permission, a folder or a device of that name, far too large).
QByteArray ReadAll(const QString& fileName, bool& readable) {
  readable = true;
  if (!QFileInfo::exists(fileName)) return {};
  TFileReadResult file = ReadRegularFile(fileName, file_limits::kSettings);
  readable = file.ok;
  return std::move(file.bytes);
}

}  // namespace

TIniDocument TIniFile::Load() const {
  bool readable = true;
  return TIniDocument::FromBytes(ReadAll(fileName_, readable));
}

void TIniFile::Update(const std::function<void(TIniDocument&)>& change) {
  bool readable = true;
  const QByteArray before = ReadAll(fileName_, readable);
  // Writing without having read would throw away what others stored in the file.
  if (!readable) RaiseWriteError(fileName_, QStringLiteral("the file exists but cannot be read."));

  TIniDocument doc = TIniDocument::FromBytes(before);
  change(doc);
  const QByteArray after = doc.ToBytes();
  if (after == before) return;

  const QString folder = QFileInfo(fileName_).absolutePath();
  if (!QDir().mkpath(folder)) RaiseWriteError(fileName_, QStringLiteral("the folder cannot be created."));
  if (const TFileWriteResult written = WriteFileAtomically(fileName_, after); !written)
    RaiseWriteError(fileName_, written.reason);
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
  Update([&](TIniDocument& doc) { doc.WriteString(section, key, value); });
}

void TIniFile::WriteInteger(const QString& section, const QString& key, int value) {
  Update([&](TIniDocument& doc) { doc.WriteInteger(section, key, value); });
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value) {
  Update([&](TIniDocument& doc) { doc.WriteBool(section, key, value); });
}

void TIniFile::EraseSection(const QString& section) {
  Update([&](TIniDocument& doc) { doc.EraseSection(section); });
}

}  // namespace qx
