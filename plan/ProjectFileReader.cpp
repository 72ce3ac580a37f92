#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <memory>
#include <vector>

#include "common/AtomicFile.h"
#include "common/CodePage.h"
#include "common/RegularFile.h"
#include "plan/BackgroundImage.h"
#include "plan/BinaryStream.h"
#include "plan/EvacBlocks.h"
#include "plan/GraphicQX.h"
#include "plan/ProjectFile.h"
#include "plan/ProjectFileParams.h"

namespace qx {

namespace {

// More storeys than any building has: a larger number can only come from a damaged file, and
// refusing it keeps floor arithmetic and floor lists small.
constexpr int kMaxFloors = 1000;

constexpr qint64 kPointBytes = 8;
constexpr qint64 kScaleBytes = 8 + 2 * kPointBytes;
constexpr qint64 kRoomFixedBytes = 4 + 4 + 3 * 8 + 1 + 8 + 3 * 4 + 8 + kRoomReservedBytes;
constexpr qint64 kDoorFixedBytes = 4 + 1 + 3 * 8 + 1 + 2 * 8 + 4 + 4 + kDoorReservedBytes;

struct LoadedProject {
  std::vector<std::unique_ptr<TFloor>> floors;
  std::vector<std::unique_ptr<TGraphicRoom>> rooms;
  std::vector<std::unique_ptr<TGraphicDoor>> doors;
  qint32 fireRoom = -1;
  TModelParams params;
  TEvacParams evacParams;
  qint32 gorNagruzkaId = -1;
};

class ProjectReader {
 public:
  ProjectReader(TGraphicQX& doc, const QByteArray& bytes, int version, qsizetype start)
      : doc_(doc), r_(bytes, start), v_(version) {}

  LoadedProject read() {
    readFloors();
    readRooms();
    readDoors();
    readTail();
    if (v_ >= 4)
      readImages();
    else
      readOldImage();
    return std::move(p_);
  }

 private:
  // Files before version 10 were written by programs that knew no evacuation values: their
  // reserved bytes are skipped unread, as those programs did.
  template <class Read>
  void readReserved(int size, Read read) {
    if (v_ >= 10)
      read();
    else
      r_.skip(size);
  }

  void readScale(TScale& scale) {
    scale.Length = r_.readDouble();
    scale.Point1 = readPoint();
    scale.Point2 = readPoint();
    if (scale.Length > 0) {
      scale.inSet = true;
      scale.inPoint1 = true;
      scale.CalcScale();
    }
  }

  QPoint readPoint() {
    const qint32 x = r_.readInt32();
    return QPoint(x, r_.readInt32());
  }

  QPolygon readPolygon(qint32 count) {
    QPolygon polygon(count);
    for (qint32 i = 0; i < count; ++i) polygon[i] = readPoint();
    return polygon;
  }

  qint32 readFloorNumber(const QString& what, qint32 low) {
    const qint32 value = r_.readInt32();
    if (value < low || value >= kMaxFloors)
      r_.fail(QStringLiteral("недопустимое значение: %1 = %2").arg(what).arg(value));
    return value;
  }

  void readFloors() {
    r_.setContext(QStringLiteral("этажи"));
    const qint32 count =
        v_ >= 6 ? r_.readCount(kScaleBytes + (v_ >= 9 ? 4 : 0), QStringLiteral("число этажей")) : 1;
    if (count < 1 || count > kMaxFloors) r_.fail(QStringLiteral("недопустимое число этажей %1").arg(count));
    for (qint32 i = 0; i < count; ++i) {
      auto floor = std::make_unique<TFloor>(&doc_.Layers().Overlay);
      readScale(floor->Scale());
      if (v_ >= 9) floor->Name = r_.readWString();
      p_.floors.push_back(std::move(floor));
    }
  }

