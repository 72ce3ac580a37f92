/*
 * Runs the study command to a small result file, edits that file's first sample and checks that
 * resuming from it is refused with exit code 2 and a stated reason. The helpers cut the hashed
 * sample bytes out of the file, change one sample as JSON and, when asked, put a matching checksum
 * back, so that a case reaches either the checksum check or the checks of the values. Both tests
 * first resume from the unedited file, which shows that a later refusal comes from the edit.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QJsonArray>
#include <functional>

#include "cli/tests/StudyFixture.h"

namespace {

// The bytes of the samples in a result file, which its "samples_sha256" is the hash of.
QByteArray samplesBytes(const QByteArray& file) {
  // The samples must be the last member, closed by "]}" and a line break. All between the brackets
  // is returned, line breaks included, because the checksum covers those exact bytes.
  const QByteArray start = "\n\"samples\":[";
  const qsizetype at = file.indexOf(start) + start.size();
  return file.mid(at, file.size() - at - qsizetype(std::strlen("]}\n")));
}

// The file with sample 1 changed by `change`; `rehash`: its checksum made to fit again, as a
// program that edits the file on purpose would.
QByteArray withFirstSample(const QByteArray& file, const std::function<void(QJsonObject&)>& change,
                           bool rehash) {
  const QByteArray oldSamples = samplesBytes(file);
  // Needs at least two samples, since the end of the first is found by the separator after it. For
  // "\n{a},\n{b}" end is 4: mid(1, 3) is "{a}" and mid(4) keeps ",\n{b}" for the rebuilt text.
  const qsizetype end = oldSamples.indexOf(",\n", 1);  // the first sample's line, without its comma
  QJsonObject sample = QJsonDocument::fromJson(oldSamples.mid(1, end - 1)).object();
  EXPECT_FALSE(sample.isEmpty());
  change(sample);
  const QByteArray newSamples =
      '\n' + QJsonDocument(sample).toJson(QJsonDocument::Compact) + oldSamples.mid(end);
  QByteArray changed = QByteArray(file).replace(oldSamples, newSamples);
  if (rehash) {
    const auto hex = [](const QByteArray& b) {
      return QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex();
    };
    // The old checksum is found by its value, so the key that holds it does not matter here.
    changed.replace(hex(oldSamples), hex(newSamples));
  }
  return changed;
}

// Takes the first key in QJsonObject's sorted order, so times must not be empty. The nested object
// is a copy and has to be inserted back to change the sample.
void setFirstTime(QJsonObject& sample, double t) {
  QJsonObject times = sample.value("times").toObject();
  times.insert(times.begin().key(), t);
  sample.insert("times", times);
}

// A result file is checked before its samples are taken: a file changed after it was written,
// and samples no study of this kind can give, are refused with their reason.
TEST_F(StudyCommand, ResumeRefusesAChangedOrImpossibleResult) {
  // Both studies share body and seed and differ only in the sample count, so four of the six
  // samples can be taken over and 6 - 4 = 2 remain.
  const QString smaller = study("4.json", varied(4));
  const QString file = study("6.json", varied(6));
  const CliRun part = runCli({"study", smaller, "-o", dir.filePath("4.result.json")});
  ASSERT_EQ(part.exitCode, 0) << part.err.toStdString();
  const QByteArray good = readAll(dir.filePath("4.result.json"));
  EXPECT_TRUE(good.contains("\"samples_sha256\":\"" +
                            QCryptographicHash::hash(samplesBytes(good), QCryptographicHash::Sha256).toHex() +
                            '"'));
  const CliRun taken =
      runCli({"study", file, "--resume", dir.filePath("4.result.json"), "-o", dir.filePath("r.json")});
  ASSERT_EQ(taken.exitCode, 0) << taken.err.toStdString();
  EXPECT_TRUE(taken.err.contains("2 to compute")) << taken.err.toStdString();

  const struct {
    const char* name;
    std::function<void(QJsonObject&)> change;
    // True lets the edit pass the checksum, so that the check of the value itself has to refuse
    // it.
    bool rehash;
    // Text looked for anywhere in standard error; the time cases leave out the start of the
    // message, as setFirstTime picks its key by order.
    const char* reason;
  } cases[] = {
      {"fire room 999", [](QJsonObject& s) { s.insert("fire_room", 999); }, true,
       "sample 1: fire room 999 is not one of the study's"},
      {"fire room -5", [](QJsonObject& s) { s.insert("fire_room", -5); }, true,
       "sample 1: fire room -5 is not one of the study's"},
      {"Qn -1e300",
       [](QJsonObject& s) {
         QJsonObject values = s.value("values").toObject();
         values.insert("Qn", -1e300);
         s.insert("values", values);
       },
       true, "sample 1: Qn -1e+300 lies outside its distribution's limits 2e+07..6e+07"},
      {"time after the model time", [](QJsonObject& s) { setFirstTime(s, 21); }, true,
       "lies outside 0..20 s"},
      {"negative time", [](QJsonObject& s) { setFirstTime(s, -1); }, true, "lies outside 0..20 s"},
      {"time changed", [](QJsonObject& s) { setFirstTime(s, 1); }, false,
       "Файл результатов изменен после записи"},
      {"checksum gone", [](QJsonObject&) {}, false, "carries no checksum of its samples"},
  };
  for (const auto& c : cases) {
    QByteArray bytes = withFirstSample(good, c.change, c.rehash);
    // The hash stays in the file under another key, so the checksum counts as absent, not as
    // wrong.
    if (QByteArrayView(c.name) == "checksum gone") bytes.replace("\"samples_sha256\"", "\"x\"");
    // An edit that left the bytes as they were would be a valid file and would test nothing.
    ASSERT_NE(bytes, good) << c.name;
    const QString path = dir.filePath("changed.json");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    // Closing flushes the bytes before the other process reads the file.
    f.close();
    const CliRun r = runCli({"study", file, "--resume", path, "-o", dir.filePath("x.json")});
    EXPECT_EQ(r.exitCode, 2) << c.name;
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.reason))) << c.name << ": " << r.err.toStdString();
    // The refusal has to come before the study announces its remaining samples.
    EXPECT_FALSE(r.err.contains("to compute")) << c.name;
  }
}

// With people every sample carries its evacuation: a resumed study is the one never stopped,
// and evacuation values no sample can give are refused.
TEST_F(StudyCommand, ResumeKeepsAndChecksTheEvacuation) {
  const QByteArray body = R"("samples": %1, "seed": 8, "fire_rooms": [1, 3],
    "parameters": {"evac.PeopleFactor": {"dist": "uniform", "min": 0.5, "max": 1.5},
                   "evac.StartDelay": {"dist": "uniform", "min": 0, "max": 20}})";
  const QString smaller = study("4.json", QString::fromLatin1(body).arg(4).toLatin1(), "people.qxt");
  const QString file = study("6.json", QString::fromLatin1(body).arg(6).toLatin1(), "people.qxt");
  ASSERT_EQ(runCli({"study", smaller, "-o", dir.filePath("4.result.json")}).exitCode, 0);
  const CliRun resumed =
      runCli({"study", file, "--resume", dir.filePath("4.result.json"), "-o", dir.filePath("r.json")});
  ASSERT_EQ(resumed.exitCode, 0) << resumed.err.toStdString();
  EXPECT_TRUE(resumed.err.contains("2 to compute")) << resumed.err.toStdString();
  // The same six samples in one run, as the reference for the resumed file, which must match it
  // byte for byte.
  ASSERT_EQ(runCli({"study", file, "-o", dir.filePath("w.json")}).exitCode, 0);
  const QByteArray whole = readAll(dir.filePath("w.json"));
  EXPECT_EQ(readAll(dir.filePath("r.json")), whole);
  // Makes sure the equal files do hold evacuation results, or their equality would say nothing
  // about them.
  EXPECT_TRUE(whole.contains("\"evacuation_failure_interval\":[")) << whole.toStdString();

  const QByteArray good = readAll(dir.filePath("4.result.json"));
  // 8 people at a factor of at most 1.5: 3 in А and 9 in Б.
  const struct {
    const char* name;
    std::function<void(QJsonObject&)> change;
    const char* reason;
  } cases[] = {
      {"more people than the rooms hold",
       [](QJsonObject& s) {
         // The three values agree with each other, so only the count is wrong: 13 is one more than
         // the 3 + 9 = 12 people possible.
         s.insert("evacuation_ok", false);
         s.insert("people_failed", 13);
         s.insert("evacuation_rooms_failed", QJsonArray{1, 2});
       },
       "sample 1: people_failed 13 lies outside 0..12"},
      {"a room without people",
       [](QJsonObject& s) {
         s.insert("evacuation_ok", false);
         s.insert("people_failed", 1);
         // Room 3 exists and is one of the fire rooms, but people.qxt puts nobody there, so it
         // cannot be a room where people failed.
         s.insert("evacuation_rooms_failed", QJsonArray{3});
       },
       "sample 1: evacuation_rooms_failed must list rooms with people once, ascending"},
      {"ensured with a room that is not",
       [](QJsonObject& s) {
         // No one failed and the evacuation is ensured, yet room 2 is listed; each value is
         // possible alone, and only the comparison finds the conflict.
         s.insert("evacuation_ok", true);
         s.insert("people_failed", 0);
         s.insert("evacuation_rooms_failed", QJsonArray{2});
       },
       "sample 1: evacuation_ok, people_failed and evacuation_rooms_failed disagree"},
      {"no evacuation", [](QJsonObject& s) { s.remove("evacuation_ok"); }, "sample 1: no evacuation values"},
  };
  for (const auto& c : cases) {
    // Every case here gets a fitting checksum, so the refusal must come from the evacuation
    // values.
    const QByteArray bytes = withFirstSample(good, c.change, true);
    ASSERT_NE(bytes, good) << c.name;
    const QString path = dir.filePath("changed.json");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    const CliRun r = runCli({"study", file, "--resume", path, "-o", dir.filePath("x.json")});
    EXPECT_EQ(r.exitCode, 2) << c.name;
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.reason))) << c.name << ": " << r.err.toStdString();
  }
}

}  // namespace
