// Skipping the steps of rooms the smoke has not reached, bit for bit (see TRoomLoop::quiet).
#include <algorithm>
#include <cstring>

#include "engine/ZoneLoop.h"

namespace qx {

TRecordState TRecordState::Of(const TRoomData& rec, const TiParams& params) {
  return {params,      rec.Gkm,     rec.Gmm,        rec.Qpozh,     rec.Qw2,     rec.T2P,      rec.Ro2P,
          rec.FKe,     rec.M,       rec.Sopt,       rec.xO2,       rec.mO2,     rec.xi,       rec.mi,
          rec.t_OFP_T, rec.t_OFP_L, rec.t_OFP_RoO2, rec.t_OFP_Roi, rec.t_OFP_q, rec.t_OFP_max};
}

bool TRecordState::SameBits(const TRecordState& other) const {
  static_assert(sizeof(TRecordState) == (16 + 11 + 6 + 3 + 3 + 2) * sizeof(double), "no padding to compare");
  // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): bits on purpose, -0.0 and +0.0 differ
  return std::memcmp(this, &other, sizeof(TRecordState)) == 0;
}

void CloseEntry(TiParams& entry, int stepsInPoint) {
  const auto count = static_cast<double>(stepsInPoint);
  auto* fields = reinterpret_cast<double*>(&entry);
  for (int f = 0; f < TiParams::kFieldCount; ++f) {
    double& x = fields[f];
    x = x / count;
    if (x < 0) x = 0;
  }
}

void TZoneMath::TLoop::TRoomLoop::TakeStartStates() {
  for (std::size_t c = 0; c < records.size(); ++c)
    before[c] = TRecordState::Of(*records[c], records[c]->iParams_i1);
}

bool TZoneMath::TLoop::TRoomLoop::EndsAsItStarted() const {
  for (std::size_t c = 0; c < records.size(); ++c)
    if (!TRecordState::Of(*records[c], records[c]->iParams_i0).SameBits(before[c])) return false;
  return true;
}

void TZoneMath::TLoop::UpdateActive(int n) {
  active.clear();  // capacity for every room was reserved before the first step
  for (int r = 0; r < static_cast<int>(rooms.size()); ++r) {
    const TRoomLoop& room = rooms[static_cast<std::size_t>(r)];
    if (!room.quiet || room.depositStep >= n - 1 || room.quietExhaust != exhaustOn) active.push_back(r);
  }
  activeStale = false;
}

void TZoneMath::TLoop::WriteRepeatedEntries(TRoomLoop& room) {
  if (room.repeatsFrom == 0) return;
  const auto from = static_cast<std::ptrdiff_t>(room.repeatsFrom);
  const auto to = static_cast<std::ptrdiff_t>(closedEntry) + 1;
  for (std::size_t c = 0; c < room.records.size(); ++c)
    std::fill(room.records[c]->iParams_res.begin() + from, room.records[c]->iParams_res.begin() + to,
              room.quietEntries[c].entry);
  room.repeatsFrom = 0;
  room.pendingFrom = closedStep + 1;
}

void TZoneMath::TLoop::CloseQuietEntries() {
  closedEntry = entry;
  closedStep = sampledStep;
  for (TRoomLoop& room : rooms)
    if (room.quiet && room.repeatsFrom == 0) AddPendingSteps(room, true);
}

void TZoneMath::TLoop::ClearEntries() {
  for (TRoomLoop& room : rooms)
    for (TRoomData* rec : room.records) ClearParams(rec->iParams_res[static_cast<std::size_t>(entry)]);
}

void TZoneMath::TLoop::AddPendingSteps(TRoomLoop& room, bool closes) {
  WriteRepeatedEntries(room);
  const int pending = sampledStep - room.pendingFrom + 1;
  room.pendingFrom = sampledStep + 1;
  for (std::size_t c = 0; c < room.records.size(); ++c) {
    TRoomData& rec = *room.records[c];
    TiParams& sum = rec.iParams_res[static_cast<std::size_t>(entry)];
    const TiParams& output = rec.iParams_i0;
    if (closes && pending == stepsInPoint) {
      // The whole interval was quiet, so the entry still holds zeros: the same sum as the
      // last such interval when the output is the same.
      TQuietEntry& cached = room.quietEntries[c];
      // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): the sum is reused for the same bits only
      if (!cached.valid || std::memcmp(&cached.output, &output, sizeof(TiParams)) != 0) {
        cached.valid = true;
        cached.output = output;
        cached.entry = TiParams{};
        for (int s = 0; s < pending; ++s) AddParams(cached.entry, output);
        CloseEntry(cached.entry, stepsInPoint);
      }
      sum = cached.entry;
      room.repeatsFrom = entry + 1;  // the output stays while the room is quiet
      continue;
    }
    for (int s = 0; s < pending; ++s) AddParams(sum, output);
    if (closes) CloseEntry(sum, stepsInPoint);
  }
}

}  // namespace qx
