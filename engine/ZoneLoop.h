#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/PlumeFlow.h"
#include "engine/ZoneMath.h"

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__ELF__)
#define QX_WIDE_SAMPLING 1
#else
#define QX_WIDE_SAMPLING 0
#endif

namespace qx {

// What one step of a record reads of the record's own state besides the flows and deposits
// of its openings: the parameter set it starts from (iParams_i1 before the step, iParams_i0
// after it) and the balances and critical times it carries on. Compared bit for bit.
struct TRecordState {
  TiParams params;
  double Gkm, Gmm, Qpozh, Qw2, T2P, Ro2P, FKe, M, Sopt, xO2, mO2;
  std::array<double, 3> xi, mi;
  double t_OFP_T, t_OFP_L, t_OFP_RoO2;
  std::array<double, 3> t_OFP_Roi;
  double t_OFP_q, t_OFP_max;

  static TRecordState Of(const TRoomData& rec, const TiParams& params);
  bool SameBits(const TRecordState& other) const;
};

// The history entry of a record that stays quiet through a whole sampling interval: the same
// output added StepsInPoint times from zero, then averaged. Kept so that the next such
// interval with the same output costs a comparison.
struct TQuietEntry {
  bool valid = false;
  TiParams output;
  TiParams entry;
};

// The rooms and openings of a run, flattened once after the leak openings are added so that
// a time step walks plain arrays and allocates nothing.
struct TZoneMath::TLoop {
  struct TRoomLoop;
  struct TLink {
    int j;             // the room on the other side; the own index for the outside
    TProem* side;      // Proems[r][j][k]
    TProem* opposite;  // Proems[j][r][k]; nullptr for the outside
    TRoomLoop* other;  // rooms[j]; nullptr for the outside
    // What decides whether the opening passes smoke, fixed for the run: its top (Bottom +
    // Height), the layer temperature it needs (Tv) and the time it closes (Tz, never for 0).
    double top;
    double Tv;
    double closesAt;
    double bottom;  // Bottom
    double muW;     // Mu * Width
  };
  struct TRoomLoop {
    TRoom* room;
    TRoomData* r0;                    // the room at its working height: the balance lives here
    std::vector<TRoomData*> records;  // record 0 and the calculation points
    std::vector<TLink> links;         // j ascending (own index included), list order within j
    std::vector<TLink> neighbours;    // the links to other rooms, in the same order
    // The last step in which a neighbour deposited a flow into this room. Deposits always come
    // after the room's own intake, so a row untouched since then holds only zeros and the
    // loops over it can be skipped without changing a single sum.
    int depositStep = -1;

    // A quiet room: outside the fire, its last computed step took in nothing, passed nothing
    // through any opening and ended in exactly the state it started from. Every further step
    // is then the same function of the same inputs, so it gives the same bits, until a
    // neighbour deposits smoke or the exhaust switches on (an opening can only close). Such
    // steps are skipped: iParams_i0 keeps the repeated output (iParams_i1 already equals
    // it) and its additions to the history, from step `pendingFrom` on, are made in one go.
    bool quiet = false;
    bool quietExhaust = false;  // whether the exhaust ran in the step that found it quiet
    bool candidate = false;     // this step may find it quiet: `before` holds the start state
    bool flowed = false;        // an opening passed smoke in this room's last computed step
    int pendingFrom = 0;        // the first step whose history addition is put off
    // Once a whole interval of a quiet period has been closed, every further closed entry of
    // the period is the cached one: they are written in one go from this entry on (0: none).
    int repeatsFrom = 0;
    std::vector<TRecordState> before;       // per record
    std::vector<TQuietEntry> quietEntries;  // per record

