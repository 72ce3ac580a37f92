#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <stdexcept>

// Little-endian reading and writing of the project file's primitive fields. The reader checks
// every length and count against the bytes that are really left, so a damaged file is refused
// with a clear reason before anything large is allocated.

namespace qx {

// What is wrong with the data, in words for the user (without the file name).
class EBinaryFormatError : public std::runtime_error {
 public:
  explicit EBinaryFormatError(const QString& reason);
  QString reason() const { return QString::fromUtf8(what()); }
};

class BinaryReader {
 public:
  explicit BinaryReader(const QByteArray& data, qsizetype start = 0);

  // Names the part of the file being read; it goes into error messages.
  void setContext(const QString& context) { context_ = context; }

  qsizetype pos() const { return pos_; }
  qsizetype remaining() const { return data_.size() - pos_; }
  bool atEnd() const { return pos_ >= data_.size(); }

  quint8 readByte();
  qint32 readInt32();
  qint64 readInt64();
  double readDouble();
  float readSingle();
  QByteArray readBytes(qint64 count);
  void skip(qint64 count);

  // Int32 length, then that many UTF-16LE code units; a length of 0 or less is the empty text.
  QString readWString();
  // Int32 length, then that many single-byte characters; a length of 0 or less is empty.
  QByteArray readAString();

  // An Int32 count of records that each take at least minRecordBytes; a negative count or one
  // that cannot fit in the rest of the data is refused.
  qint32 readCount(qint64 minRecordBytes, const QString& what);

  [[noreturn]] void fail(const QString& what) const;

 private:
  const char* take(qint64 count);

  const QByteArray& data_;
  qsizetype pos_;
  QString context_;
};

class BinaryWriter {
 public:
  const QByteArray& data() const { return data_; }
  QByteArray& data() { return data_; }

  void writeByte(quint8 value) { data_.append(char(value)); }
  void writeInt32(qint32 value);
  void writeInt64(qint64 value);
  void writeDouble(double value);
  void writeSingle(float value);
  void writeBytes(const QByteArray& bytes) { data_.append(bytes); }
  void writeZeros(qsizetype count) { data_.append(count, '\0'); }
  void writeWString(const QString& text);
  void writeAString(const QByteArray& text);

 private:
  QByteArray data_;
};

}  // namespace qx
