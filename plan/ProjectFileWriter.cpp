#include <QFileInfo>
#include <utility>

#include "common/AtomicFile.h"
#include "common/CodePage.h"
#include "plan/BinaryStream.h"
#include "plan/EvacBlocks.h"
#include "plan/GraphicQX.h"
#include "plan/ProjectFile.h"
#include "plan/ProjectFileParams.h"

namespace qx {

EProjectFileError::EProjectFileError(const QString& message) : std::runtime_error(message.toStdString()) {}

namespace {

void writePoint(BinaryWriter& w, QPoint p) {
  w.writeInt32(p.x());
  w.writeInt32(p.y());
}

void writePolygon(BinaryWriter& w, const QPolygon& polygon) {
  for (QPoint p : polygon) writePoint(w, p);
}

void writeRoom(BinaryWriter& w, const TGraphicRoom& room) {
  w.writeAString(ToCp1251(room.GetName()));
  w.writeInt32(qint32(room.Bounds.size()));
  writePolygon(w, room.Bounds);
  w.writeDouble(room.Height);
  w.writeDouble(room.StartLux);
  w.writeDouble(room.Gd);
  w.writeByte(room.AutoS() ? 'a' : 'n');
  w.writeDouble(room.GetS());
  w.writeInt32(room.Floor());
  w.writeInt32(room.activeFloorCount);
  w.writeInt32(room.AutoPAvl ? 1 : 0);
  w.writeDouble(room.hr);
  WriteRoomEvacBlock(w, room);
  w.writeInt32(room.CalcPointList().Count());
  for (const auto& point : room.CalcPointList()) {
    w.writeDouble(point->Hr);
    w.writeInt32(point->X);
    w.writeInt32(point->Y);
    w.writeWString(point->Name);
  }
}

void writeDoor(BinaryWriter& w, const TGraphicDoor& door) {
  w.writeInt32(qint32(door.Bounds.size()));
  w.writeByte(door.ProemType == ptWindow ? 1 : 0);
  writePolygon(w, door.Bounds);
  w.writeDouble(door.Height);
  w.writeDouble(door.Width);
  w.writeDouble(door.Bottom);
  w.writeByte(door.opened_percent);
  w.writeDouble(door.Tv);
  w.writeDouble(door.tz);
  w.writeInt32(door.Floor());
  w.writeInt32(1);
  WriteDoorEvacBlock(w, door);
}

}  // namespace

QList<QByteArray> ProjectFilePieces(const TGraphicQX& doc) {
  BinaryWriter w;
  w.writeBytes("GQ0");
  w.writeInt32(kProjectFileVersion);

  const TFloorList& floors = doc.FloorList();
  w.writeInt32(doc.FloorCount());
  for (int i = 0; i < doc.FloorCount(); ++i) {
    const TScale& scale = floors[i]->Scale();
    w.writeDouble(scale.Length);
    writePoint(w, scale.Point1);
    writePoint(w, scale.Point2);
    w.writeWString(floors[i]->Name);
  }

  w.writeInt32(qint32(doc.Rooms.size()));
  for (const auto& room : doc.Rooms) writeRoom(w, *room);
  w.writeInt32(qint32(doc.Doors.size()));
  for (const auto& door : doc.Doors) writeDoor(w, *door);

  w.writeInt32(doc.FireRoom());
  w.writeZeros(4);
  WriteModelParamsRecord(w, doc.ModelParams);
  w.writeInt32(doc.FloorCount());
  w.writeInt32(doc.GorNagruzkaId());
  WriteEvacParamsBlock(w, doc.EvacParams);

  QList<QByteArray> pieces;
  for (int i = 0; i < doc.FloorCount(); ++i) {
    const TFloor& floor = *floors[i];
    const QByteArray& image = floor.SourceBackgImg();
    w.writeInt64(image.size());
    if (image.isEmpty()) continue;
    pieces << std::exchange(w.data(), QByteArray()) << image;
    for (float v : {floor.Location.Left, floor.Location.Top, floor.Location.Right, floor.Location.Bottom})
      w.writeSingle(v);
    w.writeWString(floor.SourceBackgImgFileName);
  }
  pieces << w.data();
  return pieces;
}

QByteArray ProjectFileBytes(const TGraphicQX& doc) {
  const QList<QByteArray> pieces = ProjectFilePieces(doc);
  qsizetype size = 0;
  for (const QByteArray& piece : pieces) size += piece.size();
  QByteArray bytes;
  bytes.reserve(size);
  for (const QByteArray& piece : pieces) bytes += piece;
  return bytes;
}

QByteArray SaveProject2File(TGraphicQX& doc, const QString& filename) {
  QByteArray bytes = ProjectFileBytes(doc);
  if (const TFileWriteResult written = WriteFileAtomically(filename, bytes); !written)
    throw EProjectFileError(QStringLiteral("Не удалось сохранить проект в файл \"%1\": %2.")
                                .arg(QFileInfo(filename).absoluteFilePath(), written.reason));
  doc.SavedFileName = QFileInfo(filename).absoluteFilePath();
  doc.SetNeedSave(false);
  return bytes;
}

}  // namespace qx
