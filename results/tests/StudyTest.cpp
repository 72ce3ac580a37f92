/*
 * Follows a study from its JSON description to its summary tables. ReadStudySetup turns the file
 * into a TStudySetup, DrawSample derives a sample's fire room and parameter values from it, and
 * RunStudySamples calculates the samples of a TStudyInput, which joins the setup with a project.
 * The results then go into the statistics: percentiles of blocking times by place and the
 * probability of a failed evacuation. Samples are identified by their number, and that number with
 * the seed fixes the draw; thread independence and resuming after a stop rest on this. Expected
 * figures are worked out independently where a formula exists.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "results/Study.h"
#include "results/StudyFile.h"
#include "results/StudySampling.h"
#include "results/StudyStats.h"
#include "results/Sweep.h"
#include "results/tests/SweepFixture.h"
#include "testsupport/QtPrinters.h"

namespace qx {
namespace {

TStudySetup ReadSetup(const char* json) { return ReadStudySetup(QByteArray(json)); }

// Gives the refusal's text, or "accepted" when the setup was read, so a wrongly accepted file
// shows up as an ordinary mismatch next to its JSON. Other exception types pass through and fail
// the test.
std::string Refusal(const char* json) {
  try {
    ReadSetup(json);
  } catch (const EStudyFileError& e) {
    return e.what();
  }
  return "accepted";
}

TEST(StudyFile, EveryKindOfValueReadsBackFromWhatIsWritten) {
  // The seed is 2^53, the end of the range in which a double holds every whole number exactly; it
  // has to come back without loss.
  const TStudySetup setup =
      ReadSetup(R"({"project": "../офис \"1\".qxt", "samples": 500, "seed": 9007199254740992,
    "fire_rooms": [1, 3, {"room": 5, "weight": 2.5}],
    "parameters": {"PSIud_orig": {"dist": "uniform", "min": 0.01, "max": 0.02},
      "Vlin": {"dist": "triangular", "min": 0.01, "mode": 0.0108, "max": 0.02},
      "Qn": {"dist": "normal", "mean": 13.8e6, "sd": 1.0e6, "min": 10e6, "max": 18e6},
      "Li[1]": {"dist": "lognormal", "mean": 0.2, "sd": 0.05, "min": 0, "max": 1},
      "Nu": {"dist": "fixed", "value": 0.95}}})");
  EXPECT_EQ(setup.Project, QStringLiteral("../офис \"1\".qxt"));
  EXPECT_EQ(setup.Seed, 9007199254740992ULL);
  ASSERT_EQ(setup.FireRoomList.size(), 3u);
  // Rooms count from 1 in the file and from 0 in memory, so room 5 is stored as 4.
  EXPECT_EQ(setup.FireRoomList[2], (TFireRoomWeight{4, 2.5}));
  // Drawn in the fixed order of the parameters, whatever the file's order.
  ASSERT_EQ(setup.Parameters.size(), 5u);
  EXPECT_STREQ(StudyParameterName(setup.Parameters[0].Index), "Qn");
  EXPECT_STREQ(StudyParameterName(setup.Parameters[1].Index), "Vlin");
  EXPECT_STREQ(StudyParameterName(setup.Parameters[3].Index), "Li[1]");
  EXPECT_EQ(setup.Parameters[0].Dist.Sd, 1.0e6);
  EXPECT_EQ(setup.Parameters[1].Dist.Mode, 0.0108);
  // Writing and reading again must give an equal setup, which covers the fields not checked one by
  // one above.
  EXPECT_EQ(ReadStudySetup(WriteStudySetup(setup)), setup);

  const TStudySetup plain = ReadSetup(R"({"project": "a.qxt", "samples": 1})");
  // With the optional keys left out, the fire room is the project's own and the seed is 1.
  EXPECT_EQ(plain.FireRooms, TStudySetup::frProject);
  EXPECT_EQ(plain.Seed, 1u);
  EXPECT_EQ(ReadStudySetup(WriteStudySetup(plain)), plain);
  EXPECT_EQ(ReadSetup(R"({"project": "a.qxt", "samples": 1, "fire_rooms": "all"})").FireRooms,
            TStudySetup::frAll);

  // The evacuation's values come after the fire load's; the evacuation time is kept too.
  const TStudySetup evac = ReadSetup(R"({"project": "a.qxt", "samples": 1, "evacuation_time": 95.5,
    "parameters": {"evac.PersonArea": {"dist": "uniform", "min": 0.1, "max": 0.125},
      "evac.PeopleFactor": {"dist": "triangular", "min": 0.5, "mode": 1, "max": 2}, "Qn": {"dist": "fixed", "value": 1e7}}})");
  // The file names evac.PersonArea first and Qn last, yet Qn gets place 0, evac.PeopleFactor 1 and
  // evac.PersonArea 2.
  ASSERT_EQ(evac.Parameters.size(), 3u);
  EXPECT_STREQ(StudyParameterName(evac.Parameters[1].Index), "evac.PeopleFactor");
  EXPECT_TRUE(IsEvacStudyParameter(evac.Parameters[2].Index));
  EXPECT_FALSE(IsEvacStudyParameter(evac.Parameters[0].Index));
  EXPECT_EQ(evac.EvacuationTime, 95.5);
  EXPECT_EQ(ReadStudySetup(WriteStudySetup(evac)), evac);
  // An unset evacuation time leaves no key behind, so it stays unset when the file is read again.
  EXPECT_FALSE(WriteStudySetup(plain).contains("evacuation_time"));
}

TEST(StudyFile, WrongValuesAreRefusedWithTheirName) {
  // The reason is the start of the expected message, beginning with the path of the offending
  // value. List positions in that path count from 0, while room numbers count from 1: in [2, 2]
  // the second entry is fire_rooms[1]. A parameter's allowed range is applied to the ends of its
  // interval, so D from 0 to 2 is refused at min although larger draws would be valid. The normal
  // case with mean 5, sd 1 and min 20 starts 15 sd away, beyond the limit of 8.
  const struct {
    const char* json;
    const char* reason;
  } cases[] = {
      {"[1]", "study file: must be a JSON object"},
      {"{", "study file: not JSON"},
      {R"({"samples": 5})", "project: must be the project file's path"},
      {R"({"project": "a.qxt"})", "samples: missing"},
      {R"({"project": "a.qxt", "samples": 0})", "samples: must be from 1 to 1000000"},
      {R"({"project": "a.qxt", "samples": 2.5})", "samples: must be a whole number"},
      {R"({"project": "a.qxt", "samples": 5, "seed": -1})", "seed: must be from 0 to"},
      {R"({"project": "a.qxt", "samples": 5, "sample": 5})", "sample: unknown key"},
      {R"({"project": "a.qxt", "samples": 5, "fire_rooms": "some"})", "fire_rooms: must be"},
      {R"({"project": "a.qxt", "samples": 5, "fire_rooms": []})", "fire_rooms: must name at least one room"},
      {R"({"project": "a.qxt", "samples": 5, "fire_rooms": [1, 0]})", "fire_rooms[1]: must be from 1 to"},
      {R"({"project": "a.qxt", "samples": 5, "fire_rooms": [2, 2]})", "fire_rooms[1]: room 2 is named twice"},
      {R"({"project": "a.qxt", "samples": 5, "fire_rooms": [{"room": 2, "weight": 0}]})",
       "fire_rooms[0].weight: must be > 0"},
      {R"({"project": "a.qxt", "samples": 5, "fire_rooms": [{"weight": 1}]})", "fire_rooms[0].room: missing"},
      {R"({"project": "a.qxt", "samples": 5, "parameters": {"Tmodel": {"dist": "fixed", "value": 5}}})",
       "parameters.Tmodel: no such parameter; a study may vary: Qn, Vlin,"},
      {R"({"project": "a.qxt", "samples": 5, "parameters": {"Qn": 5}})",
       "parameters.Qn: must be an object with \"dist\""},
      {R"({"project": "a.qxt", "samples": 5, "parameters": {"Qn": {"dist": "beta"}}})",
       "parameters.Qn.dist: must be one of: fixed, uniform, triangular, normal, lognormal"},
      {R"({"project": "a.qxt", "samples": 5, "parameters": {"Qn": {"dist": "fixed", "value": 0}}})",
       "parameters.Qn.value: must be > 0"},
      {R"({"project": "a.qxt", "samples": 5, "parameters": {"Lo2": {"dist": "fixed", "value": -1}}})",
       "parameters.Lo2.value: must be >= 0"},
      {R"({"project": "a.qxt", "samples": 5, "parameters": {"Qn": {"dist": "uniform", "min": 1}}})",
       "parameters.Qn.max: missing"},
      {R"({"project": "a.qxt", "samples": 5, "parameters": {"Qn": {"dist": "uniform", "min": 2, "max": 2}}})",
       "parameters.Qn.max: must be > min"},
      {R"({"project": "a.qxt", "samples": 5, "parameters": {"D": {"dist": "uniform", "min": 0, "max": 2}}})",
       "parameters.D.min: must be > 0"},
      {R"({"project": "a.qxt", "samples": 5, "parameters": {"Vlin": {"dist": "triangular", "min": 1, "mode": 3, "max": 2}}})",
       "parameters.Vlin.mode: must be from min to max"},
      // The rules in their order: the interval is refused before the mode is looked for.
      {R"({"project": "a.qxt", "samples": 5, "parameters": {"Vlin": {"dist": "triangular", "min": 1, "max": 1}}})",
       "parameters.Vlin.max: must be > min"},
      {R"({"project": "a.qxt", "samples": 5, "parameters": {"Qn": {"dist": "normal", "mean": 5, "sd": 0, "min": 1, "max": 9}}})",
       "parameters.Qn.sd: must be > 0"},
      {R"({"project": "a.qxt", "samples": 5, "parameters": {"Qn": {"dist": "normal", "mean": 5, "sd": 1, "min": 20, "max": 30}}})",
       "parameters.Qn: min..max lies more than 8 sd from the mean"},
      {R"({"project": "a.qxt", "samples": 5, "parameters": {"Qn": {"dist": "normal", "mean": 5, "sd": 1, "mode": 5, "min": 1, "max": 9}}})",
       "parameters.Qn.mode: unknown key"},
      {R"({"project": "a.qxt", "samples": 5, "parameters": {"Nu": {"dist": "lognormal", "mean": 0, "sd": 1, "min": 0, "max": 1}}})",
       "parameters.Nu.mean: must be > 0"},
      {R"({"project": "a.qxt", "samples": 5, "parameters": {"Nu": {"dist": "uniform", "min": "0.5", "max": 1}}})",
       "parameters.Nu.min: must be a number"},
      // The evacuation's values within the ranges the project file allows.
      {R"({"project": "a.qxt", "samples": 5, "parameters": {"evac.StartDelay": {"dist": "uniform", "min": 0, "max": 4000}}})",
       "parameters.evac.StartDelay.max: must be <= 3600"},
      {R"({"project": "a.qxt", "samples": 5, "parameters": {"evac.StartDelay": {"dist": "fixed", "value": -1}}})",
       "parameters.evac.StartDelay.value: must be >= 0"},
      {R"({"project": "a.qxt", "samples": 5, "parameters": {"evac.PersonArea": {"dist": "fixed", "value": 0}}})",
       "parameters.evac.PersonArea.value: must be > 0"},
      {R"({"project": "a.qxt", "samples": 5, "parameters": {"evac.PersonArea": {"dist": "normal", "mean": 0.1, "sd": 0.1, "min": 0.05, "max": 1.5}}})",
       "parameters.evac.PersonArea.max: must be <= 1"},
      {R"({"project": "a.qxt", "samples": 5, "parameters": {"evac.PeopleFactor": {"dist": "uniform", "min": -1, "max": 2}}})",
       "parameters.evac.PeopleFactor.min: must be >= 0"},
      {R"({"project": "a.qxt", "samples": 5, "parameters": {"evac.PeopleFactor": {"dist": "fixed", "value": 1e6}}})",
       "parameters.evac.PeopleFactor.value: must be <= 100000"},
      {R"({"project": "a.qxt", "samples": 5, "evacuation_time": 0})",
       "evacuation_time: must be a number > 0"},
  };
  for (const auto& c : cases) {
    const std::string refusal = Refusal(c.json);
    // Searching backwards from position 0 can match at the very start and nowhere else, so this is
    // a "starts with" test; the rest of the message is free to change.
    EXPECT_EQ(refusal.rfind(c.reason, 0), 0u) << c.json << "\n -> " << refusal;
  }
}

TEST(StudyFile, FireRoomsMustExistInThePlan) {
  TStudySetup setup =
      ReadSetup(R"({"project": "a.qxt", "samples": 5, "fire_rooms": [3, {"room": 1, "weight": 2}]})");
  // The list keeps the file's order and a plain number gets weight 1: room 3 becomes {2, 1}, room
  // 1 with weight 2 becomes {0, 2}. The other arguments are the number of rooms in the plan and
  // the project's fire room, counted from 0.
  EXPECT_EQ(StudyFireRooms(setup, 3, 0), (std::vector<TFireRoomWeight>{{2, 1}, {0, 2}}));
  try {
    StudyFireRooms(setup, 2, 0);
    // Reached when nothing was thrown. The try block is there for the message, which EXPECT_THROW
    // would not compare.
    ADD_FAILURE() << "room 3 of 2 accepted";
  } catch (const EStudyFileError& e) {
    EXPECT_STREQ(e.what(), "fire_rooms[0]: room 3 does not exist; the plan has 2 rooms");
  }
  setup.FireRooms = TStudySetup::frProject;
  EXPECT_EQ(StudyFireRooms(setup, 3, 1), (std::vector<TFireRoomWeight>{{1, 1}}));
  // -1 stands for a project without a fire room; a study that relies on it has nothing to burn and
  // is refused.
  EXPECT_THROW(StudyFireRooms(setup, 3, -1), EStudyFileError);
  setup.FireRooms = TStudySetup::frAll;
  // FireRoomList still holds rooms 3 and 1 from the file, but the mode decides: all rooms of the
  // plan, with equal weights, whatever the project's own fire room.
  EXPECT_EQ(StudyFireRooms(setup, 2, 1), (std::vector<TFireRoomWeight>{{0, 1}, {1, 1}}));
}

TEST(StudySampling, NormalQuantileInvertsTheDistributionFunctionIntoTheTails) {
  const struct {
    double p, x;
  } known[] = {{0.5, 0},
               {0.975, 1.9599639845400536},
               {0.05, -1.6448536269514726},
               {1e-10, -6.361340902404056},
               {1e-300, -37.0470962993612}};
  // The tolerance is relative for large results and absolute near zero: about 3.7e-12 at x = -37,
  // but 1e-13 at x = 0, where a relative one would allow nothing.
  for (const auto& k : known)
    EXPECT_NEAR(NormalQuantile(k.p), k.x, 1e-13 * std::max(1.0, std::fabs(k.x))) << k.p;
  // Far above the mean Phi(x) rounds towards 1 and keeps too few digits to invert.
  for (double x = -30; x <= 5; x += 0.37)
    EXPECT_NEAR(NormalQuantile(NormalCdf(x)), x, 1e-9 * std::max(1.0, std::fabs(x)));
}

// Many draws of each distribution: every value within its bounds, the mean where the
// distribution puts it.
TEST(StudySampling, DrawsFollowTheirDistributionWithinTheCut) {
  // The values stand in the order kind, fixed value, min, max, mode, mean, sd; a kind leaves the
  // ones it does not use at 0 or off the end.
  TDistribution uniform{TDistribution::dkUniform, 0, 2, 4};
  TDistribution triangular{TDistribution::dkTriangular, 0, 1, 4, 1.5};
  TDistribution normal{TDistribution::dkNormal, 0, 8, 12, 0, 10, 1};
  TDistribution rightTail{TDistribution::dkNormal, 0, 13, 14, 0, 10, 1};  // 3 to 4 sd above the mean
  // Mean 2 and sd 1 are those of the value itself, not of its logarithm, which is why a mean of 2
  // is expected below. The cut at 1e9 is too far out to move it.
  TDistribution lognormal{TDistribution::dkLogNormal, 0, 0, 1e9, 0, 2, 1};
  const struct {
    const TDistribution& dist;
    double mean, tolerance;
  } cases[] = {
      {uniform, 3, 0.01},
      {triangular, (1 + 1.5 + 4) / 3.0, 0.01},
      {normal, 10, 0.01},
      // The mean of a standard normal cut to 3..4: (phi(3) - phi(4)) / (Phi(4) - Phi(3)).
      {rightTail,
       10 + (0.0044318484119380075 - 0.00013383022576488537) / (0.99996832875816688 - 0.9986501019683699),
       0.005},
      {lognormal, 2, 0.02},
  };
  for (const auto& c : cases) {
    double sum = 0;
    const int n = 40000;
    for (int i = 1; i <= n; ++i) {
      // A new stream for each sample number, as in a study, so the test covers how the values
      // spread across samples and not just along one stream. The seed is fixed, so the outcome
      // repeats. With 40000 draws the mean of the uniform case has a standard error of about 0.003
      // against a tolerance of 0.01.
      TSampleStream stream(7, std::uint64_t(i), 1);
      const double x = DrawValue(c.dist, stream);
      // ASSERT ends the test at the first value outside the cut instead of reporting thousands of
      // them.
      ASSERT_GE(x, c.dist.Min);
      ASSERT_LE(x, c.dist.Max);
      sum += x;
    }
    EXPECT_NEAR(sum / n, c.mean, c.tolerance) << c.dist.Kind;
  }
}

TEST(StudySampling, ASampleDependsOnTheSeedAndItsNumberAlone) {
  TStudySetup setup = ReadSetup(R"({"project": "a.qxt", "samples": 500, "seed": 3, "fire_rooms": "all",
    "parameters": {"Qn": {"dist": "uniform", "min": 1e6, "max": 2e6}, "D": {"dist": "uniform", "min": 1, "max": 2}}})");
  const std::vector<TFireRoomWeight> rooms = {{0, 1}, {1, 2}, {2, 1}};
  const TSampleDraw draw = DrawSample(setup, rooms, 42);
  // The planned number of samples must not enter the draw; otherwise extending a study would
  // invalidate the samples already calculated.
  setup.Samples = 100;
  EXPECT_EQ(DrawSample(setup, rooms, 42).Values, draw.Values);
  // One parameter's draws do not move when another is added or changed.
  TStudySetup withoutQn = setup;
  // Qn is first in the parameters' fixed order, so without it the value of D moves from place 1 to
  // place 0 and must be the same number.
  withoutQn.Parameters.erase(withoutQn.Parameters.begin());
  EXPECT_EQ(DrawSample(withoutQn, rooms, 42).Values.at(0), draw.Values.at(1));
  setup.Seed = 4;
  EXPECT_NE(DrawSample(setup, rooms, 42).Values, draw.Values);
  EXPECT_NE(DrawSample(setup, rooms, 43).Values, DrawSample(setup, rooms, 42).Values);

  // The fire room follows the weights.
  int count[3] = {};
  // Weights 1, 2, 1 of a total of 4 give shares of 0.25, 0.5 and 0.25. The sample numbers run far
  // past setup.Samples, which DrawSample does not take as a limit. At 20000 draws the standard
  // error is at most 0.0035, well inside the tolerance.
  for (int i = 1; i <= 20000; ++i) ++count[DrawSample(setup, rooms, i).FireRoom];
  EXPECT_NEAR(count[0] / 20000.0, 0.25, 0.015);
  EXPECT_NEAR(count[1] / 20000.0, 0.5, 0.015);
  EXPECT_NEAR(count[2] / 20000.0, 0.25, 0.015);
}

// The evacuation's values drawn within their distributions, each from its own stream: adding
// them moves no fire-load value.
TEST(StudySampling, EvacuationValuesFollowTheirDistributions) {
  const TStudySetup setup = ReadSetup(R"({"project": "a.qxt", "samples": 5000, "seed": 2,
    "parameters": {"Qn": {"dist": "uniform", "min": 1e6, "max": 2e6},
      "evac.PeopleFactor": {"dist": "triangular", "min": 0.5, "mode": 1, "max": 2},
      "evac.StartDelay": {"dist": "normal", "mean": 60, "sd": 30, "min": 0, "max": 3600},
      "evac.PersonArea": {"dist": "uniform", "min": 0.1, "max": 0.125}}})");
  TStudySetup fireOnly = setup;
  // Leaves Qn alone, the first in the fixed order, for the comparison in the loop.
  fireOnly.Parameters.resize(1);
  const std::vector<TFireRoomWeight> rooms = {{0, 1}};
  // In the order of parameters 1 to 3: people factor, start delay, person area. Hence the i + 1
  // below, which steps over Qn.
  const double means[] = {(0.5 + 1 + 2) / 3.0, 60.0, 0.1125};
  double sums[3] = {};
  for (int n = 1; n <= setup.Samples; ++n) {
    const TSampleDraw draw = DrawSample(setup, rooms, n);
    ASSERT_EQ(draw.Values.size(), 4u);
    // Compared exactly, not nearly: the same stream must give the same bits with or without the
    // evacuation's parameters.
    ASSERT_EQ(draw.Values[0], DrawSample(fireOnly, rooms, n).Values.at(0));
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(
          DistributionAllows(setup.Parameters[std::size_t(i + 1)].Dist, draw.Values[std::size_t(i + 1)]));
      sums[i] += draw.Values[std::size_t(i + 1)];
    }
  }
  // The normal's cut at 0 lies 2 sd below its mean and lifts the mean by about 1.65 s.
  EXPECT_NEAR(sums[0] / setup.Samples, means[0], 0.02);
  // The factor is phi(2) / Phi(2) = 0.05399 / 0.97725, the shift of a standard normal's mean when
  // it is cut 2 sd below. The upper limit of 3600 is 118 sd away and adds nothing.
  EXPECT_NEAR(sums[1] / setup.Samples, means[1] + 30 * 0.05524, 1.2);
  EXPECT_NEAR(sums[2] / setup.Samples, means[2], 0.0005);
}

TEST(StudyEvacuation, PeopleScaleHalfToEvenWithinTheAllowedRange) {
  // 5 x 0.5 = 2.5 goes down to 2 and 7 x 0.5 = 3.5 goes up to 4, which tells half-to-even from
  // both rounding half up and cutting off. 60000 x 2 would be 120000 and stops at the limit for a
  // room. A room can also be emptied by a small factor: 0.4 of a person is 0.
  const struct {
    int people;
    double factor;
    int scaled;
  } cases[] = {{5, 0.5, 2},
               {7, 0.5, 4},
               {3, 0.5, 2},
               {10, 1.15, 12},
               {1, 0.4, 0},
               {0, 3, 0},
               {60000, 2, kMaxRoomPeople},
               {1, kMaxPeopleFactor, kMaxRoomPeople}};
  for (const auto& c : cases)
    EXPECT_EQ(ScaledPeople(c.people, c.factor), c.scaled) << c.people << " x " << c.factor;
}

// The exact interval recomputed by hand. k = 0 of 20: the upper end solves (1 - p)^20 = 0.025,
// p = 1 - 0.025^(1/20) = 0.16843347098308534. k = 7 of 20: the ends are the beta quantiles
// B(0.025; 7, 14) = 0.15390920478454116 and B(0.975; 8, 13) = 0.59218853453282812 (mpmath,
// 40 digits, betainc inverted by root finding).
TEST(StudyEvacuation, ClopperPearsonIntervalIsTheExactOne) {
  const struct {
    int k, n;
    double low, high;
  } cases[] = {
      {0, 20, 0, 0.16843347098308534},
      {7, 20, 0.15390920478454116, 0.59218853453282812},
      {20, 20, 1 - 0.16843347098308534, 1},  // the mirror of k = 0
      {0, 0, 0, 1},
  };
  for (const auto& c : cases) {
    // 0.95 leaves 0.025 on either side, also when k is 0 or n and one end is fixed at 0 or 1.
    // Without trials nothing is known, and the interval is the whole of 0 to 1.
    const TProbabilityInterval interval = ClopperPearsonInterval(c.k, c.n, 0.95);
    EXPECT_NEAR(interval.Low, c.low, 1e-9) << c.k << " of " << c.n;
    EXPECT_NEAR(interval.High, c.high, 1e-9) << c.k << " of " << c.n;
  }
  // Large studies keep to the normal approximation's neighbourhood and take no time.
  const TProbabilityInterval large = ClopperPearsonInterval(300000, 1000000, 0.95);
  // 0.21 is 0.3 * 0.7, the variance of one trial; the half-width comes to about 0.0009, so the
  // tolerance of 2e-5 is a small part of it.
  EXPECT_NEAR(large.Low, 0.3 - 1.96 * std::sqrt(0.21 / 1e6), 2e-5);
  EXPECT_NEAR(large.High, 0.3 + 1.96 * std::sqrt(0.21 / 1e6), 2e-5);
}

TEST(StudyEvacuation, FailureCountsOverTheSamplesThatRan) {
  // The first value is the room's index in the plan, not its place in this list. Failures name
  // rooms by the same index, so the 2 in samples[2] counts for the second entry.
  const std::vector<TStudyEvacRoom> rooms = {{0, QStringLiteral("А")}, {2, QStringLiteral("В")}};
  std::vector<TStudySampleResult> samples(4);
  // A default outcome counts as a successful evacuation.
  samples[0].Evac = TStudyEvacOutcome{};
  samples[1].Evac = TStudyEvacOutcome{false, 30, {0}};
  samples[2].Evac = TStudyEvacOutcome{false, 50, {0, 2}};
  // A sample that ended in an error says nothing about the evacuation and leaves the denominator
  // too: 2 failures of 3, not of 4.
  samples[3].Error = QStringLiteral("сбой");
  const TStudyEvacSummary summary = SummariseEvacuation(rooms, samples);
  EXPECT_EQ(summary.Samples, 3);
  EXPECT_EQ(summary.Failed, 2);
  EXPECT_EQ(summary.Probability, 2 / 3.0);
  EXPECT_EQ(summary.Interval.Low, ClopperPearsonInterval(2, 3, 0.95).Low);
  ASSERT_EQ(summary.Rooms.size(), 2u);
  EXPECT_EQ(summary.Rooms[0].Probability, 2 / 3.0);
  // The first room failed in two samples and the second in one of the same two, so the rooms'
  // probabilities may add up to more than the overall one.
  EXPECT_EQ(summary.Rooms[1].Probability, 1 / 3.0);
  // With no samples the probability is absent rather than 0, which would read as a result.
  EXPECT_FALSE(SummariseEvacuation(rooms, {}).Probability);
}

// The rank is the share of n rounded up: 5% of 10 is 0.5 and gives 1, 95% of 10 is 9.5 and gives
// 10. An exact product such as 95% of 500 = 475 must not slip to 476. Rank 0 means there is no
// value to take.
TEST(StudyStats, NearestRankAndTheOrderStatisticIntervals) {
  EXPECT_EQ(NearestRank(5, 10), 1);
  EXPECT_EQ(NearestRank(50, 10), 5);
  EXPECT_EQ(NearestRank(95, 10), 10);
  EXPECT_EQ(NearestRank(95, 500), 475);
  EXPECT_EQ(NearestRank(5, 1), 1);
  EXPECT_EQ(NearestRank(50, 0), 0);
  // Ranks from the exact binomial sums; 0 where the sample is too small on that side (the
  // upper bound of the 95th percentile needs 72 samples).
  const struct {
    double q;
    int n, low, high;
  } cases[] = {{0.5, 20, 6, 15},      {0.5, 15, 4, 12},    {0.95, 10, 8, 0},   {0.05, 10, 0, 3},
               {0.95, 100, 90, 100},  {0.05, 100, 1, 11},  {0.95, 72, 64, 72}, {0.95, 71, 63, 0},
               {0.95, 500, 465, 485}, {0.5, 500, 228, 273}};
  for (const auto& c : cases) {
    const TRankInterval r = QuantileConfidenceRanks(c.q, c.n);
    EXPECT_EQ(r.Low, c.low) << c.q << " " << c.n;
    EXPECT_EQ(r.High, c.high) << c.q << " " << c.n;
  }
}

TEST(StudyStats, PercentilesCountNotReachedAsLaterThanAnyTimeAndSkipFailedSamples) {
  const std::optional<double> times[] = {5, 3, std::nullopt, 8, 1, std::nullopt, 2, 9, 4, 7};
  std::vector<TStudySampleResult> samples;
  // The values are the sample's number, fire room, drawn values, error, times by place and
  // evacuation outcome.
  for (int i = 0; i < 10; ++i) samples.push_back({i + 1, 0, {}, {}, {times[i]}, {}});
  // The failed sample carries no times at all, so the summary has to skip it before looking up the
  // place.
  samples.push_back({11, 0, {}, QStringLiteral("сбой"), {}, {}});
  const auto rows = SummarisePlaces({{QStringLiteral("А / 1.7 м"), 0, 0}}, samples, 4.5);
  ASSERT_EQ(rows.size(), 1u);
  const TStudyPlaceSummary& row = rows[0];
  EXPECT_EQ(row.Samples, 10);
  // Eight of the ten samples have a time; the two empty ones still count in Samples.
  EXPECT_EQ(row.Blocked, 8);
  EXPECT_EQ(row.BlockedBeforeEvacuation, 4);  // 1, 2, 3, 4
  // Sorted: 1 2 3 4 5 7 8 9 - -
  EXPECT_EQ(row.Percentiles[0].Rank, 1);
  EXPECT_EQ(row.Percentiles[0].Time, 1.0);
  EXPECT_EQ(row.Percentiles[1].Rank, 5);
  EXPECT_EQ(row.Percentiles[1].Time, 5.0);
  EXPECT_EQ(row.Percentiles[2].Rank, 10);
  EXPECT_EQ(row.Percentiles[2].Time, std::nullopt);  // not reached
  // The median's interval from 10 samples: ranks 2 and 9.
  EXPECT_EQ(row.Percentiles[1].Ranks.Low, 2);
  EXPECT_EQ(row.Percentiles[1].Ranks.High, 9);
  EXPECT_EQ(row.Percentiles[1].Low, 2.0);
  // An empty time has two meanings, and the rank tells them apart: rank 9 falls on a sample where
  // the limit was not reached, while rank 0 below means the bound itself does not exist.
  EXPECT_EQ(row.Percentiles[1].High, std::nullopt);
  EXPECT_EQ(row.Percentiles[0].Ranks.Low, 0);  // too few samples for a lower bound of the 5th

  const QByteArray csv = StudyPlacesCsv(rows, 4.5);
  EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBF\"№\""));
  // The table keeps the same distinction: the missing lower bound of the 5th percentile is an
  // empty cell, the median's upper bound is spelled out as not reached. 0.8 is the blocked share,
  // 8 of 10.
  EXPECT_TRUE(
      csv.contains("\"1\",\"А / 1.7 м\",\"10\",\"0.8\",\"1\",\"\",\"3\",\"5\",\"2\",\"не достигнуто\""))
      << csv.toStdString();
  // The share blocked before the evacuation time of 4.5 s, 4 of 10.
  EXPECT_TRUE(csv.endsWith(",\"0.4\"\n"));
}

// Gives every test a three-room project of its own with the fire in the first room. GoogleTest
// creates the fixture anew for each test, so a test may change doc without affecting the next one.
class StudyRun : public ::testing::Test {
 protected:
  void SetUp() override {
    test::BuildThreeRooms(doc);
    doc.SetFireRoom(0);
  }
  TGraphicQX doc;
};

// With every parameter fixed a sample is the calculation of its fire room: fixed at other
// values than the project's, it is the calculation with those values.
TEST_F(StudyRun, FixedParametersGiveTheCalculationOfTheSampledFireRoom) {
  const TStudySetup setup = ReadSetup(R"({"project": "p.qxt", "samples": 6, "fire_rooms": "all",
    "parameters": {"Qn": {"dist": "fixed", "value": 20e6}, "D": {"dist": "fixed", "value": 70}}})");
  const TStudyInput input(setup, doc);
  ASSERT_EQ(input.Places().size(), 4u);  // А, Б, Б's point, В
  EXPECT_EQ(input.Places()[2].CpIdx, 1);
  const std::vector<TStudySampleResult> samples = RunStudySamples(input, {1, 2, 3, 4, 5, 6}, 2);
  ASSERT_EQ(samples.size(), 6u);
  // Changed after the samples have run: the study must have taken these values from its setup, and
  // the project gets them now for the single calculations used as reference.
  doc.ModelParams.Qn = 20e6;
  doc.ModelParams.D = 70;
  std::set<int> rooms;
  int reached = 0;
  for (const TStudySampleResult& s : samples) {
    ASSERT_TRUE(s.Ok()) << s.Error.toStdString();
    EXPECT_EQ(s.Values, (std::vector<double>{20e6, 70}));
    rooms.insert(s.FireRoom);
    const TRunSummary single = test::SingleCalculation(doc, s.FireRoom);
    ASSERT_EQ(s.Times.size(), input.Places().size());
    for (std::size_t p = 0; p < s.Times.size(); ++p) {
      const TStudyPlace& place = input.Places()[p];
      const double t = single.Rooms[std::size_t(place.Room)][std::size_t(place.CpIdx)].MinTime;
      // A time at or past the modelled period means the limit was not reached, which the study
      // stores as no time.
      EXPECT_EQ(s.Times[p], t < doc.ModelParams.Tmodel ? std::optional<double>(t) : std::nullopt);
      if (s.Times[p]) ++reached;
    }
  }
  // Guards for the loop above: without several fire rooms and at least one reached time the
  // comparisons could all pass on empty values.
  EXPECT_GT(rooms.size(), 1u);
  EXPECT_GT(reached, 0);
}

// What the threads do not change, each sample handed on as it is done, and a stop resumed is the run that was
// not stopped.
TEST_F(StudyRun, SamplesAreTheSameOnAnyThreadsAndAfterAStop) {
  const TStudySetup setup = ReadSetup(R"({"project": "p.qxt", "samples": 5, "seed": 11, "fire_rooms": [1, 2],
    "parameters": {"PSIud_orig": {"dist": "uniform", "min": 0.01, "max": 0.03},
                   "Qn": {"dist": "normal", "mean": 13.8e6, "sd": 2e6, "min": 8e6, "max": 20e6}}})");
  const TStudyInput input(setup, doc);
  // With no results yet, the missing samples are all of them, numbered from 1.
  const std::vector<int> all = MissingSamples(setup, {});
  ASSERT_EQ(all, (std::vector<int>{1, 2, 3, 4, 5}));
  const std::vector<TStudySampleResult> one = RunStudySamples(input, all, 1);
  // Each sample is handed on as it is done, once, as the run returns it.
  std::vector<TStudySampleResult> handed;
  // The returned list is compared without sorting, so its order must not depend on the number of
  // threads.
  EXPECT_EQ(
      RunStudySamples(input, all, 2, nullptr, [&](const TStudySampleResult& s) { handed.push_back(s); }),
      one);
  // The callback sees samples in the order they finish, which two threads do not fix.
  std::sort(handed.begin(), handed.end(), [](auto& a, auto& b) { return a.Number < b.Number; });
  EXPECT_EQ(handed, one);

  // Asks for a stop from the first question on, so the run ends early with some samples undone.
  struct StopAtOnce : ISweepProgress {
    void Update(const TSweepStatus&) override {}
    bool ShouldStop() override { return true; }
  } stop;
  std::vector<TStudySampleResult> part = RunStudySamples(input, all, 1, &stop);
  // Without this check a stop that was ignored would leave nothing to resume, and the comparison
  // below would pass anyway.
  ASSERT_LT(part.size(), all.size());
  // The list of missing samples is worked out once, before the loop starts, so adding to part
  // inside the body does not disturb it.
  for (TStudySampleResult& s : RunStudySamples(input, MissingSamples(setup, part), 2))
    part.push_back(std::move(s));
  std::sort(part.begin(), part.end(), [](auto& a, auto& b) { return a.Number < b.Number; });
  EXPECT_EQ(part, one);
}

// A fire room the plan check refused fails its samples with the refusal; the others run.
TEST_F(StudyRun, ARefusedFireRoomFailsOnlyItsSamples) {
  const TStudySetup setup = ReadSetup(R"({"project": "p.qxt", "samples": 8, "fire_rooms": [1, 2]})");
  TStudyInput input(setup, doc);
  // The index counts from 0, so this is room 2 of the file. The refusal has to be in place before
  // the samples run.
  input.Refuse(1, QStringLiteral("план не годится"));
  int failed = 0;
  for (const TStudySampleResult& s : RunStudySamples(input, MissingSamples(setup, {}), 2)) {
    EXPECT_EQ(s.Ok(), s.FireRoom == 0);
    if (!s.Ok()) {
      EXPECT_EQ(s.Error, QStringLiteral("план не годится"));
      ++failed;
    }
  }
  // Makes sure the refused room was drawn at least once; otherwise the loop would have proved
  // nothing about refusals.
  EXPECT_GT(failed, 0);
}

// Every sample's evacuation is the model's on the sample's values checked against the sample's
// run: once with the flows computed for every sample (the person area varied, at the project's
// value), once with the flows of the project moved by each start delay; the two agree sample
// for sample, and the delays make some samples fail and others not.
TEST(StudyRunWithPeople, EverySampleChecksItsEvacuation) {
  TGraphicQX doc;
  test::BuildRoomsInARow(doc);
  doc.SetFireRoom(0);
  doc.Rooms[1]->People = 5;  // their way out, Б and В, blocks some 25 s after the fire starts in А
  for (auto& door : doc.Doors) door->Width = 1.2;
  const char* const delayOnly = R"({"project": "p.qxt", "samples": 12, "seed": 3,
    "parameters": {"evac.StartDelay": {"dist": "uniform", "min": 0, "max": 30}}})";
  TStudySetup perSample = ReadSetup(delayOnly);
  // Fixed at the project's own value, so the results stay the same and just the way of computing
  // the flows changes. Appending keeps the fixed parameter order, and the delay's draws do not
  // move because parameters have streams of their own.
  perSample.Parameters.push_back(
      {StudyParameterIndex("evac.PersonArea"), {TDistribution::dkFixed, doc.EvacParams.PersonArea}});
  const TStudyInput once(ReadSetup(delayOnly), doc);
  const TStudyInput each(perSample, doc);
  ASSERT_TRUE(once.Evacuation());
  // One room has people, so one room is listed for the evacuation.
  ASSERT_EQ(once.Evacuation()->Rooms().size(), 1u);
  EXPECT_EQ(once.Evacuation()->MostPeople(), 5);
  const std::vector<TStudySampleResult> a = RunStudySamples(once, MissingSamples(once.Setup(), {}), 2);
  const std::vector<TStudySampleResult> b = RunStudySamples(each, MissingSamples(each.Setup(), {}), 2);
  ASSERT_EQ(a.size(), b.size());
  int failed = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Both outcomes must exist before they are dereferenced; the error text says why one does not.
    ASSERT_TRUE(a[i].Evac && b[i].Evac) << a[i].Error.toStdString();
    EXPECT_EQ(*a[i].Evac, *b[i].Evac) << "sample " << a[i].Number;
    if (!a[i].Evac->Ok) ++failed;
  }
  // A mix of failed and successful samples shows that the delays reach the check; equal outcomes
  // throughout would also satisfy the comparison above.
  EXPECT_GT(failed, 0);
  EXPECT_LT(failed, int(a.size()));

  // Without people nothing is checked.
  for (auto& room : doc.Rooms) room->People = 0;
  const TStudyInput none(ReadSetup(delayOnly), doc);
  // The setup still varies the start delay, and that is accepted without people. The outcome stays
  // empty instead of counting as a success, so such samples do not lower the failure probability.
  EXPECT_FALSE(none.Evacuation());
  EXPECT_FALSE(none.RunSample(1).Evac);
}

}  // namespace
}  // namespace qx
