#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace qx {

struct TEvacCheck;
struct TEvacInput;
struct TEvacResult;
struct TEvacRoomResult;

// The rooms' table of an evacuation as the engineer reads it, for the command line, its CSV,
// the window and the report: one row per room with people, in room order: name, people, exit
// door number, t_р, t_нэ + t_р, margin, verdict. Times in seconds with two decimals; "-" where
// there is no value. Without a check (no fire) the margin and the verdict are "-", except that
// a room without a route says so.
QStringList EvacRoomTableHeader();
std::vector<QStringList> EvacRoomTableRows(const TEvacInput& input, const TEvacResult& result,
                                           const TEvacCheck* check);

// The segments of a room's route (an entry of `result.Rooms`) in route order, as the engineer
// reads them: the number on the route, the kind ("по помещению", "проем", "отрезок пути"),
// l and δ in metres, N, D, q and v, the time and the delay in seconds; "-" where a segment has
// no such value (a doorway's length, speed and density, a leg's density).
QStringList EvacSegmentTableHeader();
std::vector<QStringList> EvacSegmentTableRows(const TEvacResult& result, const TEvacRoomResult& room);

// "Эвакуация обеспечена." or "Эвакуация не обеспечена: помещений N, людей M."
QString EvacClosingLine(const TEvacCheck& check);

// A time in the tables: seconds with two decimals.
QString EvacTimeText(double seconds);

}  // namespace qx
