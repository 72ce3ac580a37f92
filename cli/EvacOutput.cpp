/*
 * Renders the outcome of an evacuation as JSON and as an aligned text table. The JSON goes through
 * a small helper that places the commas, while rooms and segments are written by functions of
 * their own. The check against a fire is optional in both forms; the JSON writes the keys that
 * depend on it even when it is absent, so a reader finds the same fields either way. Results and
 * check are matched by position, so a room and each of its passes must have the same index in
 * both.
 */
#include "cli/EvacOutput.h"

#include <algorithm>

#include "common/JsonWriter.h"
#include "evac/EvacCheck.h"
#include "evac/EvacResult.h"
#include "evac/EvacTable.h"

namespace qx::cli {

namespace {

const char* PathTypeCode(TEvacPathType type) {
  switch (type) {
    case TEvacPathType::Horizontal:
      return "horizontal";
    case TEvacPathType::Doorway:
      return "doorway";
    case TEvacPathType::StairsDown:
      return "stairs_down";
    case TEvacPathType::StairsUp:
      return "stairs_up";
  }
  // Reached only by a value outside the enumeration. The switch has no default, so a compiler can
  // warn of an enumerator left out.
  return "horizontal";
}

const char* SegmentKindCode(TEvacSegmentKind kind) {
  switch (kind) {
    case TEvacSegmentKind::Start:
      return "start";
    case TEvacSegmentKind::Leg:
      return "leg";
    case TEvacSegmentKind::Doorway:
      return "doorway";
  }
  return "start";
}

// One flag is enough for any depth of nesting. Open marks the new container as empty; Close clears
// the mark because the closed container is itself an element of the outer one. Writing [1,2] goes:
// Open, Item without a comma, Item with a comma, Close, and the next element outside gets its
// comma.
class TEvacJson {
 public:
  explicit TEvacJson(TJsonWriter& w) : FW(w) {}

  void Field(const char* key, double value) { Next(key), FW.Number(value); }
  void Field(const char* key, long long value) { Next(key), FW.Integer(value); }
  void Field(const char* key, int value) { Next(key), FW.Integer(value); }
  void Field(const char* key, bool value) { Next(key), FW.Bool(value); }
  void Field(const char* key, const QString& value) { Next(key), FW.String(value); }
  // Without this overload a string literal would be taken as bool, as a pointer converts to bool
  // by a standard conversion, which is preferred to building a QString.
  void Field(const char* key, const char* value) { Next(key), FW.String(QString::fromUtf8(value)); }
  template <class T>
  void Field(const char* key, const std::optional<T>& value) {
    // The inner call picks the overload by T; an empty optional becomes null and the key is still
    // written.
    if (value)
      Field(key, *value);
    else
      Null(key);
  }
  void Null(const char* key) { Next(key), FW.out += "null"; }
  // A 0-based index written 1-based, or null.
  void Number1(const char* key, const std::optional<int>& index) {
    // Index 0 is written as 1; an empty index stays null.
    Field(key, index ? std::optional<int>(*index + 1) : std::nullopt);
  }
  // Adds no comma itself: call Key before it inside an object and Item before it inside an array.
  void Open(char bracket) { FW.out += bracket, FFirst = true; }
  void Close(char bracket) { FW.out += bracket, FFirst = false; }
  void Key(const char* key) { Next(key); }
  void Value(int value) { Item(), FW.Integer(value); }
  void Item() {
    if (!FFirst) FW.out += ',';
    FFirst = false;
  }

 private:
  TEvacJson& Next(const char* key) {
    Item();
    FW.Key(key);
    return *this;
  }