  void readRooms() {
    r_.setContext(QStringLiteral("помещения"));
    const qint32 count = r_.readCount(kRoomFixedBytes + (v_ >= 6 ? 4 : 0), QStringLiteral("число помещений"));
    for (qint32 i = 0; i < count; ++i) {
      r_.setContext(QStringLiteral("помещение %1").arg(i + 1));
      auto room = std::make_unique<TGraphicRoom>(&doc_.Layers().Main, &doc_);
      room->SetName(FromCp1251(r_.readAString()));
      room->Bounds = readPolygon(r_.readCount(kPointBytes, QStringLiteral("число вершин")));
      room->Height = r_.readDouble();
      room->StartLux = r_.readDouble();
      room->Gd = r_.readDouble();
      const quint8 areaMode = r_.readByte();
      const double area = r_.readDouble();
      room->SetS(areaMode == 'n' ? area : 0.0);
      const qint32 floor = readFloorNumber(QStringLiteral("этаж помещения"), 0);
      const qint32 floorCount = readFloorNumber(QStringLiteral("число этажей помещения"), 1);
      if (v_ >= 2) {
        room->SetFloor(floor);
        room->activeFloorCount = floorCount;
      }
      const qint32 autoPAvl = r_.readInt32();
      room->AutoPAvl = v_ >= 3 && (autoPAvl & 0xFF) != 0;
      const double hr = r_.readDouble();
      room->hr = v_ >= 5 ? hr : doc_.ModelParams.DefaultRoomHr;
      readReserved(kRoomReservedBytes, [&] { ReadRoomEvacBlock(r_, *room); });
      if (v_ >= 6) readCalcPoints(*room);
      p_.rooms.push_back(std::move(room));
    }
  }

  void readCalcPoints(TGraphicRoom& room) {
    const qint32 count = r_.readCount(8 + 2 * 4 + (v_ >= 7 ? 4 : 0), QStringLiteral("число расчетных точек"));
    for (qint32 i = 0; i < count; ++i) {
      auto point = std::make_unique<TCalcPoint>();
      point->Hr = r_.readDouble();
      point->X = r_.readInt32();
      point->Y = r_.readInt32();
      if (v_ >= 7) point->Name = r_.readWString();
      room.CalcPointList().Add(std::move(point));
    }
  }

  void readDoors() {
    r_.setContext(QStringLiteral("проемы"));
    const qint32 count = r_.readCount(kDoorFixedBytes, QStringLiteral("число проемов"));
    for (qint32 i = 0; i < count; ++i) {
      r_.setContext(QStringLiteral("проем %1").arg(i + 1));
      const qint32 vertexCount = r_.readCount(kPointBytes, QStringLiteral("число вершин"));
      const quint8 type = r_.readByte();
      if (type > 1) r_.fail(QStringLiteral("неизвестный вид проема %1").arg(type));
      auto door = std::make_unique<TGraphicDoor>(&doc_.Layers().Main, &doc_, type == 1 ? ptWindow : ptDoor);
      door->Bounds = readPolygon(vertexCount);
      door->Height = r_.readDouble();
      door->Width = r_.readDouble();
      door->Bottom = r_.readDouble();
      door->opened_percent = r_.readByte();
      door->Tv = r_.readDouble();
      door->tz = r_.readDouble();
      const qint32 floor = readFloorNumber(QStringLiteral("этаж проема"), 0);
      door->SetFloor(v_ >= 2 ? floor : 0);
      r_.skip(4);
      readReserved(kDoorReservedBytes, [&] { ReadDoorEvacBlock(r_, *door); });
      p_.doors.push_back(std::move(door));
    }
  }

  void readTail() {
    r_.setContext(QStringLiteral("параметры расчета"));
    p_.fireRoom = r_.readInt32();
    r_.skip(4);
    p_.params = ReadModelParamsRecord(r_, doc_.ModelParams);
    const qint32 floorCount = r_.readInt32();
    if (v_ >= 2) {
      // A count below the stored floors would leave floors nobody can reach; a larger one adds
      // floors with floor 0's scale, which is how files with a single stored scale get theirs.
      if (floorCount < qint32(p_.floors.size()) || floorCount > kMaxFloors)
        r_.fail(QStringLiteral("недопустимое число этажей %1").arg(floorCount));
      while (qint32(p_.floors.size()) < floorCount)
        p_.floors.push_back(std::make_unique<TFloor>(p_.floors.front()->Scale()));
    }
    p_.gorNagruzkaId = v_ >= 8 ? r_.readInt32() : -1;
    readReserved(kTailReservedBytes, [&] { p_.evacParams = ReadEvacParamsBlock(r_); });
  }

  TFloatRect readLocation() {
    TFloatRect rect;
    rect.Left = r_.readSingle();
    rect.Top = r_.readSingle();
    rect.Right = r_.readSingle();
    rect.Bottom = r_.readSingle();
    return rect;
  }

