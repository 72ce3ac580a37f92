#pragma once

namespace qx {

// How people pass a room: an ordinary room, or a stair room whose storeys are joined by flights.
enum TEvacKind { ekRoom, ekStair };

// The project's evacuation settings, held by the document beside the model parameters.
struct TEvacParams {
  double PersonArea = 0.1;      // f: horizontal projection of one person, m²; 0 < f <= 1
  double StartDelay = 0;        // t_нэ: fire start to evacuation start, s; 0 <= t <= 3600
  double BlockingFactor = 0.8;  // k: share of a blocking time people may use; 0 < k <= 1
  double MaxCongestion = 360;   // the longest congestion a route may have, s; > 0

  friend bool operator==(const TEvacParams&, const TEvacParams&) = default;
};

// The allowed values, for the project file, the dialogs and every other way in. NaN fails
// every comparison and so every check.
constexpr int kMaxRoomPeople = 100000;
constexpr double kMaxEvacLength = 1000;  // PathWidth and FlightLength, m (0 = automatic)

constexpr bool IsAllowedPeople(long long n) { return n >= 0 && n <= kMaxRoomPeople; }
constexpr bool IsAllowedEvacLength(double m) { return m >= 0 && m <= kMaxEvacLength; }
constexpr bool IsAllowedPersonArea(double f) { return f > 0 && f <= 1; }
constexpr bool IsAllowedStartDelay(double s) { return s >= 0 && s <= 3600; }
constexpr bool IsAllowedBlockingFactor(double k) { return k > 0 && k <= 1; }
constexpr bool IsAllowedMaxCongestion(double s) { return s > 0 && s <= 1e300; }  // finite

}  // namespace qx
