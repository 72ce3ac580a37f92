#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace qx {

struct TEvacCheck;
struct TEvacInput;
struct TEvacResult;

// The rooms' table of an evacuation as the engineer reads it, for the command line, its CSV,
// the window and the report: one row per room with people, in room order: name, people, exit
// door number, t_р, t_нэ + t_р, margin, verdict. Times in seconds with two decimals; "-" where
// there is no value. Without a check (no fire) the margin and the verdict are "-", except that
// a room without a route says so.
QStringList EvacRoomTableHeader();
std::vector<QStringList> EvacRoomTableRows(const TEvacInput& input, const TEvacResult& result,
                                           const TEvacCheck* check);

// "Эвакуация обеспечена." or "Эвакуация не обеспечена: помещений N, людей M."
QString EvacClosingLine(const TEvacCheck& check);

// A time in the tables: seconds with two decimals.
QString EvacTimeText(double seconds);

}  // namespace qx
