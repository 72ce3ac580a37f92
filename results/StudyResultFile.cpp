/*
 * Turns a study's results into the text of a result file and reads that text back. StudyResultJson
 * writes the study, the summaries and a checksum ahead of the samples, each written by
 * StudySampleJson. ReadStudyResult goes the other way: it checks the checksum, then the study and
 * the project, and only then takes the samples through ReadStudySample. TStudyRunInfo serves both
 * directions, giving the order of parameters and places when writing and the permitted values when
 * reading. Room indices count from 0 in memory and from 1 in the text, so each writer adds 1 and
 * each reader takes it off. Content that does not fit ends in the std::runtime_error of Mismatch.
 */
#include "results/StudyResultFile.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <cmath>

#include "common/JsonWriter.h"
#include "results/StudyStats.h"

namespace qx {

namespace {

// Writes null instead of leaving the value out, so that a key or a place in an array is there in
// either case.
void OptionalNumber(TJsonWriter& w, const std::optional<double>& value) {
  if (value)
    w.Number(*value);
  else
    w.out += "null";
}

// Ranks count from 1; 0 means that there are too few samples for such a rank and becomes null.
void Rank(TJsonWriter& w, int rank) {
  if (rank > 0)
    w.Integer(rank);
  else
    w.out += "null";
}

// Writes one place on a line of its own. The comma between two places is the caller's.
void PlaceSummaryJson(TJsonWriter& w, const TStudyPlaceSummary& row, std::optional<double> evacuationTime) {
  w.out += "\n{";
  w.Key("place");
  w.String(row.Place.Name);
  w.out += ',';
  w.Key("room");
  w.Integer(row.Place.Room + 1);
  w.out += ',';
  w.Key("point");
  w.Integer(row.Place.CpIdx);
  w.out += ',';
  w.Key("samples");
  w.Integer(row.Samples);
  w.out += ',';
  w.Key("blocked_fraction");
  w.Number(row.BlockedFraction());
  for (const TStudyPercentile& pc : row.Percentiles) {
    // A percent of 5 gives the keys p5, p5_rank, p5_ci and p5_ci_ranks. A null time beside a rank
    // means that the sample at this rank never reached blocking; a null time beside a null rank
    // means that there was no sample to take.
    const QByteArray key = "p" + QByteArray::number(pc.Percent);
    w.out += ",\"" + key + "\":";
    OptionalNumber(w, pc.Time);
    w.out += ",\"" + key + "_rank\":";
    Rank(w, pc.Rank);
    w.out += ",\"" + key + "_ci\":[";
    OptionalNumber(w, pc.Low);
    w.out += ',';
    OptionalNumber(w, pc.High);
    w.out += "],\"" + key + "_ci_ranks\":[";
    Rank(w, pc.Ranks.Low);
    w.out += ',';
    Rank(w, pc.Ranks.High);
    w.out += ']';
  }
  if (evacuationTime) {
    w.out += ',';
    w.Key("blocked_before_evacuation");
    // The share is of the samples counted in the row: 3 of 12 give 0.25. Without samples it is 0
    // rather than a division by zero, which JSON could not hold.
    w.Number(row.Samples > 0 ? double(row.BlockedBeforeEvacuation) / row.Samples : 0);
  }
  w.out += '}';
}

[[noreturn]] void Mismatch(const QString& what) { throw std::runtime_error(what.toStdString()); }

// What precedes the samples' list in a result file, and what follows it.
const QByteArray kSamplesStart = "\n\"samples\":[";
// Closes the list and the whole object, so the samples must stay the last key: SamplesBytes
// expects these bytes at the very end of the file.
const QByteArray kSamplesEnd = "]}\n";

// Lower-case hex digits, the form in which ReadStudyResult compares them.
QByteArray Sha256Hex(const QByteArray& bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// The samples' bytes of a result file as StudyResultJson writes it; empty when it has none.
QByteArray SamplesBytes(const QByteArray& file) {
  // The line break before the key and the bracket after it tell this list from the "samples"
  // number of a place, which follows a comma.
  const qsizetype start = file.indexOf(kSamplesStart);
  if (start < 0 || !file.endsWith(kSamplesEnd)) return {};
  const qsizetype from = start + kSamplesStart.size();
  return file.mid(from, file.size() - kSamplesEnd.size() - from);
}

// For the messages only: six significant digits are too few to store a value.
QString Number(double value) { return QString::number(value, 'g', 6); }

// The evacuation values of a sample that ran: none for a project without people; otherwise
// each within what a sample can give, and the three telling the same.
std::optional<TStudyEvacOutcome> ReadEvacOutcome(const TStudyRunInfo& info, const QJsonObject& o,
                                                 const QString& at) {
  const QJsonValue ok = o.value(QStringLiteral("evacuation_ok"));
  const QJsonValue people = o.value(QStringLiteral("people_failed"));
  const QJsonValue rooms = o.value(QStringLiteral("evacuation_rooms_failed"));
  // Without people the three keys must be absent altogether, since StudySampleJson writes them
  // only for a sample with an evacuation.
  if (info.EvacRooms.empty()) {
    if (!ok.isUndefined() || !people.isUndefined() || !rooms.isUndefined())
      Mismatch(at + QStringLiteral("an evacuation, but the project has no people"));
    return std::nullopt;
  }
  if (!ok.isBool() || !people.isDouble() || !rooms.isArray())
    Mismatch(at + QStringLiteral("no evacuation values"));
  TStudyEvacOutcome outcome;
  outcome.Ok = ok.toBool();
  const double count = people.toDouble();
  // The range is checked on the double, before the cast below, because converting a double too
  // large for long long is undefined.
  if (count != std::floor(count) || count < 0 || count > double(info.EvacMostPeople))
    Mismatch(
        at +
        QStringLiteral("people_failed %1 lies outside 0..%2").arg(Number(count)).arg(info.EvacMostPeople));
  outcome.PeopleFailed = (long long)count;
  for (const auto& v : rooms.toArray()) {
    // toInt gives 0 for anything but a whole number, so such an entry becomes room -1 and is
    // looked up like the others.
    const int room = v.toInt() - 1;
    const bool withPeople = std::any_of(info.EvacRooms.begin(), info.EvacRooms.end(),
                                        [room](const TStudyEvacRoom& r) { return r.Room == room; });
    // Demanding strictly ascending rooms also rules out repeats: in 3, 3 the second is not above
    // the first.
    if (!v.isDouble() || !withPeople || (!outcome.RoomsFailed.empty() && room <= outcome.RoomsFailed.back()))
      Mismatch(at + QStringLiteral("evacuation_rooms_failed must list rooms with people once, ascending"));
    outcome.RoomsFailed.push_back(room);
  }
  // A room that fails has at least one person; none fails in an evacuation that is ensured.
  if (outcome.Ok != outcome.RoomsFailed.empty() || outcome.Ok != (outcome.PeopleFailed == 0) ||
      outcome.PeopleFailed < (long long)outcome.RoomsFailed.size())
    Mismatch(at + QStringLiteral("evacuation_ok, people_failed and evacuation_rooms_failed disagree"));
  return outcome;
}

// Starts with a comma because it continues the object StudyResultJson has open, and is called only
// when there are rooms with people.
void EvacSummaryJson(TJsonWriter& w, const TStudyRunInfo& info,
                     const std::vector<TStudySampleResult>& samples) {
  const TStudyEvacSummary summary = SummariseEvacuation(info.EvacRooms, samples);
  w.out += ',';
  w.Key("evacuation_failure_probability");
  OptionalNumber(w, summary.Probability);
  w.out += ",\"evacuation_failure_interval\":[";
  w.Number(summary.Interval.Low);
  w.out += ',';
  w.Number(summary.Interval.High);
  w.out += "],\"evacuation_rooms\":[";
  for (std::size_t i = 0; i < summary.Rooms.size(); ++i) {
    const TStudyEvacRoomSummary& room = summary.Rooms[i];
    w.out += i > 0 ? ",\n{" : "\n{";
    w.Key("room");
    w.Integer(room.Room.Room + 1);
    w.out += ',';
    w.Key("name");
    w.String(room.Room.Name);
    w.out += ',';
    w.Key("failure_probability");
    OptionalNumber(w, room.Probability);
    w.out += '}';
  }
  w.out += ']';
}

// The setups of one study: equal but for the count, the project's name and the evacuation time.
bool SameStudy(TStudySetup stored, const TStudySetup& setup) {
  // A sample's draws do not depend on the count, so the samples of a 500-sample file also serve a
  // setup that asks for 1000.
  stored.Samples = setup.Samples;
  stored.Project = setup.Project;                // the same project may be named from elsewhere
  stored.EvacuationTime = setup.EvacuationTime;  // what the samples are compared with, not what they are
  return stored == setup;
}

}  // namespace

// ProjectSha256 is left unset. The caller has to fill it in before writing a result or reading
// one, as ReadStudyResult compares it with the file's.
TStudyRunInfo StudyRunInfoOf(const TStudyInput& input) {
  TStudyRunInfo info;
  info.Setup = input.Setup();
  info.Tmodel = input.Tmodel();
  info.Places = input.Places();
  // The weights are dropped: ReadStudySample only asks whether a room may burn, not how often.
  for (const TFireRoomWeight& w : input.FireRooms()) info.FireRooms.push_back(w.Room);
  // With no evacuation EvacRooms stays empty, and that alone switches off the evacuation keys in
  // both writing and reading.
  if (const TStudyEvacuation* evac = input.Evacuation()) {
    info.EvacRooms = evac->Rooms();
    info.EvacMostPeople = evac->MostPeople();
  }
  return info;
}

// Values are matched with info.Setup.Parameters and times with info.Places purely by position, so
// the sample must come from the study that `info` describes.
QByteArray StudySampleJson(const TStudyRunInfo& info, const TStudySampleResult& s) {
  TJsonWriter w;
  w.out += '{';
  w.Key("sample");
  w.Integer(s.Number);
  w.out += ',';
  w.Key("fire_room");
  w.Integer(s.FireRoom + 1);
  w.out += ",\"values\":{";
  for (std::size_t i = 0; i < s.Values.size(); ++i) {
    if (i > 0) w.out += ',';
    w.Key(StudyParameterName(info.Setup.Parameters[i].Index));
    w.Number(s.Values[i]);
  }
  w.out += '}';
  // A failed sample keeps its number, fire room and drawn values, but has the error in place of
  // times and evacuation.
  if (!s.Ok()) {
    w.out += ',';
    w.Key("error");
    w.String(s.Error);
  } else {
    w.out += ",\"times\":{";
    for (std::size_t p = 0; p < s.Times.size(); ++p) {
      if (p > 0) w.out += ',';
      // The name is the key by which ReadStudySample finds the time again, so the names of a
      // study's places have to differ.
      w.String(info.Places[p].Name);
      w.out += ':';
      OptionalNumber(w, s.Times[p]);
    }
    w.out += '}';
    if (s.Evac) {
      w.out += ',';
      w.Key("evacuation_ok");
      w.Bool(s.Evac->Ok);
      w.out += ',';
      w.Key("people_failed");
      w.Integer(s.Evac->PeopleFailed);
      w.out += ",\"evacuation_rooms_failed\":[";
      for (std::size_t i = 0; i < s.Evac->RoomsFailed.size(); ++i) {
        if (i > 0) w.out += ',';
        w.Integer(s.Evac->RoomsFailed[i] + 1);
      }
      w.out += ']';
    }
  }
  w.out += '}';
  return w.out;
}

// The checks run from the number onwards, so that every later message can say which sample it is
// about. The first value that does not fit throws.
TStudySampleResult ReadStudySample(const TStudyRunInfo& info, const QJsonObject& o) {
  TStudySampleResult s;
  s.Number = o.value(QStringLiteral("sample")).toInt();
  // A missing or fractional number reads as 0 and is refused here too.
  if (s.Number < 1 || s.Number > kMaxStudySamples) Mismatch(QStringLiteral("a sample without its number"));
  const QString at = QStringLiteral("sample %1: ").arg(s.Number);
  s.FireRoom = o.value(QStringLiteral("fire_room")).toInt() - 1;
  if (std::find(info.FireRooms.begin(), info.FireRooms.end(), s.FireRoom) == info.FireRooms.end())
    Mismatch(at + QStringLiteral("fire room %1 is not one of the study's").arg(s.FireRoom + 1));
  const QJsonObject values = o.value(QStringLiteral("values")).toObject();
  // Equal counts here, together with the lookup of each parameter by name below, prove that the
  // sample has exactly the study's parameters.
  if (values.size() != int(info.Setup.Parameters.size()))
    Mismatch(at + QStringLiteral("other parameters than the study's"));
  for (const TStudyParameter& p : info.Setup.Parameters) {
    const QJsonValue v = values.value(QString::fromLatin1(StudyParameterName(p.Index)));
    const QString name = QString::fromLatin1(StudyParameterName(p.Index));
    if (!v.isDouble()) Mismatch(at + QStringLiteral("no value of ") + name);
    if (!DistributionAllows(p.Dist, v.toDouble()))
      Mismatch(at + (p.Dist.Kind == TDistribution::dkFixed
                         ? QStringLiteral("%1 %2 is not its fixed value %3")
                               .arg(name, Number(v.toDouble()), Number(p.Dist.Value))
                         : QStringLiteral("%1 %2 lies outside its distribution's limits %3..%4")
                               .arg(name, Number(v.toDouble()), Number(p.Dist.Min), Number(p.Dist.Max))));
    s.Values.push_back(v.toDouble());
  }
  // A failed sample is complete at this point; its times and evacuation stay empty.
  if (o.contains(QStringLiteral("error"))) {
    s.Error = o.value(QStringLiteral("error")).toString();
    if (s.Error.isEmpty()) Mismatch(at + QStringLiteral("an empty error"));
    return s;
  }
  const QJsonObject times = o.value(QStringLiteral("times")).toObject();
  if (times.size() != int(info.Places.size()))
    Mismatch(at + QStringLiteral("other places than the project's"));
  for (const TStudyPlace& place : info.Places) {
    const QJsonValue t = times.value(place.Name);
    // null is a place that was not blocked. A missing key gives an undefined value, not null, and
    // so ends in the last branch instead of passing for "not blocked".
    if (t.isNull())
      s.Times.push_back(std::nullopt);
    else if (t.isDouble() && t.toDouble() >= 0 && t.toDouble() <= info.Tmodel)
      s.Times.push_back(t.toDouble());
    else if (t.isDouble())
      Mismatch(at + QStringLiteral("the time of \"%1\", %2 s, lies outside 0..%3 s")
                        .arg(place.Name, Number(t.toDouble()))
                        .arg(info.Tmodel));
    else
      Mismatch(at + QStringLiteral("no time for \"%1\"").arg(place.Name));
  }
  s.Evac = ReadEvacOutcome(info, o, at);
  return s;
}

QByteArray StudyResultJson(const TStudyRunInfo& info, const std::vector<TStudySampleResult>& samples,
                           std::optional<double> evacuationTime) {
  // Sorts pointers, which leaves the caller's samples in place and uncopied.
  std::vector<const TStudySampleResult*> ordered;
  ordered.reserve(samples.size());
  for (const TStudySampleResult& s : samples) ordered.push_back(&s);
  // Makes the bytes independent of the order in which the samples were finished. Numbers must be
  // unique, as std::sort leaves the order of equal ones open.
  std::sort(ordered.begin(), ordered.end(), [](auto* a, auto* b) { return a->Number < b->Number; });
  const int failed = int(std::count_if(samples.begin(), samples.end(), [](auto& s) { return !s.Ok(); }));

  TJsonWriter w;
  w.out += '{';
  w.Key("complete");
  w.Bool(int(samples.size()) == info.Setup.Samples);
  w.out += ',';
  w.Key("samples_done");
  w.Integer(qsizetype(samples.size()));
  w.out += ',';
  w.Key("samples_failed");
  w.Integer(failed);
  w.out += ",\n\"study\":";
  // Parsed and written again to bring the study into compact form on one line.
  w.out += QJsonDocument::fromJson(WriteStudySetup(info.Setup)).toJson(QJsonDocument::Compact);
  w.out += ",\n";
  w.Key("project_sha256");
  w.String(info.ProjectSha256);
  w.out += ',';
  w.Key("Tmodel");
  w.Integer(info.Tmodel);
  w.out += ',';
  w.Key("percentile_method");
  w.String(QStringLiteral("nearest-rank"));
  w.out += ',';
  w.Key("confidence");
  w.Number(kStudyConfidence);
  if (evacuationTime) {
    w.out += ',';
    w.Key("evacuation_time");
    w.Number(*evacuationTime);
  }
  if (!info.EvacRooms.empty()) EvacSummaryJson(w, info, samples);
  w.out += ",\"places\":[";
  const std::vector<TStudyPlaceSummary> rows = SummarisePlaces(info.Places, samples, evacuationTime);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) w.out += ',';
    PlaceSummaryJson(w, rows[i], evacuationTime);
  }
  // Built apart from the rest because their checksum stands before them in the file. The line
  // break before the first sample belongs to the hashed bytes; SamplesBytes cuts out the same
  // range.
  QByteArray samplesBytes;
  for (std::size_t i = 0; i < ordered.size(); ++i) {
    samplesBytes += i > 0 ? ",\n" : "\n";
    samplesBytes += StudySampleJson(info, *ordered[i]);
  }
  w.out += "],\n";
  w.Key("samples_sha256");
  w.out += '"' + Sha256Hex(samplesBytes) + "\",";
  w.out += kSamplesStart + samplesBytes + kSamplesEnd;
  return w.out;
}

