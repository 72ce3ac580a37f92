#include "results/StudyStats.h"

#include <algorithm>
#include <cmath>

namespace qx {

namespace {

// Not reached sorts after every time.
bool EarlierTime(const std::optional<double>& a, const std::optional<double>& b) {
  if (!a) return false;
  return !b || *a < *b;
}

std::optional<double> AtRank(const std::vector<std::optional<double>>& sorted, int rank) {
  return rank > 0 ? sorted[std::size_t(rank - 1)] : std::nullopt;
}

QString TimeCell(int rank, const std::optional<double>& time) {
  if (rank == 0) return {};
  return time ? QString::number(*time, 'g', 12) : QStringLiteral("не достигнуто");
}

}  // namespace

int NearestRank(int percent, int n) {
  return n > 0 ? std::max(1, int((std::int64_t(percent) * n + 99) / 100)) : 0;
}

TRankInterval QuantileConfidenceRanks(double q, int n, double confidence) {
  const double tail = (1 - confidence) / 2;
  TRankInterval ranks;
  // The distribution function of Binomial(n, q), its terms found from their logarithms so that
  // large n does not underflow the first ones.
  const double step = std::log(q) - std::log1p(-q);
  double logTerm = n * std::log1p(-q);
  double cdf = 0;
  for (int m = 0; m < n; ++m) {
    cdf += std::exp(logTerm);
    logTerm += std::log(double(n - m)) - std::log(double(m + 1)) + step;
    if (cdf <= tail) ranks.Low = m + 1;
    if (cdf >= 1 - tail) {
      ranks.High = m + 1;
      break;
    }
  }
  return ranks;
}

int SamplesForConfidenceRank(double q, bool low, double confidence) {
  for (int n = 1;; ++n) {
    const TRankInterval ranks = QuantileConfidenceRanks(q, n, confidence);
    if ((low ? ranks.Low : ranks.High) > 0) return n;
  }
}

std::vector<std::optional<double>> SortedPlaceTimes(const std::vector<TStudySampleResult>& samples,
                                                    int place) {
  std::vector<std::optional<double>> times;
  for (const TStudySampleResult& s : samples)
    if (s.Ok()) times.push_back(s.Times.at(std::size_t(place)));
  std::stable_sort(times.begin(), times.end(), EarlierTime);
  return times;
}

std::vector<TStudyPlaceSummary> SummarisePlaces(const std::vector<TStudyPlace>& places,
                                                const std::vector<TStudySampleResult>& samples,
                                                std::optional<double> evacuationTime) {
  std::vector<TStudyPlaceSummary> rows;
  for (std::size_t p = 0; p < places.size(); ++p) {
    const std::vector<std::optional<double>> sorted = SortedPlaceTimes(samples, int(p));
    TStudyPlaceSummary row;
    row.Place = places[p];
    row.Samples = int(sorted.size());
    for (const auto& t : sorted) {
      if (!t) continue;
      ++row.Blocked;
      if (evacuationTime && *t < *evacuationTime) ++row.BlockedBeforeEvacuation;
    }
    for (std::size_t i = 0; i < kStudyPercents.size(); ++i) {
      TStudyPercentile& pc = row.Percentiles[i];
      pc.Percent = kStudyPercents[i];
      pc.Rank = NearestRank(pc.Percent, row.Samples);
      pc.Time = AtRank(sorted, pc.Rank);
      pc.Ranks = QuantileConfidenceRanks(pc.Percent / 100.0, row.Samples);
      pc.Low = AtRank(sorted, pc.Ranks.Low);
      pc.High = AtRank(sorted, pc.Ranks.High);
    }
    rows.push_back(row);
  }
  return rows;
}

QStringList StudyPlacesHeader(std::optional<double> evacuationTime) {
  QStringList header = {QStringLiteral("№"), QStringLiteral("Помещение / расчетная точка"),
                        QStringLiteral("Расчетов"), QStringLiteral("Доля блокирования")};
  for (int percent : kStudyPercents) {
    header << QStringLiteral("%1 %, с").arg(percent) << QStringLiteral("%1 %: от, с").arg(percent)
           << QStringLiteral("%1 %: до, с").arg(percent);
  }
  if (evacuationTime)
    header
        << QStringLiteral("Вероятность блокирования до %1 с").arg(QString::number(*evacuationTime, 'g', 12));
  return header;
}

QStringList StudyPlacesCells(const TStudyPlaceSummary& row, std::optional<double> evacuationTime) {
  QString number = QString::number(row.Place.Room + 1);
  if (row.Place.CpIdx > 0) number += '.' + QString::number(row.Place.CpIdx);
  QStringList cells = {number, row.Place.Name, QString::number(row.Samples),
                       row.Samples > 0 ? QString::number(row.BlockedFraction(), 'g', 12) : QString()};
  for (const TStudyPercentile& pc : row.Percentiles)
    cells << TimeCell(pc.Rank, pc.Time) << TimeCell(pc.Ranks.Low, pc.Low) << TimeCell(pc.Ranks.High, pc.High);
  if (evacuationTime)
    cells << (row.Samples > 0 ? QString::number(double(row.BlockedBeforeEvacuation) / row.Samples, 'g', 12)
                              : QString());
  return cells;
}

QByteArray StudyPlacesCsv(const std::vector<TStudyPlaceSummary>& rows, std::optional<double> evacuationTime) {
  auto line = [](const QStringList& cells) {
    QStringList quoted;
    for (QString cell : cells) quoted << '"' + cell.replace('"', QStringLiteral("\"\"")) + '"';
    return quoted.join(',').toUtf8() + '\n';
  };
  QByteArray text = "\xEF\xBB\xBF" + line(StudyPlacesHeader(evacuationTime));
  for (const TStudyPlaceSummary& row : rows) text += line(StudyPlacesCells(row, evacuationTime));
  return text;
}

}  // namespace qx