  TJsonWriter& FW;
  bool FFirst = true;
};

void WriteSegment(TEvacJson& j, const TEvacSegment& s) {
  j.Open('{');
  j.Field("kind", SegmentKindCode(s.Kind));
  j.Field("type", PathTypeCode(s.Type));
  j.Number1("room", s.Room);
  j.Field("door", s.Door);
  j.Field("from_door", s.FromDoor);
  j.Number1("from_landing", s.FromLanding);
  j.Field("to_door", s.ToDoor);
  j.Number1("to_landing", s.ToLanding);
  j.Field("length", s.Length);
  j.Field("width", s.Width);
  j.Field("people", s.People);
  j.Field("density", s.Density);
  j.Field("intensity", s.Intensity);
  j.Field("speed", s.Speed);
  j.Field("congested", s.Congested);
  j.Field("time", s.Time);
  j.Field("delay", s.Delay);
  j.Field("congestion_time", s.CongestionTime);
  j.Close('}');
}

void WriteRoom(TEvacJson& j, const TEvacInput& input, const TEvacRoomResult& room,
               const TEvacRoomCheck* check) {
  j.Open('{');
  j.Field("room", room.Room + 1);
  j.Field("name", input.Rooms[std::size_t(room.Room)].Name);
  j.Field("people", room.People);
  j.Field("exit", room.ExitDoor);
  j.Field("evacuation_time", room.EvacuationTime);
  j.Field("congestion_time", room.CongestionTime);
  j.Field("margin", check ? check->Margin : std::nullopt);
  // A missing route is known without a fire, so that verdict is given even then; a room with a
  // route has null until there is a check.
  if (check)
    j.Field("verdict", VerdictCode(check->Verdict));
  else if (!room.ExitDoor)
    j.Field("verdict", VerdictCode(TEvacVerdict::NoRoute));
  else
    j.Null("verdict");
  j.Key("segments");
  j.Open('[');
  // Written as they are stored, not raised by one as room numbers are.
  for (int s : room.Segments) j.Value(s);
  j.Close(']');
  j.Key("passes");
  j.Open('[');
  for (std::size_t p = 0; p < room.Passes.size(); ++p) {
    j.Item();
    j.Open('{');
    j.Field("room", room.Passes[p].Room + 1);
    j.Field("leave_time", room.Passes[p].LeaveTime);
    if (check) {
      const TEvacPassCheck& pass = check->Passes[p];
      j.Field("blocking_time", pass.BlockingTime);
      j.Field("limit", pass.Limit);
      j.Field("ok", pass.Held);
    } else {
      j.Null("blocking_time");
      j.Null("limit");
      j.Null("ok");
    }
    j.Close('}');
  }
  j.Close(']');
  j.Close('}');
}

}  // namespace

QByteArray EvacResultJson(const TEvacInput& input, const TEvacResult& result,
                          const std::optional<TEvacFire>& fire) {
  TJsonWriter w;
  TEvacJson j(w);
  const TEvacCheck* check = fire ? fire->Check : nullptr;
  j.Open('{');
  j.Field("ok", check ? std::optional<bool>(check->Ensured) : std::nullopt);
  j.Field("person_area", input.Params.PersonArea);
  j.Field("start_delay", input.Params.StartDelay);
  j.Field("blocking_factor", input.Params.BlockingFactor);
  j.Field("max_congestion", input.Params.MaxCongestion);
  j.Number1("fire_room", fire ? std::optional<int>(fire->FireRoom) : std::nullopt);
  j.Field("tmodel", fire ? std::optional<double>(fire->Tmodel) : std::nullopt);
  long long people = 0;
  for (const TEvacRoomResult& room : result.Rooms) people += room.People;
  j.Field("people", people);
  j.Key("rooms");
  j.Open('[');
  for (std::size_t r = 0; r < result.Rooms.size(); ++r) {
    j.Item();
    WriteRoom(j, input, result.Rooms[r], check ? &check->Rooms[r] : nullptr);
  }
  j.Close(']');
  j.Key("segments");
  j.Open('[');
  for (const TEvacSegment& segment : result.Segments) j.Item(), WriteSegment(j, segment);
  j.Close(']');
  j.Close('}');
  w.out += '\n';
  return w.out;
}

QString EvacTableText(const TEvacInput& input, const TEvacResult& result, const TEvacCheck* check) {
  const QStringList header = EvacRoomTableHeader();
  const std::vector<QStringList> rows = EvacRoomTableRows(input, result, check);
  std::vector<qsizetype> widths;
  for (const QString& cell : header) widths.push_back(cell.size());
  // widths has one place per header column, so no row may have more cells than the header.
  for (const QStringList& row : rows)
    for (qsizetype c = 0; c < row.size(); ++c)
      widths[std::size_t(c)] = std::max(widths[std::size_t(c)], row[c].size());
  // The name left, the numbers right, the verdict left and last.
  const auto line = [&](const QStringList& cells) {
    QString text;
    for (qsizetype c = 0; c < cells.size(); ++c) {
      const qsizetype width = widths[std::size_t(c)];
      const bool left = c == 0 || c == cells.size() - 1;
      if (c > 0) text += QStringLiteral("  ");
      // The last cell is not padded, which keeps blanks off the line's end. With first columns 6
      // and 4 wide, "Hall" and "12" give Hall, two blanks of padding, the two separating ones, two
      // more of padding and 12.
      text += left && c == cells.size() - 1 ? cells[c]
              : left                        ? cells[c].leftJustified(width)
                                            : cells[c].rightJustified(width);
    }
    return text + '\n';
  };
  QString text = line(header);
  for (const QStringList& row : rows) text += line(row);
  return text;
}

}  // namespace qx::cli
