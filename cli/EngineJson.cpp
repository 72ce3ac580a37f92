#include "cli/EngineJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "common/JsonWriter.h"
#include "engine/EngineResult.h"
#include "engine/InputRanges.h"
#include "engine/ModelParamsFields.h"
#include "engine/Proem.h"
#include "engine/RunSummary.h"

namespace qx::cli {

namespace {

[[noreturn]] void Fail(const QString& text) { throw EEngineInputError(text.toStdString()); }

double NumberField(const QJsonObject& object, const QString& key, const QString& where) {
  const QJsonValue v = object.value(key);
  if (v.isUndefined()) Fail(where + ": the field \"" + key + "\" is missing");
  if (!v.isDouble()) Fail(where + ": the field \"" + key + "\" must be a number");
  return v.toDouble();
}

int IntegerValue(const QJsonValue& v, const QString& what) {
  if (!v.isDouble()) Fail(what + " must be a whole number");
  const double d = v.toDouble();
  if (d != std::floor(d) || d < -2147483648.0 || d > 2147483647.0) Fail(what + " must be a whole number");
  return static_cast<int>(d);
}

int IntegerField(const QJsonObject& object, const QString& key, const QString& where) {
  if (!object.contains(key)) Fail(where + ": the field \"" + key + "\" is missing");
  return IntegerValue(object.value(key), where + ": the field \"" + key + "\"");
}

bool BoolField(const QJsonObject& object, const QString& key, const QString& where) {
  const QJsonValue v = object.value(key);
  if (v.isUndefined()) Fail(where + ": the field \"" + key + "\" is missing");
  if (!v.isBool()) Fail(where + ": the field \"" + key + "\" must be true or false");
  return v.toBool();
}

QString StringField(const QJsonObject& object, const QString& key, const QString& where) {
  const QJsonValue v = object.value(key);
  if (v.isUndefined()) Fail(where + ": the field \"" + key + "\" is missing");
  if (!v.isString()) Fail(where + ": the field \"" + key + "\" must be a text");
  return v.toString();
}

void ReadArray3(const QJsonValue& v, const QString& key, std::array<double, 3>& out) {
  const QJsonArray a = v.toArray();
  if (!v.isArray() || a.size() != 3) Fail("params: \"" + key + "\" must be a list of 3 numbers");
  for (int i = 0; i < 3; ++i) {
    if (!a[i].isDouble()) Fail("params: \"" + key + "\" must be a list of 3 numbers");
    out[static_cast<std::size_t>(i)] = a[i].toDouble();
  }
}

TModelParams ReadParams(const QJsonObject& object) {
  TModelParams p;
  for (auto it = object.begin(); it != object.end(); ++it) {
    const QString key = it.key();
    const QJsonValue v = it.value();
    const auto field = std::find_if(std::begin(kModelParamFields), std::end(kModelParamFields),
                                    [&](const TModelParamField& f) { return key == QLatin1String(f.Name); });
    if (field == std::end(kModelParamFields)) Fail("params: unknown field \"" + key + "\"");
    const QString what = "params: \"" + key + "\"";
    std::visit(
        [&](auto member) {
          using T = ModelParamType<decltype(member)>;
          T& target = p.*member;
          if constexpr (std::is_same_v<T, double>) {
            if (!v.isDouble()) Fail(what + " must be a number");
            target = v.toDouble();
          } else if constexpr (std::is_same_v<T, std::int32_t>) {
            target = IntegerValue(v, what);
          } else if constexpr (std::is_same_v<T, std::array<double, 3>>) {
            ReadArray3(v, key, target);
          } else if constexpr (std::is_same_v<T, TGorNagruzka>) {
            const int x = IntegerValue(v, what);
            if (x < gnHard || x > gnAqua) Fail(what + " must be 0 (solid) or 1 (liquid)");
            target = static_cast<TGorNagruzka>(x);
          } else if constexpr (std::is_same_v<T, TproizvodKol>) {
            const int x = IntegerValue(v, what);
            if (x < tanaka || x > NFPA92B) Fail(what + " must be 0, 1 or 2");
            target = static_cast<TproizvodKol>(x);
          } else if constexpr (std::is_same_v<T, bool>) {
            if (!v.isBool()) Fail(what + " must be true or false");
            target = v.toBool();
          } else {
            static_assert(std::is_same_v<T, QString>);
            if (!v.isString()) Fail(what + " must be a text");
            target = v.toString();
          }
        },
        field->Member);
  }
  return p;
}

// Refuses values outside the ranges a calculation accepts (engine/InputRanges.h), the same
// the plan check applies to a drawn project: "<where>: <field>: <reason>".
template <class Values, std::size_t N>
void CheckRanges(const TInputRange<Values> (&ranges)[N], const Values& values, const QString& where) {
  if (const auto* broken = FirstBrokenRange(ranges, values))
    Fail((where.isEmpty() ? QString() : where + ": ") + QLatin1String(broken->Field) + ": " +
         QLatin1String(broken->Reason));
}

QJsonArray ArrayField(const QJsonObject& object, const QString& key, const QString& where) {
  const QJsonValue v = object.value(key);
  if (v.isUndefined()) Fail(where + ": the field \"" + key + "\" is missing");
  if (!v.isArray()) Fail(where + ": the field \"" + key + "\" must be a list");
  return v.toArray();
}

QJsonObject ObjectAt(const QJsonArray& array, int i, const QString& where) {
  if (!array[i].isObject()) Fail(where + " must be an object");
  return array[i].toObject();
}

}  // namespace

TEngineInput ReadEngineInput(const QByteArray& json) {
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
  if (error.error != QJsonParseError::NoError)
    Fail("the input is not valid JSON: " + error.errorString() + " at offset " +
         QString::number(error.offset));
  if (!doc.isObject()) Fail("the input must be a JSON object");
  const QJsonObject root = doc.object();

  TEngineInput input;
  if (root.contains("params")) {
    if (!root.value("params").isObject()) Fail("\"params\" must be an object");
    input.ModelParams = ReadParams(root.value("params").toObject());
  }
  CheckRanges(kModelParamRanges, input.ModelParams, {});

  std::vector<TEngineRoomInput>& rooms = input.Rooms;
  const QJsonArray roomArray = ArrayField(root, "rooms", "the input");
  if (roomArray.isEmpty()) Fail("the input has no rooms");
  for (int i = 0; i < roomArray.size(); ++i) {
    const QString where = "room " + QString::number(i);
    const QJsonObject o = ObjectAt(roomArray, i, where);
    // Named fields: a field added to the input in between cannot shift the others.
    TEngineRoomInput r{.S = NumberField(o, "S", where),
                       .P = NumberField(o, "P", where),
                       .Height = NumberField(o, "Height", where),
                       .Lux = NumberField(o, "Lux", where),
                       .Gd = NumberField(o, "Gd", where),
                       .hr = NumberField(o, "hr", where),
                       .Name = StringField(o, "name", where),
                       .Floor = IntegerField(o, "floor", where),
                       .AutoPAvl = BoolField(o, "AutoPAvl", where),
                       .IsOchag = BoolField(o, "IsOchag", where),
                       .CalcPoints = {}};
    CheckRanges(kRoomRanges, {r.Height, r.hr, r.Lux}, where);
    const QJsonArray points = ArrayField(o, "calc_points", where);
    for (int k = 0; k < points.size(); ++k) {
      const QString pointWhere = where + ", calculation point " + QString::number(k);
      const QJsonObject po = ObjectAt(points, k, pointWhere);
      r.CalcPoints.push_back({StringField(po, "Name", pointWhere), NumberField(po, "Hr", pointWhere)});
      CheckRanges(kCalcPointRanges, {r.CalcPoints.back().Hr, r.Height}, pointWhere);
    }
    rooms.push_back(std::move(r));
  }
  const int roomCount = static_cast<int>(rooms.size());

  int ochag = 0;
  if (root.contains("ochag_room")) ochag = IntegerValue(root.value("ochag_room"), "\"ochag_room\"");
  if (ochag < 0 || ochag >= roomCount)
    Fail("\"ochag_room\" is " + QString::number(ochag) + ", but the rooms are numbered 0 to " +
         QString::number(roomCount - 1));

  std::vector<TEngineOpeningInput>& openings = input.Openings;
  const QJsonArray openingArray =
      root.contains("openings") ? ArrayField(root, "openings", "the input") : QJsonArray();
  for (int i = 0; i < openingArray.size(); ++i) {
    const QString where = "opening " + QString::number(i);
    const QJsonObject o = ObjectAt(openingArray, i, where);
    TEngineOpeningInput d{.Room1 = IntegerField(o, "r1", where),
                          .Room2 = IntegerField(o, "r2", where),
                          .Height = NumberField(o, "Height", where),
                          .Width = NumberField(o, "Width", where),
                          .Bottom = NumberField(o, "Bottom", where),
                          .Tv = NumberField(o, "Tv", where),
                          .Tz = NumberField(o, "Tz", where),
                          .OpenPercent = IntegerField(o, "OpenPercent", where),
                          .Floor = IntegerField(o, "floor", where)};
    for (int r : {d.Room1, d.Room2})
      if (r < 0 || r >= roomCount)
        Fail(where + ": room index " + QString::number(r) + " is out of range 0 to " +
             QString::number(roomCount - 1));
    if (d.OpenPercent < 0 || d.OpenPercent > 100) Fail(where + ": \"OpenPercent\" must be 0 to 100");
    CheckRanges(kOpeningRanges, {d.Height, d.Width, rooms[std::size_t(d.Room1)].Height}, where);
    openings.push_back(d);
  }
  TOpeningSides sides;
  for (const TEngineOpeningInput& o : openings)
    if (o.Room1 != o.Room2) ++sides[{o.Room1, o.Room2}];
  if (const auto pair = FirstOneSidedPair(sides))
    Fail("the openings between rooms " + QString::number(pair->first) + " and " +
         QString::number(pair->second) +
         " must be given from both sides (r1, r2 and r2, r1), as many of each");

  input.FireRoom = ochag;
  return input;
}

namespace {

// The run object; `extra` may append fields to record (r, k) before its closing brace.
void WriteRun(TJsonWriter& w, const TRunSummary& run, const std::function<void(int, int)>& extra) {
  w.out += '{';
  w.Key("ok");
  w.Bool(run.ok);
  w.out += ',';
  w.Key("error");
  if (run.ok)
    w.out += "null";
  else
    w.String(run.error);
  const std::pair<const char*, int> counters[] = {{"Currstep", run.Currstep},
                                                  {"steps", run.steps},
                                                  {"StepsInPoint", run.StepsInPoint},
                                                  {"ResultPoints", run.ResultPoints},
                                                  {"PpS", run.PpS}};
  for (const auto& [key, value] : counters) {
    w.out += ',';
    w.Key(key);
    w.Integer(value);
  }
  w.out += ",\"rooms\":[";
  for (std::size_t r = 0; r < run.Rooms.size(); ++r) {
    if (r > 0) w.out += ',';
    w.out += "{\"records\":[";
    for (std::size_t k = 0; k < run.Rooms[r].size(); ++k) {
      const TRecordTimes& rec = run.Rooms[r][k];
      if (k > 0) w.out += ',';
      w.out += "\n{";
      w.Key("FullName");
      w.String(rec.FullName);
      w.out += ',';
      w.Key("hr");
      w.Number(rec.hr);
      w.out += ',';
      w.Key("IsCalcPoint");
      w.Bool(rec.IsCalcPoint);
      const std::pair<const char*, double> times[] = {
          {"t_OFP_T", rec.Times[bfT]}, {"t_OFP_L", rec.Times[bfL]}, {"t_OFP_RoO2", rec.Times[bfO2]}};
      for (const auto& [key, value] : times) {
        w.out += ',';
        w.Key(key);
        w.Number(value);
      }
      w.out += ",\"t_OFP_Roi\":[";
      for (int a : {bfCO, bfCO2, bfHCl}) {
        if (a > bfCO) w.out += ',';
        w.Number(rec.Times[std::size_t(a)]);
      }
      w.out += "],";
      w.Key("t_OFP_q");
      w.Number(rec.Times[bfQ]);
      w.out += ',';
      w.Key("t_OFP_max");
      w.Number(rec.t_OFP_max);
      w.out += ',';
      w.Key("GetMinOFP_T");
      w.Number(rec.MinTime);
      if (extra) extra(int(r), int(k));
      w.out += '}';
      w.Flush();
    }
    w.out += "]}";
  }
  w.out += "]}";
}

}  // namespace

void WriteRunJson(TJsonWriter& w, const TRunSummary& run) { WriteRun(w, run, nullptr); }

TRunSummary ReadRunJson(const QJsonObject& o) {
  const auto number = [](const QJsonValue& v) {
    if (v.isNull()) return std::numeric_limits<double>::quiet_NaN();
    if (!v.isDouble()) throw EEngineInputError("a run's time is no number");
    return v.toDouble();
  };
  TRunSummary run;
  if (!o.value(QStringLiteral("ok")).isBool() || !o.value(QStringLiteral("rooms")).isArray())
    throw EEngineInputError("not a run's result");
  run.ok = o.value(QStringLiteral("ok")).toBool();
  run.error = o.value(QStringLiteral("error")).toString();
  const std::pair<const char*, int*> counters[] = {{"Currstep", &run.Currstep},
                                                   {"steps", &run.steps},
                                                   {"StepsInPoint", &run.StepsInPoint},
                                                   {"ResultPoints", &run.ResultPoints},
                                                   {"PpS", &run.PpS}};
  for (const auto& [key, value] : counters) *value = o.value(QLatin1String(key)).toInt();
  for (const auto& room : o.value(QStringLiteral("rooms")).toArray()) {
    std::vector<TRecordTimes>& records = run.Rooms.emplace_back();
    for (const auto& recordValue : room.toObject().value(QStringLiteral("records")).toArray()) {
      const QJsonObject r = recordValue.toObject();
      TRecordTimes& rec = records.emplace_back();
      rec.FullName = r.value(QStringLiteral("FullName")).toString();
      rec.hr = number(r.value(QStringLiteral("hr")));
      rec.IsCalcPoint = r.value(QStringLiteral("IsCalcPoint")).toBool();
      rec.Times[bfT] = number(r.value(QStringLiteral("t_OFP_T")));
      rec.Times[bfL] = number(r.value(QStringLiteral("t_OFP_L")));
      rec.Times[bfO2] = number(r.value(QStringLiteral("t_OFP_RoO2")));
      const QJsonArray roi = r.value(QStringLiteral("t_OFP_Roi")).toArray();
      if (roi.size() != 3) throw EEngineInputError("a run's record without its three gas times");
      for (int a : {bfCO, bfCO2, bfHCl}) rec.Times[std::size_t(a)] = number(roi[a - bfCO]);
      rec.Times[bfQ] = number(r.value(QStringLiteral("t_OFP_q")));
      rec.t_OFP_max = number(r.value(QStringLiteral("t_OFP_max")));
      rec.MinTime = number(r.value(QStringLiteral("GetMinOFP_T")));
    }
  }
  return run;
}

QByteArray WriteEngineResult(const TEngineResult& result, bool withHistory) {
  QByteArray json;
  WriteEngineResult(result, withHistory, [&json](QByteArrayView piece) { json += piece; });
  return json;
}

TFileWriteResult WriteEngineResultFile(const QString& output, const TEngineResult& result, bool withHistory) {
  const TFileProducer produce = [&](TFileSink& sink) {
    WriteEngineResult(result, withHistory, [&sink](QByteArrayView piece) { sink.Write(piece); });
  };
  return output.isEmpty() ? WriteStandardOutput(produce) : WriteFileAtomically(output, produce);
}

void WriteEngineResult(const TEngineResult& result, bool withHistory,
                       const std::function<void(QByteArrayView)>& write) {
  TJsonWriter w;
  w.Drain = write;
  std::function<void(int, int)> history;
  if (withHistory)
    history = [&](int r, int k) {
      const TRoomData& rec = result.Room[std::size_t(r)]->GetItem(k);
      w.out += ",\"history\":[";
      for (std::size_t e = 0; e < rec.iParams_res.size(); ++e) {
        if (e > 0) w.out += ',';
        w.out += "\n[";
        for (int f = 0; f < TiParams::kFieldCount; ++f) {
          if (f > 0) w.out += ',';
          w.Number(rec.iParams_res[e].Field(f));
        }
        w.out += ']';
        w.Flush();
      }
      w.out += ']';
    };
  WriteRun(w, result.Summary(), history);
  w.out += '\n';
  w.Flush(true);
}

}  // namespace qx::cli
