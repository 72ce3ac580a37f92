#include "plan/BinaryStream.h"

#include <QtEndian>
#include <cstring>

namespace qx {

EBinaryFormatError::EBinaryFormatError(const QString& reason) : std::runtime_error(reason.toStdString()) {}

BinaryReader::BinaryReader(const QByteArray& data, qsizetype start) : data_(data), pos_(start) {}

void BinaryReader::fail(const QString& what) const {
  QString reason = what;
  if (!context_.isEmpty()) reason += QStringLiteral(" (%1)").arg(context_);
  throw EBinaryFormatError(reason);
}

const char* BinaryReader::take(qint64 count) {
  if (count < 0 || count > remaining())
    fail(QStringLiteral("данные обрываются на байте %1, не хватает %2 байт")
             .arg(data_.size())
             .arg(count - remaining()));
  const char* p = data_.constData() + pos_;
  pos_ += qsizetype(count);
  return p;
}

quint8 BinaryReader::readByte() { return quint8(*take(1)); }

qint32 BinaryReader::readInt32() { return qFromLittleEndian<qint32>(take(4)); }

qint64 BinaryReader::readInt64() { return qFromLittleEndian<qint64>(take(8)); }

double BinaryReader::readDouble() {
  const quint64 bits = qFromLittleEndian<quint64>(take(8));
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

float BinaryReader::readSingle() {
  const quint32 bits = qFromLittleEndian<quint32>(take(4));
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

QByteArray BinaryReader::readBytes(qint64 count) {
  if (count < 0) fail(QStringLiteral("отрицательная длина данных %1").arg(count));
  const char* p = take(count);
  return QByteArray(p, qsizetype(count));
}

void BinaryReader::skip(qint64 count) { take(count); }

QString BinaryReader::readWString() {
  const qint32 length = readInt32();
  if (length <= 0) return {};
  if (qint64(length) * 2 > remaining())
    fail(QStringLiteral("длина текста %1 выходит за конец данных").arg(length));
  const char* p = take(qint64(length) * 2);
  QString text(length, Qt::Uninitialized);
  for (qint32 i = 0; i < length; ++i) text[i] = QChar(qFromLittleEndian<quint16>(p + 2 * qsizetype(i)));
  return text;
}

QByteArray BinaryReader::readAString() {
  const qint32 length = readInt32();
  if (length <= 0) return {};
  if (length > remaining()) fail(QStringLiteral("длина текста %1 выходит за конец данных").arg(length));
  return readBytes(length);
}

qint32 BinaryReader::readCount(qint64 minRecordBytes, const QString& what) {
  const qint32 count = readInt32();
  if (count < 0) fail(QStringLiteral("отрицательное число: %1 = %2").arg(what).arg(count));
  if (qint64(count) * minRecordBytes > remaining())
    fail(QStringLiteral("%1 = %2 не помещается в оставшиеся %3 байт").arg(what).arg(count).arg(remaining()));
  return count;
}

void BinaryWriter::writeInt32(qint32 value) {
  char bytes[4];
  qToLittleEndian(value, bytes);
  data_.append(bytes, 4);
}

void BinaryWriter::writeInt64(qint64 value) {
  char bytes[8];
  qToLittleEndian(value, bytes);
  data_.append(bytes, 8);
}

void BinaryWriter::writeDouble(double value) {
  quint64 bits;
  std::memcpy(&bits, &value, sizeof bits);
  char bytes[8];
  qToLittleEndian(bits, bytes);
  data_.append(bytes, 8);
}

void BinaryWriter::writeSingle(float value) {
  quint32 bits;
  std::memcpy(&bits, &value, sizeof bits);
  char bytes[4];
  qToLittleEndian(bits, bytes);
  data_.append(bytes, 4);
}

void BinaryWriter::writeWString(const QString& text) {
  writeInt32(qint32(text.size()));
  for (QChar c : text) {
    char bytes[2];
    qToLittleEndian(quint16(c.unicode()), bytes);
    data_.append(bytes, 2);
  }
}

void BinaryWriter::writeAString(const QByteArray& text) {
  writeInt32(qint32(text.size()));
  data_.append(text);
}

}  // namespace qx
