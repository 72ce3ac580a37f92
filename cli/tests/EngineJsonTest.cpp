#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTemporaryDir>

#include "cli/CliCommands.h"
#include "cli/EngineJson.h"
#include "engine/EngineRun.h"
#include "engine/InputRanges.h"
#include "engine/RunSummary.h"
#include "testsupport/FireLoad.h"
#include "testsupport/QtPrinters.h"

namespace qx {
namespace {

// Two rooms joined by a door, a window in the second, the fire in the first; %1 is the shared
// fire load.
const char* kInput = R"({
  "params": {"step": 0.01, "Tmodel": 2, %1, "T0": 293, "Dist2Evak": 3,
             "GorNagruzka": 0, "ProizvodKol": 1, "sredneobyem_ofp": true, "mf": 10, "Mu": 0.119,
             "GorNagruzkaText": "Мебель", "T_pred": 343, "RoO2_pred": 0.226,
             "Roi_pred": [0.00116, 0.11, 0.000023], "q_pred": 1400},
  "ochag_room": 0,
  "rooms": [
    {"S": 30, "P": 22, "Height": 3, "Lux": 50, "Gd": 0, "hr": 1.7, "name": "Комната", "floor": 0,
     "AutoPAvl": false, "IsOchag": true, "calc_points": [{"Name": "1", "Hr": 2.5}]},
    {"S": 60, "P": 40, "Height": 3.2, "Lux": 60, "Gd": 500, "hr": 1.5, "name": "Коридор", "floor": 1,
     "AutoPAvl": true, "IsOchag": false, "calc_points": []}],
  "openings": [
    {"r1": 0, "r2": 1, "Height": 2, "Width": 0.8, "Bottom": 0, "Tv": 0, "Tz": 0, "OpenPercent": 100, "floor": 0},
    {"r1": 1, "r2": 0, "Height": 2, "Width": 0.8, "Bottom": 0.2, "Tv": 0, "Tz": 30, "OpenPercent": 100, "floor": 1},
    {"r1": 1, "r2": 1, "Height": 1.5, "Width": 1.2, "Bottom": 0.8, "Tv": 573, "Tz": 0, "OpenPercent": 50, "floor": 1}]
})";

QByteArray Input(const QString& from = {}, const QString& to = {}) {
  QString text = QString::fromUtf8(kInput).arg(test::FireLoadJsonFields());
  if (!from.isEmpty()) {
    EXPECT_TRUE(text.contains(from)) << from.toStdString();
    text.replace(from, to);
  }
  return text.toUtf8();
}

TEST(EngineJsonTest, ReadsParametersRoomsPointsAndOpeningsInOrder) {
  const TEngineInput input = cli::ReadEngineInput(Input());
  const TModelParams& p = input.ModelParams;
  EXPECT_EQ(p.step, 0.01);
  EXPECT_EQ(p.Tmodel, 2);
  EXPECT_EQ(p.Li, test::kFireLoad.Li);
  EXPECT_EQ(p.ProizvodKol, mccefry);
  EXPECT_TRUE(p.sredneobyem_ofp);
  EXPECT_EQ(p.GorNagruzkaText, "Мебель");
  EXPECT_EQ(p.FpMax, 0);  // missing: 0
  EXPECT_EQ(p.Td, 0);
  EXPECT_EQ(input.FireRoom, 0);
  ASSERT_EQ(input.RoomCount(), 2);
  ASSERT_EQ(input.Rooms[0].CalcPoints.size(), 1u);
  EXPECT_EQ(input.Rooms[0].CalcPoints[0].Name, "1");
  EXPECT_EQ(input.Rooms[0].CalcPoints[0].Hr, 2.5);
  const TEngineRoomInput& corridor = input.Rooms[1];
  EXPECT_EQ(corridor.Name, "Коридор");
  EXPECT_EQ(corridor.S, 60);
  EXPECT_EQ(corridor.P, 40);
  EXPECT_EQ(corridor.Height, 3.2);
  EXPECT_EQ(corridor.Lux, 60);
  EXPECT_EQ(corridor.Gd, 500);
  EXPECT_EQ(corridor.hr, 1.5);
  EXPECT_EQ(corridor.Floor, 1);
  EXPECT_TRUE(corridor.AutoPAvl);
  EXPECT_FALSE(corridor.IsOchag);
  EXPECT_TRUE(input.Rooms[0].IsOchag);
  ASSERT_EQ(input.Openings.size(), 3u);
  EXPECT_EQ(input.Openings[1], (TEngineOpeningInput{1, 0, 2, 0.8, 0.2, 0, 30, 100, 1}));
  EXPECT_EQ(input.Openings[2], (TEngineOpeningInput{1, 1, 1.5, 1.2, 0.8, 573, 0, 50, 1}));
}