// Compares the checksum and the count first and parses the study only if they fit. Text that is no
// JSON object yields an empty object, not an exception.
bool IsUnfinishedResultOf(const QByteArray& json, const TStudySetup& setup, const QString& projectSha256) {
  const QJsonObject o = QJsonDocument::fromJson(json).object();
  // A file without samples_done takes the setup's own count and so is not unfinished; 300 done of
  // 1000 goes on to the study.
  if (o.value(QStringLiteral("project_sha256")).toString() != projectSha256 ||
      o.value(QStringLiteral("samples_done")).toInt(setup.Samples) >= setup.Samples)
    return false;
  try {
    return SameStudy(ReadStudySetup(QJsonDocument(o.value(QStringLiteral("study")).toObject()).toJson()),
                     setup);
  } catch (const EStudyFileError&) {
    return false;
  }
}

// The samples come back in the file's order and may have gaps; the caller finds the missing
// numbers itself.
std::vector<TStudySampleResult> ReadStudyResult(const TStudyRunInfo& info, const QByteArray& json) {
  QJsonParseError error{};
  const QJsonObject o = QJsonDocument::fromJson(json, &error).object();
  if (error.error != QJsonParseError::NoError || !o.value(QStringLiteral("samples")).isArray())
    Mismatch(QStringLiteral("not a study result"));
  if (!o.contains(QStringLiteral("samples_sha256")))
    Mismatch(QStringLiteral("it carries no checksum of its samples (written by an older qalvex-cli)"));
  // The hash is taken over the bytes as they stand in the file, not over parsed values, so even a
  // changed space in the list is refused.
  if (o.value(QStringLiteral("samples_sha256")).toString().toLatin1() != Sha256Hex(SamplesBytes(json)))
    Mismatch(QStringLiteral("Файл результатов изменен после записи"));
  TStudySetup stored;
  try {
    stored = ReadStudySetup(QJsonDocument(o.value(QStringLiteral("study")).toObject()).toJson());
  } catch (const EStudyFileError& e) {
    Mismatch(QStringLiteral("its study is unreadable: ") + QString::fromUtf8(e.what()));
  }
  if (!SameStudy(stored, info.Setup))
    Mismatch(QStringLiteral("it belongs to another study (seed, fire rooms or parameters differ)"));
  if (o.value(QStringLiteral("project_sha256")).toString() != info.ProjectSha256)
    Mismatch(QStringLiteral("the project file has changed since"));
  std::vector<TStudySampleResult> samples;
  // Indexed by sample number, which starts at 1; slot 0 stays unused.
  std::vector<bool> seen(std::size_t(info.Setup.Samples) + 1);
  for (const auto& v : o.value(QStringLiteral("samples")).toArray()) {
    TStudySampleResult s = ReadStudySample(info, v.toObject());
    // Must come before the lookup in `seen`, which has no slot beyond the count. Such a sample has
    // still been checked in full by ReadStudySample.
    if (s.Number > info.Setup.Samples) continue;
    if (seen[std::size_t(s.Number)]) Mismatch(QStringLiteral("sample %1 is listed twice").arg(s.Number));
    seen[std::size_t(s.Number)] = true;
    samples.push_back(std::move(s));
  }
  return samples;
}

}  // namespace qx
