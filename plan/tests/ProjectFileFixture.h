#pragma once

#include <QByteArray>
#include <QPoint>
#include <QRectF>
#include <QString>
#include <QVector>

// Builds project files of the older format versions field by field, independently of the
// program's writer, so that the reader is checked against the layout and not against itself.

namespace qx::test {

struct FixturePoint {
  double hr = 1.5;
  QPoint pos;
  QString name;
};

struct FixtureRoom {
  QByteArray name;  // single-byte text as stored
  QVector<QPoint> bounds;
  double height = 3, startLux = 50, gd = 0;
  char areaMode = 'a';
  double area = 0;
  qint32 floor = 0, floorCount = 1, autoPAvl = 0;
  double hr = 1.7;
  QByteArray reserved = QByteArray(996, '\0');
  QVector<FixturePoint> points;
};

struct FixtureDoor {
  QVector<QPoint> bounds;
  quint8 type = 0;
  double height = 2, width = 0.8, bottom = 0;
  quint8 openedPercent = 100;
  double tv = 0, tz = 0;
  qint32 floor = 0;
  QByteArray reserved = QByteArray(1001, '\0');
};

struct FixtureFloor {
  double length = 0;
  QPoint point1, point2;
  QString name;
  QByteArray image;  // empty: no background image
  QRectF location;
  QString imageFileName;
};

struct FixtureProject {
  QVector<FixtureFloor> floors{FixtureFloor{}};
  QVector<FixtureRoom> rooms;
  QVector<FixtureDoor> doors;
  qint32 fireRoom = -1;
  qint32 secondFloorCount = 1;
  qint32 gorNagruzkaId = -1;
  // The 544-byte parameter record; tests poke values at the documented offsets.
  QByteArray modelParams = QByteArray(544, '\0');
  QByteArray tailReserved = QByteArray(1021, '\0');
};

enum class FixtureHeader { None, ShortDigit, Long };

// Writes `project` as a file of `version` (1..10 or any Int32 for the long header), leaving out
// and keeping the fields that version lacks and has. Fields a version carries but ignores are
// written with the values from the project so that tests can check they are ignored.
QByteArray BuildProjectFile(const FixtureProject& project, qint32 version, FixtureHeader header);

// A tiny valid BMP picture.
QByteArray TinyBmp();
// A tiny valid PNG picture.
QByteArray TinyPng();

void PokeDouble(QByteArray& record, int offset, double value);
void PokeInt32(QByteArray& record, int offset, qint32 value);
// A reserved block of `size` bytes that starts with the evacuation values' signature "QXE1".
QByteArray SignedBlock(int size);

}  // namespace qx::test