TEST(EngineJsonTest, MalformedInputIsRefusedNamingWhatIsWrongAndAddsNothing) {
  struct {
    QString from, to;
    const char* says;
  } cases[] = {
      {"\"rooms\": [", "\"rooms\": [}", "not valid JSON"},
      {"\"Lux\": 60, ", "", "room 1: the field \"Lux\" is missing"},
      {"{\"Name\": \"1\", \"Hr\": 2.5}", "{\"Name\": \"1\"}",
       "room 0, calculation point 0: the field \"Hr\" is missing"},
      {"\"r1\": 1, \"r2\": 1", "\"r1\": 1, \"r2\": 2", "opening 2: room index 2 is out of range 0 to 1"},
      {"\"ochag_room\": 0", "\"ochag_room\": 5", "\"ochag_room\" is 5"},
      {"\"Dist2Evak\"", "\"Dist2evak\"", "unknown field \"Dist2evak\""},
      {"\"ProizvodKol\": 1", "\"ProizvodKol\": 3", "\"ProizvodKol\" must be 0, 1 or 2"},
      {"\"Tmodel\": 2", "\"Tmodel\": 2.5", "\"Tmodel\" must be a whole number"},
      {"\"Li\": [", "\"Li\": [0.5, ", "\"Li\" must be a list of 3 numbers"},
      {"\"S\": 60", "\"S\": \"60\"", "room 1: the field \"S\" must be a number"},
      {"\"OpenPercent\": 50", "\"OpenPercent\": 150", "\"OpenPercent\" must be 0 to 100"},
      {"{\"r1\": 1, \"r2\": 0,", "{\"r1\": 0, \"r2\": 1,", "must be given from both sides"},
  };
  for (const auto& c : cases) {
    try {
      cli::ReadEngineInput(Input(c.from, c.to));
      ADD_FAILURE() << "accepted: " << c.says;
    } catch (const cli::EEngineInputError& e) {
      EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(c.says))) << e.what();
    }
  }
}

