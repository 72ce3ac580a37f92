/*
 * Reads a study's JSON into a TStudySetup, writes a setup back as text, and resolves the project
 * path and fire rooms it names. The table kFields drives the parameters: a row's place is the
 * index used throughout, and the row gives the name, the allowed range and the destination of the
 * value. CheckDistribution fetches its numbers through a callback and returns the first broken
 * rule, which the reader turns into an EStudyFileError naming the key. Reading judges what the
 * JSON alone can show; StudyFireRooms, called with the plan's room count, judges whether the rooms
 * exist.
 */
#include "results/StudyFile.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <cmath>
#include <limits>
#include <set>

#include "engine/ModelParams.h"

namespace qx {

namespace {

// Which values a parameter may take: from Low (itself allowed unless LowOpen) to High.
struct TDomain {
  // The rules DomainProblem reports for the lower end speak of 0, so a Low other than 0 would need
  // rules and texts of its own.
  double Low = 0;
  bool LowOpen = false;
  double High = std::numeric_limits<double>::infinity();
};
constexpr TDomain Positive{0, true};
constexpr TDomain NonNegative{0, false};

// Where a parameter's value goes in the sample.
enum TTarget { ModelParam, GasYield, PeopleFactor, EvacParam };

// Target tells which of Member, LiIndex and EvacMember is valid; the others are null or -1 and
// must not be used. PeopleFactor has none of them, as it scales the rooms' people instead of
// filling a field.
struct TStudyParameterField {
  const char* Name;
  TTarget Target;
  double TModelParams::*Member;     // ModelParam
  int LiIndex;                      // GasYield: Li[LiIndex]
  double TEvacParams::*EvacMember;  // EvacParam
  TDomain Domain;
};

// The fire-load values of the parameters dialog, in the order of kModelParamFields, then the
// evacuation's within the ranges of plan/EvacData.h. The plan check refuses a zero heat of
// combustion, burning rate, smoke-forming ability, completeness of combustion, distance or
// load per area; the others may be 0 (FpMax 0: no cap). New parameters come last: a
// parameter's random stream is its place here (StudySampling.h).
const TStudyParameterField kFields[] = {
    {"Qn", ModelParam, &TModelParams::Qn, -1, nullptr, Positive},
    {"Vlin", ModelParam, &TModelParams::Vlin, -1, nullptr, NonNegative},
    {"PSIud_orig", ModelParam, &TModelParams::PSIud_orig, -1, nullptr, Positive},
    {"D", ModelParam, &TModelParams::D, -1, nullptr, Positive},
    {"Lo2", ModelParam, &TModelParams::Lo2, -1, nullptr, NonNegative},
    {"Li[0]", GasYield, nullptr, 0, nullptr, NonNegative},
    {"Li[1]", GasYield, nullptr, 1, nullptr, NonNegative},
    {"Li[2]", GasYield, nullptr, 2, nullptr, NonNegative},
    {"Nu", ModelParam, &TModelParams::Nu, -1, nullptr, Positive},
    {"Dist2Evak", ModelParam, &TModelParams::Dist2Evak, -1, nullptr, Positive},
    {"FpMax", ModelParam, &TModelParams::FpMax, -1, nullptr, NonNegative},
    {"mf", ModelParam, &TModelParams::mf, -1, nullptr, Positive},
    {"evac.PeopleFactor", PeopleFactor, nullptr, -1, nullptr, {0, false, kMaxPeopleFactor}},
    {"evac.StartDelay", EvacParam, nullptr, -1, &TEvacParams::StartDelay, {0, false, 3600}},
    {"evac.PersonArea", EvacParam, nullptr, -1, &TEvacParams::PersonArea, {0, true, 1}},
};
constexpr int kFieldCount = int(std::size(kFields));

// Being noreturn, it lets callers go on after a failed check without a return of their own.
[[noreturn]] void Refuse(const QString& where, const QString& what) {
  throw EStudyFileError((where + QStringLiteral(": ") + what).toStdString());
}

// Indexed by TDistribution::TKind, so the names must stand in the order of that enum.
const char* const kDistNames[] = {"fixed", "uniform", "triangular", "normal", "lognormal"};
// Keys and members are both indexed by TDistributionField and must keep one order; otherwise a
// number read under one key would land in another member.
const char* const kDistFieldKeys[] = {"value", "min", "mode", "max", "mean", "sd"};
double TDistribution::*const kDistFieldMembers[] = {&TDistribution::Value, &TDistribution::Min,
                                                    &TDistribution::Mode,  &TDistribution::Max,
                                                    &TDistribution::Mean,  &TDistribution::Sd};

// What the file says of a broken rule.
QString RuleText(const TDistributionProblem& problem) {
  switch (problem.Rule) {
    case TDistributionProblem::MustBePositive:
      return QStringLiteral("must be > 0");
    case TDistributionProblem::MustNotBeNegative:
      return QStringLiteral("must be >= 0");
    case TDistributionProblem::MustNotExceedLimit:
      // Twelve significant digits without trailing zeros: a limit of 3600 reads "must be <= 3600".
      return QStringLiteral("must be <= %1").arg(QString::number(problem.Limit, 'g', 12));
    case TDistributionProblem::MustExceedMin:
      return QStringLiteral("must be > min");
    case TDistributionProblem::MustLieWithinMinMax:
      return QStringLiteral("must be from min to max");
    case TDistributionProblem::CutTooFarFromMean:
      return QStringLiteral("min..max lies more than %1 sd from the mean").arg(kMaxCutDistanceInSd);
  }
  return {};
}

double Number(const QJsonObject& o, const QString& key, const QString& where) {
  const QJsonValue v = o.value(key);
  // An absent key is told apart from one that holds null or text, which the next check refuses.
  if (v.isUndefined()) Refuse(where + '.' + key, QStringLiteral("missing"));
  if (!v.isDouble() || !std::isfinite(v.toDouble()))
    Refuse(where + '.' + key, QStringLiteral("must be a number"));
  return v.toDouble();
}

// Accepts 7 and 7.0 but not 7.5 or "7"; an absent value is refused as not being a whole number.
long long Integer(const QJsonValue& v, const QString& where, double lowest, double highest) {
  if (!v.isDouble() || v.toDouble() != std::floor(v.toDouble()))
    Refuse(where, QStringLiteral("must be a whole number"));
  const double d = v.toDouble();
  // The range is checked on the double, because converting one that does not fit into a long long
  // is undefined.
  if (d < lowest || d > highest)
    Refuse(where, QStringLiteral("must be from %1 to %2").arg(lowest, 0, 'f', 0).arg(highest, 0, 'f', 0));
  return (long long)d;
}

// Refuses misspelt keys, which would otherwise be ignored and leave a default in force unnoticed.
// An empty `where` stands for the top level, so the key is then named without a leading dot.
void OnlyKeys(const QJsonObject& o, const QStringList& allowed, const QString& where) {
  for (auto it = o.begin(); it != o.end(); ++it)
    if (!allowed.contains(it.key()))
      Refuse(where.isEmpty() ? it.key() : where + '.' + it.key(),
             QStringLiteral("unknown key; expected one of: ") + allowed.join(QStringLiteral(", ")));
}

std::optional<TDistributionProblem> DomainProblem(double value, const TDomain& domain,
                                                  TDistributionField field) {
  using P = TDistributionProblem;
  // The comparisons are negated so that a NaN, for which each of them is false, is refused as
  // well. For evac.PersonArea 0 breaks MustBePositive, 1 passes and 1.2 breaks MustNotExceedLimit
  // with the limit 1.
  if (domain.LowOpen && !(value > domain.Low)) return P{field, P::MustBePositive};
  if (!domain.LowOpen && !(value >= domain.Low)) return P{field, P::MustNotBeNegative};
  if (!(value <= domain.High)) return P{field, P::MustNotExceedLimit, domain.High};
  return std::nullopt;
}

TDistribution ReadDistribution(const QJsonValue& value, int parameter, const QString& where) {
  if (!value.isObject()) Refuse(where, QStringLiteral("must be an object with \"dist\""));
  const QJsonObject o = value.toObject();
  // A missing "dist", or one that is not text, matches no name and ends in the last branch.
  const QString kind = o.value(QStringLiteral("dist")).toString();
  TDistribution d;
  // Sets no Kind, so it relies on a new TDistribution being fixed.
  if (kind == QLatin1String("fixed")) {
    OnlyKeys(o, {"dist", "value"}, where);
  } else if (kind == QLatin1String("uniform")) {
    d.Kind = TDistribution::dkUniform;
    OnlyKeys(o, {"dist", "min", "max"}, where);
  } else if (kind == QLatin1String("triangular")) {
    d.Kind = TDistribution::dkTriangular;
    OnlyKeys(o, {"dist", "min", "mode", "max"}, where);
  } else if (kind == QLatin1String("normal") || kind == QLatin1String("lognormal")) {
    d.Kind = kind == QLatin1String("normal") ? TDistribution::dkNormal : TDistribution::dkLogNormal;
    // The cuts are required here too: CheckDistribution asks for min and max of every kind but
    // fixed.
    OnlyKeys(o, {"dist", "mean", "sd", "min", "max"}, where);
  } else {
    Refuse(where + QStringLiteral(".dist"),
           QStringLiteral("must be one of: fixed, uniform, triangular, normal, lognormal"));
  }
  // Reads a key when CheckDistribution asks for it, so a missing key is reported in the order of
  // the rules there. The numbers are stored in `d` by that function, not here.
  const auto number = [&](TDistributionField field) {
    return Number(o, QString::fromLatin1(DistributionFieldKey(field)), where);
  };
  // A problem without a field concerns several numbers together, so the message names the
  // distribution as a whole.
  if (const std::optional<TDistributionProblem> problem = CheckDistribution(d, parameter, number))
    Refuse(problem->Field ? where + '.' + DistributionFieldKey(*problem->Field) : where, RuleText(*problem));
  return d;
}

std::vector<TFireRoomWeight> ReadFireRoomList(const QJsonArray& list) {
  const QString where = QStringLiteral("fire_rooms");
  if (list.isEmpty()) Refuse(where, QStringLiteral("must name at least one room"));
  std::vector<TFireRoomWeight> rooms;
  std::set<long long> seen;
  // An entry is a bare room number or an object with "room" and an optional "weight"; without one
  // the weight of a new TFireRoomWeight stands.
  for (int i = 0; i < list.size(); ++i) {
    const QString at = QStringLiteral("%1[%2]").arg(where).arg(i);
    TFireRoomWeight w;
    QJsonValue number = list[i];
    if (list[i].isObject()) {
      const QJsonObject o = list[i].toObject();
      OnlyKeys(o, {"room", "weight"}, at);
      number = o.value(QStringLiteral("room"));
      if (number.isUndefined()) Refuse(at + QStringLiteral(".room"), QStringLiteral("missing"));
      if (o.contains(QStringLiteral("weight"))) {
        w.Weight = Number(o, QStringLiteral("weight"), at);
        if (!(w.Weight > 0)) Refuse(at + QStringLiteral(".weight"), QStringLiteral("must be > 0"));
      }
    }
    // The plan is not known yet, so this bound says nothing about the rooms that exist;
    // StudyFireRooms compares with their real count.
    const long long room =
        Integer(number, list[i].isObject() ? at + QStringLiteral(".room") : at, 1, kMaxStudySamples);
    // Also catches a room given once as a number and once as an object, which would otherwise
    // enter the draw with two weights.
    if (!seen.insert(room).second) Refuse(at, QStringLiteral("room %1 is named twice").arg(room));
    // The file counts rooms from 1, the setup from 0: room 3 becomes index 2.
    w.Room = int(room - 1);
    rooms.push_back(w);
  }
  return rooms;
}

// The shortest digits that read back as the same double, so 0.1 stays "0.1" and writing then
// reading loses nothing. QString::number ignores the user's locale, so the decimal sign is the
// point JSON needs.
QByteArray NumberText(double value) {
  return QString::number(value, 'g', QLocale::FloatingPointShortest).toLatin1();
}

}  // namespace

// Both ends are allowed; a fixed distribution admits just its exact value.
bool DistributionAllows(const TDistribution& d, double value) {
  if (d.Kind == TDistribution::dkFixed) return value == d.Value;
  return value >= d.Min && value <= d.Max;
}

const char* DistributionFieldKey(TDistributionField field) { return kDistFieldKeys[field]; }

double TDistribution::*DistributionFieldMember(TDistributionField field) { return kDistFieldMembers[field]; }

bool DistributionUses(TDistribution::TKind kind, TDistributionField field) {
  switch (kind) {
    case TDistribution::dkFixed:
      return field == dfValue;
    case TDistribution::dkUniform:
      return field == dfMin || field == dfMax;
    case TDistribution::dkTriangular:
      return field == dfMin || field == dfMode || field == dfMax;
    case TDistribution::dkNormal:
    case TDistribution::dkLogNormal:
      // Leaves min, max, mean and sd, the same keys ReadDistribution accepts for these two kinds.
      return field != dfValue && field != dfMode;
  }
  return false;
}

// The caller sets d.Kind first; the numbers are then fetched into `d` one by one. After a problem
// the members not yet asked for keep what they held, so `d` is complete only when nothing is
// returned. `parameter` must be a valid index into kFields, as it is not checked.
std::optional<TDistributionProblem> CheckDistribution(
    TDistribution& d, int parameter, const std::function<double(TDistributionField)>& number) {
  using P = TDistributionProblem;
  const TDomain& domain = kFields[parameter].Domain;
  const auto take = [&](TDistributionField field) { d.*kDistFieldMembers[field] = number(field); };
  if (d.Kind == TDistribution::dkFixed) {
    take(dfValue);
    return DomainProblem(d.Value, domain, dfValue);
  }
  // Both cuts are fetched before either is judged, so when the callback is the file reader, a
  // missing max is reported ahead of a min out of range.
  take(dfMin);
  take(dfMax);
  // A log-normal value is positive whatever its lower cut: 0 there means no cut.
  TDomain lower = domain;
  // So Qn may have min 0 as a log-normal but not as a uniform.
  if (d.Kind == TDistribution::dkLogNormal) lower.LowOpen = false;
  if (auto problem = DomainProblem(d.Min, lower, dfMin)) return problem;
  if (!(d.Max > d.Min)) return P{dfMax, P::MustExceedMin};
  // With min within its bound and max above it, max can break no more than the upper limit here.
  if (auto problem = DomainProblem(d.Max, domain, dfMax)) return problem;
  if (d.Kind == TDistribution::dkTriangular) {
    take(dfMode);
    // The mode may equal either end. As min and max have passed, it needs no range check of its
    // own.
    if (d.Mode < d.Min || d.Mode > d.Max) return P{dfMode, P::MustLieWithinMinMax};
  }
  if (d.Kind == TDistribution::dkNormal || d.Kind == TDistribution::dkLogNormal) {
    take(dfMean);
    take(dfSd);
    // A normal's mean may be zero or negative, since the cuts alone keep its values in range.
    if (d.Kind == TDistribution::dkLogNormal && !(d.Mean > 0)) return P{dfMean, P::MustBePositive};
    if (!(d.Sd > 0)) return P{dfSd, P::MustBePositive};
    // A mean inside min..max makes both differences zero or negative and passes. With mean 10, sd
    // 2 and min 20 the range starts 5 sd away; too far out, hardly any of the distribution is left
    // between the cuts to draw from.
    if (d.Kind == TDistribution::dkNormal &&
        (d.Min - d.Mean > kMaxCutDistanceInSd * d.Sd || d.Mean - d.Max > kMaxCutDistanceInSd * d.Sd))
      return P{std::nullopt, P::CutTooFarFromMean};
  }
  return std::nullopt;
}

int StudyParameterCount() { return kFieldCount; }

const char* StudyParameterName(int index) { return kFields[index].Name; }

// The match is exact, including case. Callers use the -1 for an unknown name: ReadStudySetup
// refuses the key.
int StudyParameterIndex(const QString& name) {
  for (int i = 0; i < kFieldCount; ++i)
    if (name == QLatin1String(kFields[i].Name)) return i;
  return -1;
}

bool IsEvacStudyParameter(int index) {
  return kFields[index].Target == PeopleFactor || kFields[index].Target == EvacParam;
}

double StudyParameterValue(const TModelParams& params, const TEvacParams& evac, int index) {
  const TStudyParameterField& f = kFields[index];
  switch (f.Target) {
    case ModelParam:
      return params.*f.Member;
    case GasYield:
      return params.Li[std::size_t(f.LiIndex)];
    case PeopleFactor:
      // The factor multiplies the project's own people, so the project itself stands at 1.
      return 1;
    case EvacParam:
      return evac.*f.EvacMember;
  }
  return 0;
}

// Evacuation parameters are passed over without an error, as they have no place in TModelParams;
// TStudyEvacuation::SampleInput applies those.
void SetStudyParameter(TModelParams& params, int index, double value) {
  const TStudyParameterField& f = kFields[index];
  if (f.Target == GasYield)
    params.Li[std::size_t(f.LiIndex)] = value;
  else if (f.Target == ModelParam)
    params.*f.Member = value;
}

TStudySetup ReadStudySetup(const QByteArray& json) {
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
  if (error.error != QJsonParseError::NoError)
    Refuse(QStringLiteral("study file"),
           QStringLiteral("not JSON (%1 at byte %2)").arg(error.errorString()).arg(error.offset));
  if (!doc.isObject()) Refuse(QStringLiteral("study file"), QStringLiteral("must be a JSON object"));
  const QJsonObject o = doc.object();
  OnlyKeys(o, {"project", "samples", "seed", "fire_rooms", "parameters", "evacuation_time"}, {});

  TStudySetup setup;
  const QJsonValue project = o.value(QStringLiteral("project"));
  if (!project.isString() || project.toString().isEmpty())
    Refuse(QStringLiteral("project"), QStringLiteral("must be the project file's path"));
  setup.Project = project.toString();
  // Tested apart so that a missing count is called missing and not a wrong number.
  if (!o.contains(QStringLiteral("samples"))) Refuse(QStringLiteral("samples"), QStringLiteral("missing"));
  setup.Samples =
      int(Integer(o.value(QStringLiteral("samples")), QStringLiteral("samples"), 1, kMaxStudySamples));
  // Without the key the setup keeps its default seed. The number passes through a double, which
  // holds whole numbers exactly up to 2^53, so kMaxStudySeed must not exceed that.
  if (o.contains(QStringLiteral("seed")))
    setup.Seed =
        std::uint64_t(Integer(o.value(QStringLiteral("seed")), QStringLiteral("seed"), 0, kMaxStudySeed));

  // Without the key EvacuationTime stays empty, and WriteStudySetup leaves it out again; a null is
  // refused.
  if (o.contains(QStringLiteral("evacuation_time"))) {
    const QJsonValue time = o.value(QStringLiteral("evacuation_time"));
    if (!time.isDouble() || !std::isfinite(time.toDouble()) || !(time.toDouble() > 0))
      Refuse(QStringLiteral("evacuation_time"), QStringLiteral("must be a number > 0"));
    setup.EvacuationTime = time.toDouble();
  }

  const QJsonValue rooms = o.value(QStringLiteral("fire_rooms"));
  if (rooms.isArray()) {
    setup.FireRooms = TStudySetup::frList;
    setup.FireRoomList = ReadFireRoomList(rooms.toArray());
  } else if (rooms.toString() == QLatin1String("all")) {
    setup.FireRooms = TStudySetup::frAll;
  } else if (!rooms.isUndefined() && rooms.toString() != QLatin1String("project")) {
    Refuse(QStringLiteral("fire_rooms"),
           QStringLiteral("must be \"project\", \"all\" or a list of room numbers"));
  }

  const QJsonValue parameters = o.value(QStringLiteral("parameters"));
  if (!parameters.isUndefined() && !parameters.isObject())
    Refuse(QStringLiteral("parameters"), QStringLiteral("must be an object"));
  const QJsonObject named = parameters.toObject();
  // Unknown names are sought first, because the loop below looks up known names and would pass
  // over the rest in silence.
  for (auto it = named.begin(); it != named.end(); ++it)
    if (StudyParameterIndex(it.key()) < 0) {
      QStringList names;
      for (const TStudyParameterField& f : kFields) names << QString::fromLatin1(f.Name);
      Refuse(QStringLiteral("parameters.") + it.key(),
             QStringLiteral("no such parameter; a study may vary: ") + names.join(QStringLiteral(", ")));
    }
  // Walking the table and not the object puts Parameters in table order however the file lists
  // them: "mf" before "Qn" still gives Qn, then mf. Drawn values are matched to parameters by this
  // position.
  for (int i = 0; i < kFieldCount; ++i) {
    const QString name = QString::fromLatin1(kFields[i].Name);
    if (named.contains(name))
      setup.Parameters.push_back(
          {i, ReadDistribution(named.value(name), i, QStringLiteral("parameters.") + name)});
  }
  return setup;
}

// The text is put together by hand to keep this order of keys and layout; a QJsonObject would sort
// its keys.
QByteArray WriteStudySetup(const TStudySetup& setup) {
  QByteArray text = "{\n  \"project\": ";
  // QJsonDocument takes an array or object, so the path goes into an array of one for its quoting
  // and escaping, and the brackets are cut off: ["a"] becomes "a".
  text += QJsonDocument(QJsonArray{setup.Project}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
  text += ",\n  \"samples\": " + QByteArray::number(setup.Samples);
  text += ",\n  \"seed\": " + QByteArray::number(qulonglong(setup.Seed));
  text += ",\n  \"fire_rooms\": ";
  if (setup.FireRooms == TStudySetup::frProject) {
    text += "\"project\"";
  } else if (setup.FireRooms == TStudySetup::frAll) {
    text += "\"all\"";
  } else {
    text += '[';
    for (std::size_t i = 0; i < setup.FireRoomList.size(); ++i) {
      const TFireRoomWeight& w = setup.FireRoomList[i];
      if (i > 0) text += ", ";
      // Index 2 with weight 1 is written as 3, with weight 0.5 as {"room": 3, "weight": 0.5}. The
      // short form relies on 1 being the default weight when read.
      if (w.Weight == 1)
        text += QByteArray::number(w.Room + 1);
      else
        text +=
            "{\"room\": " + QByteArray::number(w.Room + 1) + ", \"weight\": " + NumberText(w.Weight) + '}';
    }
    text += ']';
  }
  if (setup.EvacuationTime) text += ",\n  \"evacuation_time\": " + NumberText(*setup.EvacuationTime);
  text += ",\n  \"parameters\": {";
  for (std::size_t i = 0; i < setup.Parameters.size(); ++i) {
    const TStudyParameter& p = setup.Parameters[i];
    const TDistribution& d = p.Dist;
    text += i > 0 ? ",\n    \"" : "\n    \"";
    text += StudyParameterName(p.Index);
    text += "\": {\"dist\": \"";
    text += kDistNames[d.Kind];
    text += '"';
    // Starts with a comma, since "dist" precedes the first field.
    const auto field = [&](const char* key, double value) {
      text += ", \"" + QByteArray(key) + "\": " + NumberText(value);
    };
    // The keys written for a kind must be those ReadDistribution accepts for it, or the file could
    // not be read back.
    if (d.Kind == TDistribution::dkFixed) {
      field("value", d.Value);
    } else {
      if (d.Kind == TDistribution::dkNormal || d.Kind == TDistribution::dkLogNormal) {
        field("mean", d.Mean);
        field("sd", d.Sd);
      }
      field("min", d.Min);
      if (d.Kind == TDistribution::dkTriangular) field("mode", d.Mode);
      field("max", d.Max);
    }
    text += '}';
  }
  // Without parameters the brace closes on the same line, giving {}.
  text += setup.Parameters.empty() ? "}\n}\n" : "\n  }\n}\n";
  return text;
}

QString StudyProjectPath(const TStudySetup& setup, const QString& studyPath) {
  // A relative project path counts from the study file's folder, not the working directory; an
  // absolute one is kept. For a study in /s/x, "../p" gives /s/p.
  return QDir::cleanPath(QFileInfo(studyPath).absoluteDir().absoluteFilePath(setup.Project));
}

std::vector<TFireRoomWeight> StudyFireRooms(const TStudySetup& setup, int roomCount, int projectFireRoom) {
  std::vector<TFireRoomWeight> rooms;
  switch (setup.FireRooms) {
    case TStudySetup::frProject:
      // Covers a project with no fire room as well as an index beyond the plan's rooms.
      if (projectFireRoom < 0 || projectFireRoom >= roomCount)
        Refuse(QStringLiteral("fire_rooms"), QStringLiteral("\"project\", but the project has no fire room"));
      rooms.push_back({projectFireRoom, 1});
      break;
    case TStudySetup::frAll:
      if (roomCount == 0) Refuse(QStringLiteral("fire_rooms"), QStringLiteral("the plan has no rooms"));
      for (int r = 0; r < roomCount; ++r) rooms.push_back({r, 1});
      break;
    case TStudySetup::frList:
      // The upper end is enough for a list that was read from a file, where numbers start at 1.
      // With 5 rooms index 4 passes, and index 5 is reported as room 6, the number the user wrote.
      for (std::size_t i = 0; i < setup.FireRoomList.size(); ++i)
        if (setup.FireRoomList[i].Room >= roomCount)
          Refuse(QStringLiteral("fire_rooms[%1]").arg(i),
                 QStringLiteral("room %1 does not exist; the plan has %2 rooms")
                     .arg(setup.FireRoomList[i].Room + 1)
                     .arg(roomCount));
      // Weights are passed on as given, without scaling them to a sum of 1.
      rooms = setup.FireRoomList;
      break;
  }
  return rooms;
}

}  // namespace qx
