#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace qx {
struct TEvacCheck;
struct TEvacInput;
struct TEvacResult;
}  // namespace qx

namespace qx::cli {

// The fire the evacuation was checked against; none: routes and times without a fire.
struct TEvacFire {
  int FireRoom = 0;  // plan room index
  double Tmodel = 0;
  const TEvacCheck* Check = nullptr;
};

// The result file of `evac` (docs/help.md): the settings, every room with people with its
// route's segments and passes, and every segment once; numbers unrounded.
QByteArray EvacResultJson(const TEvacInput& input, const TEvacResult& result,
                          const std::optional<TEvacFire>& fire);

// The printed table with its header, one line per room with people.
QString EvacTableText(const TEvacInput& input, const TEvacResult& result, const TEvacCheck* check);

}  // namespace qx::cli