  void readImages() {
    for (std::size_t i = 0; !r_.atEnd(); ++i) {
      r_.setContext(QStringLiteral("изображение этажа %1").arg(i + 1));
      if (i >= p_.floors.size())
        r_.fail(QStringLiteral("изображений больше, чем этажей (%1)").arg(p_.floors.size()));
      const qint64 size = r_.readInt64();
      if (size < 0 || size > r_.remaining())
        r_.fail(QStringLiteral("длина изображения %1 выходит за конец данных").arg(size));
      if (size == 0) continue;
      TFloor& floor = *p_.floors[i];
      floor.SetSourceBackgImg(r_.readBytes(size));
      floor.Location = readLocation();
      floor.SourceBackgImgFileName = v_ >= 10 ? r_.readWString() : QStringLiteral("bmp.bmp");
    }
  }

  // Old files end with one BMP file for floor 0 whose length is in its own header.
  void readOldImage() {
    if (r_.atEnd()) return;
    r_.setContext(QStringLiteral("изображение этажа 1"));
    const QByteArray head = r_.readBytes(6);
    if (!head.startsWith("BM")) r_.fail(QStringLiteral("после данных плана нет изображения BMP"));
    const quint32 size = qFromLittleEndian<quint32>(head.constData() + 2);
    if (size < 14 || qint64(size) - 6 > r_.remaining())
      r_.fail(QStringLiteral("длина изображения %1 выходит за конец данных").arg(size));
    const QByteArray bmp = head + r_.readBytes(qint64(size) - 6);
    if (DecodeBackgImage(bmp).isNull()) r_.fail(QStringLiteral("изображение BMP повреждено"));
    TFloor& floor = *p_.floors.front();
    floor.SetSourceBackgImg(bmp);
    floor.Location = readLocation();
    floor.SourceBackgImgFileName = QStringLiteral("Low4Ver.bmp");
  }

  TGraphicQX& doc_;
  BinaryReader r_;
  const int v_;
  LoadedProject p_;
};

QString displayName(const QString& filename) { return QFileInfo(filename).absoluteFilePath(); }

EProjectFileError damaged(const QString& filename, const QString& reason) {
  return EProjectFileError(QStringLiteral("Файл \"%1\" поврежден или не является файлом проекта: %2.")
                               .arg(displayName(filename), reason));
}

}  // namespace

void LoadProjectFromBytes(TGraphicQX& doc, const QByteArray& bytes, const QString& filename) {
  if (bytes.isEmpty()) throw damaged(filename, QStringLiteral("файл пуст"));
  int version = 1;
  qsizetype start = 0;
  if (bytes.size() >= 3 && bytes.startsWith("GQ")) {
    const char kind = bytes[2];
    if (kind == '0') {
      if (bytes.size() < 7) throw damaged(filename, QStringLiteral("заголовок обрывается"));
      version = qFromLittleEndian<qint32>(bytes.constData() + 3);
      start = 7;
    } else if (kind >= '1' && kind <= '9') {
      version = kind - '0';
      start = 3;
    }
  }
  if (version > kProjectFileVersion)
    throw EProjectFileError(
        QStringLiteral("Версия программы (%1) слишком старая для открытия этой версии файла (%2).\r\n"
                       "Программа может открыть только файлы до %3 версии включительно.")
            .arg(kProjectFileVersion)
            .arg(version)
            .arg(kProjectFileVersion));
  if (version < 1) throw damaged(filename, QStringLiteral("неизвестная версия формата %1").arg(version));

  LoadedProject project;
  try {
    project = ProjectReader(doc, bytes, version, start).read();
  } catch (const EBinaryFormatError& e) {
    throw damaged(filename, e.reason());
  }

  // Everything was read and checked: only now does the document change.
  doc.FloorList().Clear();
  for (auto& floor : project.floors) doc.FloorList().Add(std::move(floor));
  doc.SetFloorCount(doc.FloorList().Count());
  doc.Rooms = std::move(project.rooms);
  doc.Doors = std::move(project.doors);
  doc.ModelParams = project.params;
  doc.EvacParams = project.evacParams;
  doc.SetGorNagruzkaId(project.gorNagruzkaId);
  doc.SetFireRoom(project.fireRoom);
  doc.SavedFileName = displayName(filename);
  doc.RoomCounter = int(doc.Rooms.size());
  doc.updateRBLayer();
  // An image that does not decode is reported and kept: the plan itself loaded.
  doc.Background().LoadActiveFloor();
  doc.SetNeedSave(false);
}

void LoadProject2File(TGraphicQX& doc, const QString& filename) {
  const TFileReadResult file = ReadRegularFile(filename, file_limits::kProject);
  if (!file) throw EProjectFileError(file.error);
  // What a save of this project left when it was killed before its rename.
  RemoveStaleTemporaryFiles(filename);
  LoadProjectFromBytes(doc, file.bytes, filename);
}

}  // namespace qx
