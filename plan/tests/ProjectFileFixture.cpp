#include "plan/tests/ProjectFileFixture.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>
#include <cstring>

#include "plan/BinaryStream.h"

namespace qx::test {

namespace {

void writePoint(BinaryWriter& w, QPoint p) {
  w.writeInt32(p.x());
  w.writeInt32(p.y());
}

void writeScale(BinaryWriter& w, const FixtureFloor& f) {
  w.writeDouble(f.length);
  writePoint(w, f.point1);
  writePoint(w, f.point2);
}

QByteArray encode(const char* format) {
  QImage image(3, 2, QImage::Format_RGB32);
  image.fill(qRgb(10, 200, 30));
  image.setPixel(1, 1, qRgb(255, 0, 0));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

}  // namespace

QByteArray TinyBmp() { return encode("BMP"); }
QByteArray TinyPng() { return encode("PNG"); }

void PokeDouble(QByteArray& record, int offset, double value) {
  quint64 bits;
  std::memcpy(&bits, &value, 8);
  qToLittleEndian(bits, record.data() + offset);
}

void PokeInt32(QByteArray& record, int offset, qint32 value) {
  qToLittleEndian(value, record.data() + offset);
}

QByteArray BuildProjectFile(const FixtureProject& project, qint32 version, FixtureHeader header) {
  BinaryWriter w;
  if (header == FixtureHeader::ShortDigit) {
    w.writeBytes("GQ");
    w.writeByte(quint8('0' + version));
  } else if (header == FixtureHeader::Long) {
    w.writeBytes("GQ0");
    w.writeInt32(version);
  }

  if (version >= 6) {
    w.writeInt32(qint32(project.floors.size()));
    for (const FixtureFloor& f : project.floors) {
      writeScale(w, f);
      if (version >= 9) w.writeWString(f.name);
    }
  } else {
    writeScale(w, project.floors.value(0));
  }

  w.writeInt32(qint32(project.rooms.size()));
  for (const FixtureRoom& r : project.rooms) {
    w.writeAString(r.name);
    w.writeInt32(qint32(r.bounds.size()));
    for (QPoint p : r.bounds) writePoint(w, p);
    w.writeDouble(r.height);
    w.writeDouble(r.startLux);
    w.writeDouble(r.gd);
    w.writeByte(quint8(r.areaMode));
    w.writeDouble(r.area);
    w.writeInt32(r.floor);
    w.writeInt32(r.floorCount);
    w.writeInt32(r.autoPAvl);
    w.writeDouble(r.hr);
    w.writeBytes(r.reserved);
    if (version >= 6) {
      w.writeInt32(qint32(r.points.size()));
      for (const FixturePoint& p : r.points) {
        w.writeDouble(p.hr);
        writePoint(w, p.pos);
        if (version >= 7) w.writeWString(p.name);
      }
    }
  }

  w.writeInt32(qint32(project.doors.size()));
  for (const FixtureDoor& d : project.doors) {
    w.writeInt32(qint32(d.bounds.size()));
    w.writeByte(d.type);
    for (QPoint p : d.bounds) writePoint(w, p);
    w.writeDouble(d.height);
    w.writeDouble(d.width);
    w.writeDouble(d.bottom);
    w.writeByte(d.openedPercent);
    w.writeDouble(d.tv);
    w.writeDouble(d.tz);
    w.writeInt32(d.floor);
    w.writeInt32(1);
    w.writeBytes(d.reserved);
  }

  w.writeInt32(project.fireRoom);
  w.writeZeros(4);
  w.writeBytes(project.modelParams);
  w.writeInt32(project.secondFloorCount);
  if (version >= 8) w.writeInt32(project.gorNagruzkaId);
  w.writeBytes(project.tailReserved);

  if (version >= 4) {
    for (const FixtureFloor& f : project.floors) {
      w.writeInt64(f.image.size());
      if (f.image.isEmpty()) continue;
      w.writeBytes(f.image);
      w.writeSingle(float(f.location.left()));
      w.writeSingle(float(f.location.top()));
      w.writeSingle(float(f.location.right()));
      w.writeSingle(float(f.location.bottom()));
      if (version >= 10) w.writeWString(f.imageFileName);
    }
  } else if (!project.floors.value(0).image.isEmpty()) {
    const FixtureFloor& f = project.floors[0];
    w.writeBytes(f.image);
    w.writeSingle(float(f.location.left()));
    w.writeSingle(float(f.location.top()));
    w.writeSingle(float(f.location.right()));
    w.writeSingle(float(f.location.bottom()));
  }
  return w.data();
}

QByteArray SignedBlock(int size) {
  QByteArray block(size, '\0');
  block.replace(0, 4, "QXE1");
  return block;
}

}  // namespace qx::test
