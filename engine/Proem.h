#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace qx {

// One opening as seen from one room. An opening between two rooms appears in both rooms'
// lists at the same position, each side with its own Bottom.
class TProem {
 public:
  double FWidth = 0;  // m
  double FMu = 0;     // discharge coefficient 0.64 * OpenPercent / 100
  double Gm_in = 0;   // kg/s deposited into the owning room by the other side, not taken in yet
  double T2_in = 0;   // K of that deposit
  int floor = 0;
  double Height = 0;  // m
  double Bottom = 0;  // m above the owning room's floor
  double Tv = 0;      // K, passes smoke only while the layer is hotter
  double Tz = 0;      // s, closes at this model time; 0 never closes
  int OpenPercent = 0;

  double Width() const { return FWidth; }
  double Mu() const { return FMu; }
};

struct TProems {
  std::vector<std::unique_ptr<TProem>> proem;
};

// The cells of one room's row that hold openings, by ascending index of the room they lead to.
class TProemRow {
 public:
  struct TCell {
    int Room;  // the room on the other side; the row's own room for the outside
    TProems Openings;
  };

  // The openings towards room j; an empty list when there are none.
  const TProems& operator[](int j) const;
  const std::vector<TCell>& Cells() const { return FCells; }

 private:
  friend class TArrayOfArrayOfProems;
  TProems& CellFor(int j);  // made when missing
  std::vector<TCell> FCells;
};

// Proems[r1][r2]: openings from room r1 towards room r2; Proems[r][r]: room r to the outside.
// Stored sparsely, a row holding only the cells that have openings, so the matrix grows with
// the rooms and openings, not with the square of the rooms; a row's cells keep the order of
// their room indices and a cell the order its openings were added in.
class TArrayOfArrayOfProems {
 public:
  explicit TArrayOfArrayOfProems(std::size_t rooms = 0) : FRows(rooms) {}

  std::size_t size() const { return FRows.size(); }
  bool empty() const { return FRows.empty(); }
  // Rooms added keep the rows before them; rooms removed take their rows along.
  void resize(std::size_t rooms) { FRows.resize(rooms); }
  void clear() { FRows.clear(); }
  const TProemRow& operator[](std::size_t r) const { return FRows[r]; }

  // Appends an opening to cell (r1, r2); both must be rooms of the matrix.
  TProem& Append(int r1, int r2, std::unique_ptr<TProem> proem);
  // Removes the last opening of cell (r1, r2), if it has one.
  void RemoveLast(int r1, int r2);

 private:
  std::vector<TProemRow> FRows;
};

// How many openings are given from room a towards room b, for every (a, b) with a != b that has
// any.
using TOpeningSides = std::map<std::pair<int, int>, std::size_t>;

// The first pair of rooms a < b (by a, then b) whose openings are not given as many times from
// both sides; nothing when every pair is.
std::optional<std::pair<int, int>> FirstOneSidedPair(const TOpeningSides& sides);
// The sides of the matrix's openings, the outside left out.
TOpeningSides OpeningSides(const TArrayOfArrayOfProems& proems);

// Appends an opening to Proems[r1][r2]. Throws std::out_of_range when the matrix has no such
// cell, so a bad index never writes outside the matrix.
TProem& AddProemToMatrix(TArrayOfArrayOfProems& proems, int r1, int r2, double height, double width,
                         double bottom, double tv, double tz, int openPercent, int floor);

}  // namespace qx
