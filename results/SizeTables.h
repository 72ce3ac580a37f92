#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "results/ReportSources.h"

// The room and opening size tables of every floor with the floor plans, as one RTF document
// for the tool that assembles a common report out of several calculations.
namespace qx {

struct TSizeTables {
  struct Room {
    QString Name;
    double S = 0;
    double Height = 0;
    std::function<bool(int floor)> InFloor;      // listed in the room table of that floor
    std::function<bool(int floor)> ProemsUnder;  // its openings listed under that floor
  };
  struct Proem {
    int RoomIdx = 0;  // the room the opening is listed with (the first of the pair)
    QString Name;
    double Width = 0;
    double Height = 0;
  };

  int FloorCount = 0;
  std::function<QString(int floor)> FloorName;
  IFloorPictures* Floors = nullptr;  // no pictures when missing
  std::vector<Room> Rooms;
  std::vector<Proem> Proems;  // in report order
};

// The document text (decoded from Windows-1251); the person count column is an empty column
// to be filled by hand.
QString WriteRoomProemSizeRtf(const TSizeTables& tables, bool withPersonCountColumn);

}  // namespace qx