    // Whether step n of a quiet room repeats its last one (nothing to take in, the exhaust
    // as it was).
    bool RepeatsItself(int n, bool exhaustOn) const {
      return quiet && depositStep != n - 1 && quietExhaust == exhaustOn;
    }
    // The start state of every record, when this step may find the room quiet.
    void TakeStartStates();
    // Whether every record ended the step in the state it started from.
    bool EndsAsItStarted() const;
  };
  std::vector<TRoomLoop> rooms;
  TPlumePowers plumePowers;
  int stepsInPoint = 0;
  int entry = 0;        // the history entry of the last sampled step
  int stepInEntry = 0;  // that step mod stepsInPoint
  int sampledStep = 0;  // the last step added to the histories
  int closedEntry = 0;  // the last history entry completed, and its last step
  int closedStep = 0;
  bool exhaustOn = false;  // Tau > Td in the current step
  // How far `entry` moves when one is complete: 1, or 0 in a run without histories, whose
  // records hold only entry 0 and sum every interval into it, cleared once it is complete
  // (ClearEntries). Such a run makes the same additions and averages as a full run on the
  // same values, so the floating-point faults that end a run come at the same step.
  int entryStride = 1;

  // The rooms a step has to visit, in index order: every room but those that are quiet with
  // nothing arriving. Rebuilt when a quiet room receives smoke or the exhaust switches on.
  std::vector<int> active;
  bool activeStale = true;
  void UpdateActive(int n);

  // Progress: the clock is read every clockStride steps (ReportProgress adapts it).
  int clockStride = 1;
  int clockCountdown = 1;
  std::uint32_t lastClockRead = 0;
  std::uint32_t lastUpdate = 0;

  // Makes the history additions a quiet room has put off, up to the last sampled step, into
  // the current entry; with `closes` the entry is then complete and is averaged.
  void AddPendingSteps(TRoomLoop& room, bool closes);
  // Closes the current entry of every quiet room (the last step of an interval was sampled).
  void CloseQuietEntries();
  // Clears the current entry of every record, once all of them are complete (entryStride 0).
  void ClearEntries();
  // The end of a computed step for every record of the active rooms that are not quiet, in
  // one pass over each record's fields: the output is added to the history entry `entry`,
  // becomes the next step's start (iParams_i1) and is cleared for the next output; with
  // `closes` the entry is then averaged. Processors with AVX2 take four fields at a time
  // instead of two (the loader picks the version once).
#if QX_WIDE_SAMPLING
  __attribute__((target("default"))) void SampleActiveRooms(bool closes);
  __attribute__((target("avx2"))) void SampleActiveRooms(bool closes);
#else
  void SampleActiveRooms(bool closes);
#endif

 private:
  // Writes the repeated entries of a quiet room closed since `repeatsFrom`.
  void WriteRepeatedEntries(TRoomLoop& room);
};

// Plain stores: the compiler's block clear (rep stos) costs more than the rest of the sampling.
inline void ClearParams(TiParams& p) {
#if defined(__SSE2__)
  auto* d = reinterpret_cast<double*>(&p);
  const __m128d zero = _mm_setzero_pd();
  for (int i = 0; i < TiParams::kFieldCount; i += 2) _mm_storeu_pd(d + i, zero);
#else
  p = TiParams{};
#endif
}

// sum += value, field by field (two at a time where the processor allows; each sum is the
// same IEEE addition either way).
inline void AddParams(TiParams& sum, const TiParams& value) {
#if defined(__SSE2__)
  auto* s = reinterpret_cast<double*>(&sum);
  const auto* v = reinterpret_cast<const double*>(&value);
  for (int i = 0; i < TiParams::kFieldCount; i += 2)
    _mm_storeu_pd(s + i, _mm_add_pd(_mm_loadu_pd(s + i), _mm_loadu_pd(v + i)));
#else
  for (int i = 0; i < TiParams::kFieldCount; ++i) sum.Field(i) += value.Field(i);
#endif
}

// Averages a completed history entry over its steps and clamps it at zero from below.
void CloseEntry(TiParams& entry, int stepsInPoint);

}  // namespace qx
