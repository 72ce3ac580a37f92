#include "settings/IniFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/AtomicFile.h"
#include "common/RegularFile.h"

namespace qx {

EIniFileError::EIniFileError(const QString& message) : std::runtime_error(message.toStdString()) {}

namespace {

[[noreturn]] void RaiseWriteError(const QString& fileName, const QString& reason) {
  throw EIniFileError(QStringLiteral("Не удалось записать файл настроек \"%1\": %2. Изменения настроек "
                                     "действуют до закрытия программы, но в файл не записаны.")
                          .arg(QDir::toNativeSeparators(fileName), reason));
}

// Whether a line means something to the reader: blank, a comment, a section header or a key.
bool UnderstoodLine(const QByteArray& line) {
  const QByteArray trimmed = line.trimmed();
  return trimmed.isEmpty() || trimmed.startsWith(';') || trimmed.startsWith('#') ||
         (trimmed.startsWith('[') && trimmed.contains(']')) || trimmed.indexOf('=') > 0;
}

// "NAME.damaged-YYYYMMDD-HHMMSS" beside the file, numbered when that name is taken.
QString DamagedCopyName(const QString& fileName) {
  const QString base = fileName + QStringLiteral(".damaged-") +
                       QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString name = base;
  for (int n = 2; QFileInfo(name).exists() || QFileInfo(name).isSymLink(); ++n)
    name = base + u'-' + QString::number(n);
  return name;
}

// Writes the damaged bytes to a copy of their own; its name goes to `copyName`.
TFileWriteResult KeepDamagedCopy(const QString& fileName, const QByteArray& bytes, QString& copyName) {
  copyName = DamagedCopyName(fileName);
  return WriteFileAtomically(copyName, bytes);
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

QString SettingsTextDamage(const QByteArray& bytes) {
  // No text holds a zero byte; a crash leaves whole blocks of them, and other files have them.
  if (bytes.contains('\0')) return QStringLiteral("в нем двоичные данные, а не текст");
  // Every line the program writes ends with a line break: one without it that means nothing
  // was cut off.
  const QByteArray last = bytes.mid(bytes.lastIndexOf('\n') + 1);
  if (!UnderstoodLine(last)) return QStringLiteral("его последняя строка оборвана");
  return {};
}

TIniDocument TIniFile::Load() const {
  bool readable = true;
  const QByteArray bytes = ReadAll(fileName_, readable);
  return SettingsTextDamage(bytes).isEmpty() ? TIniDocument::FromBytes(bytes) : TIniDocument();
}

void TIniFile::Update(const std::function<void(TIniDocument&)>& change) {
  bool readable = true;
  const QByteArray before = ReadAll(fileName_, readable);
  // Writing without having read would throw away what others stored in the file.
  if (!readable) RaiseWriteError(fileName_, QStringLiteral("файл есть, но прочитать его не удалось"));
  const bool damaged = !SettingsTextDamage(before).isEmpty();

  TIniDocument doc = damaged ? TIniDocument() : TIniDocument::FromBytes(before);
  change(doc);
  const QByteArray after = doc.ToBytes();
  if (after == (damaged ? QByteArray() : before)) return;

  const QString folder = QFileInfo(fileName_).absolutePath();
  if (!QDir().mkpath(folder)) RaiseWriteError(fileName_, QStringLiteral("не удалось создать его папку"));
  if (damaged) {
    QString copy;
    if (const TFileWriteResult kept = KeepDamagedCopy(fileName_, before, copy); !kept)
      RaiseWriteError(fileName_,
                      QStringLiteral("файл поврежден, а сохранить его копию \"%1\" не удалось (%2)")
                          .arg(QDir::toNativeSeparators(copy), kept.reason));
  }
  if (const TFileWriteResult written = WriteFileAtomically(fileName_, after); !written)
    RaiseWriteError(fileName_, written.reason);
}

QString TIniFile::CheckAtStart() {
  if (!QFileInfo::exists(fileName_)) return {};
  const QString shown = QDir::toNativeSeparators(fileName_);
  const TFileReadResult file = ReadRegularFile(fileName_, file_limits::kSettings);
  if (!file)
    return QStringLiteral(
               "Файл настроек не прочитан: %1\r\nПрограмма работает с настройками по умолчанию "
               "и не будет записывать их изменения в этот файл.")
        .arg(file.error);
  const QString damage = SettingsTextDamage(file.bytes);
  if (damage.isEmpty()) return {};
  const QString head =
      QStringLiteral("Файл настроек \"%1\" поврежден: %2. Программа работает с настройками по умолчанию.")
          .arg(shown, damage);
  QString copy;
  if (const TFileWriteResult kept = KeepDamagedCopy(fileName_, file.bytes, copy); !kept)
    return head + QStringLiteral(
                      "\r\nСохранить копию поврежденного файла \"%1\" не удалось (%2), поэтому "
                      "изменения настроек не будут записаны поверх него.")
                      .arg(QDir::toNativeSeparators(copy), kept.reason);
  // Gone, the defaults are what it holds; the first change writes a fresh file.
  QFile::remove(fileName_);
  return head +
         QStringLiteral("\r\nПоврежденный файл сохранен как \"%1\".").arg(QDir::toNativeSeparators(copy));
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
