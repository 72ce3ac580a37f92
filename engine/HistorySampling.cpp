// The per-step addition of every record's output to its history entry.
#include <cstddef>

#include "engine/ZoneLoop.h"

namespace qx {

namespace {

// Fields moved and added together; element-wise additions and copies give the same bits
// whatever the width.
typedef double TTwoFields __attribute__((vector_size(16)));
typedef double TFourFields __attribute__((vector_size(32)));

template <class TFields, class TLoop>
__attribute__((always_inline)) inline void SampleActiveRoomsBy(TLoop& loop, bool closes) {
  const TFields zero = {};
  const auto entry = static_cast<std::size_t>(loop.entry);
  for (const int r : loop.active) {
    const auto& room = loop.rooms[static_cast<std::size_t>(r)];
    if (room.quiet) continue;  // iParams_i0 is already the next step's output and iParams_i1
    for (TRoomData* rec : room.records) {
      TiParams& sum = rec->iParams_res[entry];
      auto* e = reinterpret_cast<char*>(&sum);
      auto* o = reinterpret_cast<char*>(&rec->iParams_i0);
      auto* s = reinterpret_cast<char*>(&rec->iParams_i1);
      for (std::size_t at = 0; at < sizeof(TiParams); at += sizeof(TFields)) {
        TFields v, total;
        __builtin_memcpy(&v, o + at, sizeof v);
        __builtin_memcpy(&total, e + at, sizeof total);
        total = total + v;
        __builtin_memcpy(e + at, &total, sizeof total);
        __builtin_memcpy(s + at, &v, sizeof v);
        __builtin_memcpy(o + at, &zero, sizeof zero);
      }
      if (closes) CloseEntry(sum, loop.stepsInPoint);
    }
  }
}

}  // namespace

#if QX_WIDE_SAMPLING
__attribute__((target("avx2"))) void TZoneMath::TLoop::SampleActiveRooms(bool closes) {
  SampleActiveRoomsBy<TFourFields>(*this, closes);
}

__attribute__((target("default")))
#endif
void TZoneMath::TLoop::SampleActiveRooms(bool closes) {
  SampleActiveRoomsBy<TTwoFields>(*this, closes);
}

}  // namespace qx