TEST(EngineJsonTest, ValuesOutsideTheRangesOfTheProjectCheckAreRefusedNamingTheField) {
  struct {
    QString from, to;
    const char* says;
  } cases[] = {
      {"\"step\": 0.01", "\"step\": -0.01", "step: must be greater than 0"},
      {"\"step\": 0.01, ", "", "step: must be greater than 0"},  // missing: 0
      {"\"Tmodel\": 2", "\"Tmodel\": -5", "Tmodel: must be greater than step"},
      {"\"T0\": 293", "\"T0\": 0", "T0: must be greater than 0"},
      {"\"Dist2Evak\": 3", "\"Dist2Evak\": -3", "Dist2Evak: must be greater than 0"},
      {"\"mf\": 10", "\"mf\": 0", "mf: must be greater than 0"},
      {"\"hr\": 1.5", "\"hr\": 4", "room 1: Height: must not be less than hr"},
      {"\"Lux\": 60", "\"Lux\": 0", "room 1: Lux: must not be 0"},
      {"\"hr\": 1.7", "\"hr\": -1.7", "room 0: hr: must be greater than 0"},
      {"\"Hr\": 2.5", "\"Hr\": 3", "room 0, calculation point 0: Hr: must be less than the room's Height"},
      {"\"Hr\": 2.5", "\"Hr\": 0", "room 0, calculation point 0: Hr: must be greater than 0"},
      {"\"Width\": 0.8, \"Bottom\": 0,", "\"Width\": -0.8, \"Bottom\": 0,",
       "opening 0: Width: must be greater than 0"},
      {"\"Height\": 1.5, \"Width\": 1.2", "\"Height\": 0, \"Width\": 1.2",
       "opening 2: Height: must be greater than 0"},
      {"\"Height\": 1.5, \"Width\": 1.2", "\"Height\": 3.5, \"Width\": 1.2",
       "opening 2: Height: must not be greater than the room's Height"},
  };
  for (const auto& c : cases) {
    try {
      cli::ReadEngineInput(Input(c.from, c.to));
      ADD_FAILURE() << "accepted: " << c.says;
    } catch (const cli::EEngineInputError& e) {
      EXPECT_STREQ(e.what(), c.says);
    }
  }
  // Every range of the parameters, which the project check applies too, names its field.
  const QByteArray input = Input();
  for (const TInputRange<TModelParams>& range : kModelParamRanges) {
    const QByteArray start = QByteArray("\"") + range.Field + "\": ";
    const qsizetype value = input.indexOf(start);
    ASSERT_GE(value, 0) << range.Field;
    const qsizetype end = input.indexOf(',', value);
    try {
      cli::ReadEngineInput(input.left(value) + start + "0" + input.mid(end));
      ADD_FAILURE() << "accepted " << range.Field << " 0";
    } catch (const cli::EEngineInputError& e) {
      EXPECT_EQ(std::string(e.what()), std::string(range.Field) + ": " + range.Reason);
    }
  }
}

TEST(EngineJsonTest, ResultNumbersReadBackExactlyAndTheHistoryIsWrittenOnlyWhenAsked) {
  QLocale::setDefault(QLocale::c());
  TEngineResult engine =
      RunEngine(cli::ReadEngineInput(Input()), {.CommittedMemory = [] { return std::uint64_t{0}; }});
  ASSERT_TRUE(engine.ok()) << engine.Error.toStdString();

  for (const bool history : {false, true}) {
    const QJsonObject root = QJsonDocument::fromJson(cli::WriteEngineResult(engine, history)).object();
    EXPECT_TRUE(root["ok"].toBool());
    EXPECT_TRUE(root["error"].isNull());
    EXPECT_EQ(root["Currstep"].toInt(), engine.Currstep);
    EXPECT_EQ(root["steps"].toInt(), 201);
    EXPECT_EQ(root["StepsInPoint"].toInt(), engine.StepsInPoint);
    EXPECT_EQ(root["ResultPoints"].toInt(), engine.ResultPoints);
    EXPECT_EQ(root["PpS"].toInt(), 100);
    const QJsonArray rooms = root["rooms"].toArray();
    ASSERT_EQ(rooms.size(), 2);
    const QJsonArray records = rooms[0].toObject()["records"].toArray();
    ASSERT_EQ(records.size(), 2);
    const QJsonObject point = records[1].toObject();
    const TRoomData& rec = engine.Room[0]->GetItem(1);
    EXPECT_EQ(point["FullName"].toString(), "1 / Комната / 2.5 м");
    EXPECT_TRUE(point["IsCalcPoint"].toBool());
    EXPECT_EQ(point["t_OFP_q"].toDouble(), rec.t_OFP_q);
    EXPECT_EQ(point["t_OFP_Roi"].toArray()[2].toDouble(), rec.t_OFP_Roi[2]);
    EXPECT_EQ(point["GetMinOFP_T"].toDouble(), rec.GetMinOFP_T());
    EXPECT_EQ(point.contains("history"), history);
    if (history) {
      const QJsonArray entries = point["history"].toArray();
      ASSERT_EQ(entries.size(), engine.ResultPoints + 1);
      for (int k = 0; k <= engine.ResultPoints; ++k) {
        const QJsonArray values = entries[k].toArray();
        ASSERT_EQ(values.size(), 16);
        for (int f = 0; f < 16; ++f)
          ASSERT_EQ(values[f].toDouble(), rec.iParams_res[k].Field(f)) << k << " " << f;
      }
    }
  }
  engine.Error = QStringLiteral("Floating point overflow");
  const QJsonObject failed = QJsonDocument::fromJson(cli::WriteEngineResult(engine, false)).object();
  EXPECT_FALSE(failed["ok"].toBool());
  EXPECT_EQ(failed["error"].toString(), "Floating point overflow");
  // The run object without histories reads back to the summary it was written from, the
  // failed run's message too (what a resumed sweep takes).
  EXPECT_EQ(cli::ReadRunJson(failed), engine.Summary());
  EXPECT_THROW(cli::ReadRunJson(QJsonObject{{"ok", true}}), cli::EEngineInputError);
}

