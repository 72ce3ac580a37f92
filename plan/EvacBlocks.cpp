#include "plan/EvacBlocks.h"

#include <QByteArray>

#include "plan/BinaryStream.h"
#include "plan/GraphicDoor.h"
#include "plan/GraphicRoom.h"

namespace qx {

namespace {

const QByteArray kEvacSignature = QByteArrayLiteral("QXE1");

// A block of the given size that starts with the signature; the caller writes its values
// after it and the rest stays zeros.
class BlockWriter {
 public:
  BlockWriter(BinaryWriter& writer, int size) : FWriter(writer), FEnd(writer.data().size() + size) {
    writer.writeBytes(kEvacSignature);
  }
  BlockWriter(const BlockWriter&) = delete;
  BlockWriter& operator=(const BlockWriter&) = delete;
  ~BlockWriter() { FWriter.writeZeros(FEnd - FWriter.data().size()); }

  BinaryWriter& operator*() { return FWriter; }

 private:
  BinaryWriter& FWriter;
  qsizetype FEnd;
};

enum class TBlockKind { Zeros, Values };

// Takes the block's bytes and tells whether it carries values; a block that is neither all
// zeros nor signed is damaged.
TBlockKind ReadBlock(BinaryReader& reader, int size, QByteArray& block) {
  block = reader.readBytes(size);
  if (block.startsWith(kEvacSignature)) return TBlockKind::Values;
  if (block.count('\0') == block.size()) return TBlockKind::Zeros;
  reader.fail(QStringLiteral("неизвестные данные в резервном блоке"));
}

[[noreturn]] void RefuseValue(BinaryReader& reader, const char* what, const QString& value) {
  reader.fail(QStringLiteral("недопустимое значение: %1 = %2").arg(QString::fromUtf8(what), value));
}

double CheckedDouble(BinaryReader& owner, BinaryReader& block, const char* what, bool (*allowed)(double)) {
  const double value = block.readDouble();
  if (!allowed(value)) RefuseValue(owner, what, QString::number(value, 'g', 17));
  return value;
}

bool IsFlag(quint8 value) { return value <= 1; }

quint8 CheckedFlag(BinaryReader& owner, BinaryReader& block, const char* what) {
  const quint8 value = block.readByte();
  if (!IsFlag(value)) RefuseValue(owner, what, QString::number(value));
  return value;
}

}  // namespace

void WriteRoomEvacBlock(BinaryWriter& w, const TGraphicRoom& room) {
  if (room.People == 0 && room.EvacKind == ekRoom && room.PathWidth == 0 && room.FlightLength == 0) {
    w.writeZeros(kRoomReservedBytes);
    return;
  }
  BlockWriter block(w, kRoomReservedBytes);
  (*block).writeInt32(room.People);
  (*block).writeByte(room.EvacKind == ekStair ? 1 : 0);
  (*block).writeZeros(7);
  (*block).writeDouble(room.PathWidth);
  (*block).writeDouble(room.FlightLength);
}

void WriteDoorEvacBlock(BinaryWriter& w, const TGraphicDoor& door) {
  if (!door.NoEvac) {
    w.writeZeros(kDoorReservedBytes);
    return;
  }
  BlockWriter block(w, kDoorReservedBytes);
  (*block).writeByte(1);
}

void WriteEvacParamsBlock(BinaryWriter& w, const TEvacParams& params) {
  if (params == TEvacParams{}) {
    w.writeZeros(kTailReservedBytes);
    return;
  }
  BlockWriter block(w, kTailReservedBytes);
  (*block).writeDouble(params.PersonArea);
  (*block).writeDouble(params.StartDelay);
  (*block).writeDouble(params.BlockingFactor);
  (*block).writeDouble(params.MaxCongestion);
}

void ReadRoomEvacBlock(BinaryReader& reader, TGraphicRoom& room) {
  QByteArray bytes;
  if (ReadBlock(reader, kRoomReservedBytes, bytes) == TBlockKind::Zeros) return;
  BinaryReader block(bytes, kEvacSignature.size());
  const qint32 people = block.readInt32();
  if (!IsAllowedPeople(people)) RefuseValue(reader, "число людей", QString::number(people));
  room.People = people;
  room.EvacKind = CheckedFlag(reader, block, "вид помещения для эвакуации") == 1 ? ekStair : ekRoom;
  block.skip(7);
  room.PathWidth = CheckedDouble(reader, block, "ширина пути", IsAllowedEvacLength);
  room.FlightLength = CheckedDouble(reader, block, "длина марша", IsAllowedEvacLength);
}

void ReadDoorEvacBlock(BinaryReader& reader, TGraphicDoor& door) {
  QByteArray bytes;
  if (ReadBlock(reader, kDoorReservedBytes, bytes) == TBlockKind::Zeros) return;
  BinaryReader block(bytes, kEvacSignature.size());
  door.NoEvac = CheckedFlag(reader, block, "не использовать для эвакуации") == 1;
}

TEvacParams ReadEvacParamsBlock(BinaryReader& reader) {
  QByteArray bytes;
  TEvacParams params;
  if (ReadBlock(reader, kTailReservedBytes, bytes) == TBlockKind::Zeros) return params;
  BinaryReader block(bytes, kEvacSignature.size());
  params.PersonArea = CheckedDouble(reader, block, "площадь проекции человека", IsAllowedPersonArea);
  params.StartDelay = CheckedDouble(reader, block, "время начала эвакуации", IsAllowedStartDelay);
  params.BlockingFactor = CheckedDouble(reader, block, "доля времени блокирования", IsAllowedBlockingFactor);
  params.MaxCongestion = CheckedDouble(reader, block, "наибольшее время скопления", IsAllowedMaxCongestion);
  return params;
}

}  // namespace qx
