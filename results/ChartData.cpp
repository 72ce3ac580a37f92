#include "results/ChartData.h"

#include <algorithm>
#include <stdexcept>

#include "common/Rounding.h"
#include "engine/EngineResult.h"
#include "results/NumberText.h"

namespace qx {

std::vector<double> ExtractSeries(const TRoomData& data, TParameters parameter) {
  if (parameter < prFp || parameter > prOFP_Roi3) throw std::invalid_argument("Unknown param");
  std::vector<double> series;
  series.reserve(data.iParams_res.size());
  for (const TiParams& p : data.iParams_res) series.push_back(p.Field(parameter));
  return series;
}

int FirstChangeIndex(const std::vector<double>& series, int n) {
  const int last = std::min<int>(n, int(series.size())) - 1;
  for (int i = 0; i < last; ++i)
    if (series[std::size_t(i)] != series[std::size_t(i) + 1]) return RoundHalfEven(i * 0.7);
  return 0;
}

bool IsHazardFactor(TParameters parameter) { return parameter >= prOFP_T && parameter <= prOFP_Roi3; }

double CriticalValue(const TModelParams& params, TParameters parameter) {
  switch (parameter) {
    case prOFP_T:
      return params.T_pred;
    case prOFP_L:
      return params.L_pred;
    case prOFP_RoO2:
      return params.RoO2_pred;
    case prOFP_q:
      return params.q_pred;
    case prOFP_Roi1:
      return params.Roi_pred[0];
    case prOFP_Roi2:
      return params.Roi_pred[1];
    case prOFP_Roi3:
      return params.Roi_pred[2];
    default:
      throw std::invalid_argument("Unknown param");
  }
}

double BlockingTime(const TRoomData& data, TParameters parameter) {
  switch (parameter) {
    case prOFP_T:
      return data.t_OFP_T;
    case prOFP_L:
      return data.t_OFP_L;
    case prOFP_RoO2:
      return data.t_OFP_RoO2;
    case prOFP_q:
      return data.t_OFP_q;
    case prOFP_Roi1:
      return data.t_OFP_Roi[0];
    case prOFP_Roi2:
      return data.t_OFP_Roi[1];
    case prOFP_Roi3:
      return data.t_OFP_Roi[2];
    default:
      throw std::invalid_argument("Unknown param");
  }
}

TChartTitles ChartTitles(TParameters parameter) {
  switch (parameter) {
    case prFp:
      return {QStringLiteral("График зависимости площади очага пожара от времени"),
              QStringLiteral("Fп, м2.")};
    case prGk:
      return {QStringLiteral("График зависимости производительности конвективной колонки от времени"),
              QStringLiteral("Gк, кг/с.")};
    case prYk:
      return {QStringLiteral("График зависимости координаты задымленной зоны от времени"),
              QStringLiteral("Yк, м.")};
    case prRo2:
      return {QStringLiteral("График зависимости плотности газовой среды в задымленной зоне от времени"),
              QStringLiteral("Ro2, кг/м2.")};
    case prT2:
      return {QStringLiteral("График зависимости температуры газовой среды в задымленной зоне от времени"),
              QStringLiteral("T2, °K.")};
    case prGm:
      return {QStringLiteral("График зависимости расхода газов через проемы от времени"),
              QStringLiteral("Gм, кг/с.")};
    case prGd:
      return {QStringLiteral("График зависимости расхода газов через систему дымоудаления от времени"),
              QStringLiteral("Gd, кг/с.")};
    case prOFP_T:
      return {QStringLiteral("График зависимости температуры в рабочей зоне от времени"),
              QStringLiteral("T, °K.")};
    case prOFP_L:
      return {QStringLiteral("График зависимости дальности видимости от времени"), QStringLiteral("L, м.")};
    case prOFP_RoO2:
      return {QStringLiteral("График зависимости парциальной плотности кислорода от времени"),
              QStringLiteral("RoO2, кг/м3.")};
    case prOFP_q:
      return {QStringLiteral("График зависимости теплового излучения от времени"),
              QStringLiteral("q, Вт*м-2")};
    case prOFP_Roi1:
      return {QStringLiteral("График зависимости парциальной плотности оксида углерода от времени"),
              QStringLiteral("RoCO, кг/м3.")};
    case prOFP_Roi2:
      return {QStringLiteral("График зависимости парциальной плотности диоксида углерода от времени"),
              QStringLiteral("RoCO2, кг/м3.")};
    case prOFP_Roi3:
      return {QStringLiteral("График зависимости парциальной плотности хлороводорода от времени"),
              QStringLiteral("RoHCl, кг/м3.")};
    default:
      throw std::invalid_argument("Unknown param");
  }
}

QList<QPointF> ReduceToColumns(const QList<QPointF>& points, int columns) {
  if (columns <= 0 || points.size() <= 4 * qsizetype(columns)) return points;
  const double x0 = points.first().x();
  const double span = points.last().x() - x0;
  if (!(span > 0)) return points;
  const auto column = [&](const QPointF& p) {
    return std::min(columns - 1, int((p.x() - x0) / span * columns));
  };
  QList<QPointF> reduced;
  reduced.reserve(4 * qsizetype(columns));
  for (qsizetype begin = 0; begin < points.size();) {
    const int c = column(points[begin]);
    qsizetype end = begin + 1, low = begin, high = begin;
    for (; end < points.size() && column(points[end]) == c; ++end) {
      if (points[end].y() < points[low].y()) low = end;
      if (points[end].y() > points[high].y()) high = end;
    }
    // Index order keeps the line's course within the column; each point is kept once.
    qsizetype kept[] = {begin, std::min(low, high), std::max(low, high), end - 1};
    for (int i = 0; i < 4; ++i)
      if (i == 0 || kept[i] != kept[i - 1]) reduced << points[kept[i]];
    begin = end;
  }
  return reduced;
}

TChartLine BuildChartLine(const TEngineResult& result, int roomIdx, int cpIdx, TParameters parameter,
                          bool allInOne, bool wholeRun) {
  const TRoomData& data = result.Room.at(std::size_t(roomIdx))->GetItem(cpIdx);
  const std::vector<double> v = ExtractSeries(data, parameter);
  const auto t = [&](int i) { return double(i * result.StepsInPoint) * result.ModelParams.step; };
  // Never past the history, whatever the engine says about its length.
  const int n = std::min<int>(
      wholeRun ? result.WholeRunEntries() : result.Get_step_ofp_max(roomIdx, cpIdx, true), int(v.size()));
  const double tmodel = result.ModelParams.Tmodel;

  TChartLine line;
  line.LegendTitle = data.FullName();
  if (!IsHazardFactor(parameter)) {
    for (int i = 0; i < n && t(i) <= tmodel; ++i) line.Values << QPointF(t(i), v[std::size_t(i)]);
    return line;
  }
  const double c = CriticalValue(result.ModelParams, parameter);
  const double tc = BlockingTime(data, parameter);
  const int s = wholeRun ? 0 : FirstChangeIndex(v, n);
  const bool critical = tmodel > tc;
  const double limit =
      critical && !wholeRun ? tc + 0.15 * (n - 1) * result.StepsInPoint * result.ModelParams.step : tmodel;
  for (int i = s; i < n && t(i) <= limit; ++i) line.Values << QPointF(t(i), v[std::size_t(i)]);
  if (critical) {
    line.Marker << QPointF(t(s), c) << QPointF(tc, c) << QPointF(tc, 0);
    line.Critical = QPointF(tc, c);
    if (allInOne) line.LegendTitle += '-' + FormatGeneral(tc);
  }
  return line;
}

}  // namespace qx