TEST(EngineJsonTest, TheOneRoomGoldenInputBurnsTheSharedFireLoad) {
  // The golden results and the engine benchmark run this stored input, which never changes.
  QFile file(QStringLiteral(QX_GOLDEN_DIR "/one-room.json"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const TModelParams p = cli::ReadEngineInput(file.readAll()).ModelParams;
  const test::TFireLoad stored{p.Qn, p.Vlin, p.PSIud_orig, p.D, p.Lo2, p.Li, p.Nu};
  EXPECT_EQ(test::FireLoadJsonFields(stored), test::FireLoadJsonFields());
}

int RunCommand(const QStringList& args) {
  for (const auto& c : cli::Commands())
    if (QLatin1String(c.name) == QLatin1String("engine")) return c.run(args);
  ADD_FAILURE() << "the engine command is not registered";
  return -1;
}

TEST(EngineCommandTest, ExitCodeTellsSuccessFaultAndBadInputApart) {
  QTemporaryDir dir;
  const auto write = [&](const QString& name, const QByteArray& bytes) {
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
  };
  const QString out = dir.filePath("out.json");

  EXPECT_EQ(RunCommand({write("ok.json", Input()), "-o", out}), 0);
  EXPECT_TRUE(QJsonDocument::fromJson([&] {
                QFile f(out);
                f.open(QIODevice::ReadOnly);
                return f.readAll();
              }())
                  .object()["ok"]
                  .toBool());

  // No burning area under McCaffrey: division by zero in the first step.
  QFile::remove(out);
  test::TFireLoad noSpread = test::kFireLoad;
  noSpread.Vlin = 0;
  const QByteArray fault = Input(test::FireLoadJsonFields(), test::FireLoadJsonFields(noSpread));
  EXPECT_EQ(RunCommand({write("fault.json", fault), "-o", out, "--history"}), 1);
  QFile result(out);
  ASSERT_TRUE(result.open(QIODevice::ReadOnly));
  const QJsonObject root = QJsonDocument::fromJson(result.readAll()).object();
  EXPECT_FALSE(root["ok"].toBool());
  EXPECT_TRUE(root["error"].toString().contains("division by zero"));
  EXPECT_EQ(root["Currstep"].toInt(), 1);
  const QJsonArray history = root["rooms"][0]["records"][0]["history"].toArray();
  ASSERT_FALSE(history.isEmpty());
  EXPECT_EQ(history[0].toArray()[2].toDouble(), 3);  // the initial state stays

  QFile::remove(out);
  EXPECT_EQ(RunCommand({write("bad.json", Input("\"hr\": 1.5, ", "")), "-o", out}), 2);
  EXPECT_FALSE(QFile::exists(out));
  EXPECT_EQ(RunCommand({dir.filePath("missing.json")}), 2);
  EXPECT_EQ(RunCommand({}), 2);
}

}  // namespace
}  // namespace qx
