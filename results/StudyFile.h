#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "plan/EvacData.h"

namespace qx {

struct TModelParams;

// How a parameter varies from sample to sample. Normal and log-normal are cut to Min..Max.
struct TDistribution {
  enum TKind { dkFixed, dkUniform, dkTriangular, dkNormal, dkLogNormal };
  TKind Kind = dkFixed;
  double Value = 0;         // fixed
  double Min = 0, Max = 0;  // every kind but fixed; a log-normal's Min may be 0 (no lower cut)
  double Mode = 0;          // triangular
  // Normal: mean and standard deviation. Log-normal: the mean and standard deviation of the
  // value itself (not of its logarithm), before the cut.
  double Mean = 0, Sd = 0;

  bool operator==(const TDistribution&) const = default;
};

// The numbers of a distribution, in the order of the setup dialog's columns.
enum TDistributionField { dfValue, dfMin, dfMode, dfMax, dfMean, dfSd };
inline constexpr int kDistributionFieldCount = 6;
// The key of the number in the study file: "value", "min", "mode", "max", "mean", "sd".
const char* DistributionFieldKey(TDistributionField field);
double TDistribution::*DistributionFieldMember(TDistributionField field);
// Whether a distribution of that kind has that number.
bool DistributionUses(TDistribution::TKind kind, TDistributionField field);

// Whether a sample may have drawn `value` from `d`: its fixed value, or a value within Min..Max
// (every other kind is cut to them).
bool DistributionAllows(const TDistribution& d, double value);

// The first rule of a study that a distribution's numbers break.
struct TDistributionProblem {
  enum TRule {
    MustBePositive,
    MustNotBeNegative,
    MustNotExceedLimit,
    MustExceedMin,
    MustLieWithinMinMax,
    CutTooFarFromMean
  };
  std::optional<TDistributionField> Field;  // none: the numbers together (CutTooFarFromMean)
  TRule Rule;
  double Limit = 0;  // MustNotExceedLimit: the greatest value the parameter may take
};
// A normal cut to an interval further than this many standard deviations from its mean is
// refused: the cut would hold next to nothing of the distribution.
inline constexpr double kMaxCutDistanceInSd = 8;

// The one check of a distribution of study parameter `parameter` (a StudyParameterName index),
// for the study file and the setup dialog alike. Fills the numbers the kind of `d` uses from
// `number`, each asked for just before the first rule that needs it, so that a reader may
// refuse a number that is missing in the order the rules come; nothing when all rules hold.
std::optional<TDistributionProblem> CheckDistribution(
    TDistribution& d, int parameter, const std::function<double(TDistributionField)>& number);

// The values a study may vary, in the order a sample draws them: the fire-load values of the
// parameters dialog, named as in the engine's JSON input ("Qn", "Vlin", "PSIud_orig", "D", "Lo2",
// "Li[0]", "Li[1]", "Li[2]", "Nu", "Dist2Evak", "FpMax", "mf"; units the engine's, Qn in J/kg),
// then the evacuation's: "evac.PeopleFactor" (every room's people multiplied by it),
// "evac.StartDelay" (s) and "evac.PersonArea" (m²).
int StudyParameterCount();
const char* StudyParameterName(int index);
int StudyParameterIndex(const QString& name);  // -1 for a name that is no study parameter
bool IsEvacStudyParameter(int index);
// The project's value: of the model parameters for a fire-load value, of the evacuation
// settings for an evacuation value (the people factor: 1).
double StudyParameterValue(const TModelParams& params, const TEvacParams& evac, int index);
// Sets a fire-load value; an evacuation value is not the engine's and is left to the
// evacuation of the sample (results/StudyEvacuation.h).
void SetStudyParameter(TModelParams& params, int index, double value);
// The greatest people factor: one person becomes the most a room may hold.
inline constexpr double kMaxPeopleFactor = kMaxRoomPeople;

struct TStudyParameter {
  int Index = 0;  // StudyParameterName(Index)
  TDistribution Dist;
  bool operator==(const TStudyParameter&) const = default;
};

struct TFireRoomWeight {
  int Room = 0;  // plan room index (the file counts from 1)
  double Weight = 1;
  bool operator==(const TFireRoomWeight&) const = default;
};

// A probabilistic study: a project calculated many times with its fire-load values drawn from
// distributions and the fire room drawn from a weighted list.
struct TStudySetup {
  QString Project;  // as the file gives it: relative to the study file's folder, or absolute
  int Samples = 0;
  std::uint64_t Seed = 1;
  enum TFireRooms { frProject, frAll, frList };
  TFireRooms FireRooms = frProject;
  std::vector<TFireRoomWeight> FireRoomList;  // frList, in the file's order
  // At most one per parameter, in StudyParameterIndex order; a parameter not named keeps the
  // project's value.
  std::vector<TStudyParameter> Parameters;
  // The evacuation time the window compares the blocking times with, s (> 0); the command
  // line takes it when --evacuation-time is not given. No part of what the samples are.
  std::optional<double> EvacuationTime;

  bool operator==(const TStudySetup&) const = default;
};

inline constexpr int kMaxStudySamples = 1000000;
inline constexpr double kMaxStudySeed = 9007199254740992.0;  // 2^53: JSON numbers are exact up to here

// A value of a study file that cannot be used; what() names it: "parameters.Qn.sd: must be > 0".
class EStudyFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads and checks a study file (JSON). Throws EStudyFileError for the first wrong value.
TStudySetup ReadStudySetup(const QByteArray& json);
// The file's text, keys in a fixed order and numbers exact; ReadStudySetup gives `setup` back.
QByteArray WriteStudySetup(const TStudySetup& setup);
// The project of a study file stored at `studyPath`.
QString StudyProjectPath(const TStudySetup& setup, const QString& studyPath);
// The fire rooms a sample draws from, for a plan of `roomCount` rooms whose fire room is
// `projectFireRoom` (-1: none). Throws EStudyFileError for a room the plan does not have.
std::vector<TFireRoomWeight> StudyFireRooms(const TStudySetup& setup, int roomCount, int projectFireRoom);

}  // namespace qx
