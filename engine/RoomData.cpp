#include "engine/RoomData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "common/FloatUtils.h"

namespace qx {

// The sanitizers only watch the ordinary heap: their builds keep the histories there.
#if defined(__linux__) && defined(MADV_HUGEPAGE) && !defined(__SANITIZE_ADDRESS__) && \
    !defined(__SANITIZE_THREAD__)
namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;

std::size_t PageRounded(std::size_t bytes) {
  static const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return (bytes + page - 1) / page * page;
}

}  // namespace

void* AllocateHistory(std::size_t bytes) {
  if (bytes < kLargePage) return ::operator new(bytes);
  // Mapped with a large page of slack so that the block can start on a large-page boundary.
  const std::size_t length = PageRounded(bytes);
  void* mapped =
      mmap(nullptr, length + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  auto* const first = static_cast<char*>(mapped);
  const auto address = reinterpret_cast<std::uintptr_t>(first);
  char* const block = first + ((kLargePage - address % kLargePage) % kLargePage);
  if (block > first) munmap(first, static_cast<std::size_t>(block - first));
  char* const end = first + length + kLargePage;
  if (end > block + length) munmap(block + length, static_cast<std::size_t>(end - (block + length)));
  madvise(block, length, MADV_HUGEPAGE);  // a hint: without it the block works as well
#if defined(MADV_POPULATE_WRITE)
  // The block is filled right away: its pages come in one call rather than a fault each.
  madvise(block, length, MADV_POPULATE_WRITE);
#endif
  return block;
}

void FreeHistory(void* block, std::size_t bytes) {
  if (bytes < kLargePage)
    ::operator delete(block);
  else
    munmap(block, PageRounded(bytes));
}
#else
void* AllocateHistory(std::size_t bytes) { return ::operator new(bytes); }
void FreeHistory(void* block, std::size_t) { ::operator delete(block); }
#endif

double TiParams::Field(int index) const { return const_cast<TiParams*>(this)->Field(index); }

double& TiParams::Field(int index) {
  switch (index) {
    case 0:
      return Fp;
    case 1:
      return Gk;
    case 2:
      return Yk;
    case 3:
      return Ro2;
    case 4:
      return T2;
    case 5:
      return Gm;
    case 6:
      return Gd;
    case 7:
      return YkP;
    case 8:
      return OFP_T;
    case 9:
      return OFP_L;
    case 10:
      return OFP_RoO2;
    case 11:
      return OFP_q;
    case 12:
      return OFP_Roi[0];
    case 13:
      return OFP_Roi[1];
    case 14:
      return OFP_Roi[2];
    case 15:
      return PSIud;
  }
  throw std::out_of_range("TiParams field index out of range");
}

double TRoomData::GetMinOFP_T() const {
  return std::min({t_OFP_T, t_OFP_L, t_OFP_RoO2, t_OFP_Roi[0], t_OFP_Roi[1], t_OFP_Roi[2], t_OFP_q});
}

double TRoomData::GetMinOFP_T_Need() const { return 0.8 * GetMinOFP_T(); }

QString PlaceFullName(const QString& room, double hr, const QString& calcPoint, bool isCalcPoint) {
  QString text = room + " / " + FloatToShortText(hr) + QString::fromUtf8(" м");
  if (isCalcPoint) text = calcPoint + " / " + text;
  return text;
}

QString TRoomData::FullName() const { return PlaceFullName(name, hr, CalcPointName, IsCalcPoint); }

QString TRoomData::FullNameWithOchag() const {
  return IsOchag ? FullName() + QString::fromUtf8(" (очаг)") : FullName();
}

}  // namespace qx
