#include "cli/SweepOutput.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <algorithm>
#include <stdexcept>
#include <vector>

#include "cli/EngineJson.h"
#include "common/JsonWriter.h"
#include "results/Sweep.h"
#include "results/SweepDesignFire.h"
#include "results/SweepEvacuation.h"
#include "results/SweepInput.h"
#include "results/SweepWorstCase.h"

namespace qx::cli {

namespace {

QString FireRoomText(const TSweepScenario& s) {
  return QStringLiteral("%1 \"%2\"").arg(s.FireRoom + 1).arg(s.FireRoomName);
}

QString AlignedTable(const QStringList& header, const std::vector<QStringList>& rows) {
  std::vector<int> widths;
  for (const QString& h : header) widths.push_back(int(h.size()));
  for (const QStringList& row : rows)
    for (int c = 0; c < row.size(); ++c)
      widths[std::size_t(c)] = std::max(widths[std::size_t(c)], int(row[c].size()));
  auto line = [&](const QStringList& cells) {
    QString text;
    for (int c = 0; c < cells.size(); ++c) text += cells[c].leftJustified(widths[std::size_t(c)] + 2);
    return text.trimmed() + '\n';
  };
  QString text = line(header);
  for (const QStringList& row : rows) text += line(row);
  return text;
}

const char* StateCode(TSweepScenario::TState state) {
  switch (state) {
    case TSweepScenario::ssDone:
      return "done";
    case TSweepScenario::ssFailed:
      return "failed";
    case TSweepScenario::ssNotRun:
      break;
  }
  return "not_run";
}

// The value `write` writes when there is one, else null.
template <class Write>
void NullOr(TJsonWriter& w, bool present, Write write) {
  if (present)
    write();
  else
    w.out += "null";
}

// "обеспечена, наименьший запас 12.5 с", "не обеспечена: помещений 1, людей 20, наименьший запас -"
QString EvacScenarioText(const TSweepEvacOutcome& outcome) {
  const QString verdict = outcome.Ensured ? QStringLiteral("обеспечена")
                                          : QStringLiteral("не обеспечена: помещений %1, людей %2")
                                                .arg(outcome.RoomsNotEnsured)
                                                .arg(outcome.PeopleNotEnsured);
  return verdict + QStringLiteral(", наименьший запас ") + SweepEvacMarginText(outcome.MinMargin);
}

void WriteEvacOutcome(TJsonWriter& w, const TSweepEvacOutcome& outcome) {
  w.out += "{\"ok\":";
  w.Bool(outcome.Ensured);
  w.out += ",\"rooms_failed\":";
  w.Integer(outcome.RoomsNotEnsured);
  w.out += ",\"people_failed\":";
  w.Integer(outcome.PeopleNotEnsured);
  w.out += ",\"min_margin\":";
  NullOr(w, outcome.MinMargin.has_value(), [&] { w.Number(*outcome.MinMargin); });
  w.out += '}';
}

}  // namespace

QString SweepReportText(const TSweepResult& sweep, const TSweepEvacuation* evacuation) {
  const std::vector<TWorstCaseRow> worst = WorstCase(sweep);
  QString text = QStringLiteral(
                     "Наихудший очаг для каждого помещения и расчетной точки (время блокирования, с; "
                     "пусто: не достигнуто за %1 с)\n")
                     .arg(sweep.Tmodel);
  std::vector<QStringList> rows;
  rows.reserve(worst.size());
  for (const TWorstCaseRow& row : worst) rows.push_back(WorstCaseCells(row));
  text += AlignedTable(WorstCaseHeader(), rows);

  text += QStringLiteral("\nСценарии по помещениям с очагом\n");
  // The most dangerous fire location overall: the smallest mean blocking time over all places
  // (a place not blocked counts with the modelled time); the first blocking alone ties too
  // often, since the heat flux near a fire does not depend on the room.
  const TSweepScenario* worstScenario = nullptr;
  double worstMean = 0;
  for (std::size_t i = 0; i < sweep.Scenarios.size(); ++i) {
    const TSweepScenario& s = sweep.Scenarios[i];
    text += FireRoomText(s) + QStringLiteral(": ");
    if (s.State == TSweepScenario::ssNotRun) {
      text += QStringLiteral("не рассчитан (расчет прерван)\n");
      continue;
    }
    if (s.State == TSweepScenario::ssFailed) {
      text += QStringLiteral("ошибка");
      if (!s.Run.error.isEmpty()) text += QStringLiteral(" на итерации №%1").arg(s.Run.Currstep);
      text +=
          QStringLiteral(": ") + QString(s.Error).replace(QStringLiteral("\r\n"), QStringLiteral(" ")) + '\n';
      continue;
    }
    double first = sweep.Tmodel, sum = 0;
    int places = 0, blocked = 0;
    QString where;
    for (const auto& records : s.Run.Rooms)
      for (const TRecordTimes& rec : records) {
        ++places;
        sum += rec.MinTime;
        if (rec.MinTime < sweep.Tmodel) ++blocked;
        if (rec.MinTime < first) {
          first = rec.MinTime;
          where = rec.FullName;
        }
      }
    const double mean = places > 0 ? sum / places : sweep.Tmodel;
    if (where.isEmpty())
      text += QStringLiteral("ничего не блокируется за %1 с").arg(sweep.Tmodel);
    else
      text += QStringLiteral(
                  "первое блокирование %1 с (\"%2\"), заблокировано мест: %3 из %4, среднее время %5 с")
                  .arg(first)
                  .arg(where)
                  .arg(blocked)
                  .arg(places)
                  .arg(mean, 0, 'f', 2);
    if (evacuation) text += QStringLiteral("; эвакуация ") + EvacScenarioText(*evacuation->Scenarios.at(i));
    text += '\n';
    if (!worstScenario || mean < worstMean) {
      worstScenario = &s;
      worstMean = mean;
    }
  }
  if (worstScenario)
    text += QStringLiteral("Самый опасный очаг (наименьшее среднее время блокирования): помещение %1\n")
                .arg(FireRoomText(*worstScenario));
  text += DesignFireText(DesignFire(sweep), sweep.Tmodel) + '\n';
  if (evacuation && evacuation->Worst) text += SweepEvacWorstText(*evacuation->Worst) + '\n';
  return text;
}

QByteArray SweepJson(const TSweepResult& sweep, const QString& projectSha256,
                     const TSweepEvacuation* evacuation) {
  TJsonWriter w;
  w.out += "{\"ok\":";
  w.Bool(!sweep.Stopped && sweep.FailedCount() == 0 && sweep.NotRunCount() == 0);
  w.out += ",\"stopped\":";
  w.Bool(sweep.Stopped);
  w.out += ",\"Tmodel\":";
  w.Integer(sweep.Tmodel);
  w.out += ",\"project_sha256\":";
  w.String(projectSha256);
  w.out += ",\"scenarios\":[";
  for (std::size_t i = 0; i < sweep.Scenarios.size(); ++i) {
    const TSweepScenario& s = sweep.Scenarios[i];
    if (i > 0) w.out += ',';
    w.out += "\n{\"fire_room_number\":";
    w.Integer(s.FireRoom + 1);
    w.out += ",\"fire_room_name\":";
    w.String(s.FireRoomName);
    w.out += ",\"state\":";
    w.String(QString::fromLatin1(StateCode(s.State)));
    w.out += ",\"error\":";
    NullOr(w, !s.Error.isEmpty(), [&] { w.String(s.Error); });
    w.out += ",\"result\":";
    NullOr(w, !s.Run.Rooms.empty(), [&] { WriteRunJson(w, s.Run); });
    if (evacuation) {
      const std::optional<TSweepEvacOutcome>& outcome = evacuation->Scenarios.at(i);
      w.out += ",\"evacuation\":";
      NullOr(w, outcome.has_value(), [&] { WriteEvacOutcome(w, *outcome); });
    }
    w.out += '}';
  }
  w.out += "],\"worst\":[";
  const std::vector<TWorstCaseRow> worst = WorstCase(sweep);
  for (std::size_t i = 0; i < worst.size(); ++i) {
    const TWorstCaseRow& row = worst[i];
    if (i > 0) w.out += ',';
    w.out += "\n{\"room_number\":";
    w.Integer(row.Room + 1);
    w.out += ",\"CpIdx\":";
    w.Integer(row.CpIdx);
    w.out += ",\"FullName\":";
    w.String(row.Name);
    w.out += ",\"reached\":";
    w.Bool(row.Worst.Reached);
    w.out += ",\"time\":";
    w.Number(row.Worst.Time);
    w.out += ",\"factor\":";
    NullOr(w, row.Worst.Reached, [&] { w.String(BlockingFactorCode(row.Worst.Factor)); });
    w.out += ",\"fire_room_number\":";
    NullOr(w, row.Worst.Reached, [&] { w.Integer(row.Worst.FireRoom + 1); });
    const TWorstFire& other = row.Elsewhere;
    w.out += ",\"time_elsewhere\":";
    NullOr(w, other.Reached, [&] { w.Number(other.Time); });
    w.out += ",\"factor_elsewhere\":";
    NullOr(w, other.Reached, [&] { w.String(BlockingFactorCode(other.Factor)); });
    w.out += ",\"fire_room_elsewhere\":";
    NullOr(w, other.Reached, [&] { w.Integer(other.FireRoom + 1); });
    w.out += '}';
  }
  const TDesignFire design = DesignFire(sweep);
  w.out += "],\n\"design_fire_room\":";
  NullOr(w, design.Found, [&] { w.Integer(design.FireRoom + 1); });
  w.out += ",\"design_time\":";
  NullOr(w, design.Found, [&] { w.Number(design.Time); });
  w.out += ",\"design_place\":";
  NullOr(w, design.Found, [&] { w.String(design.PlaceName); });
  if (evacuation) {
    const std::optional<TSweepEvacOutcome>& worstFire = evacuation->Worst;
    w.out += ",\n\"evacuation_worst_fire_room\":";
    NullOr(w, worstFire.has_value(), [&] { w.Integer(worstFire->FireRoom + 1); });
    w.out += ",\"evacuation_worst_people_failed\":";
    NullOr(w, worstFire.has_value(), [&] { w.Integer(worstFire->PeopleNotEnsured); });
    w.out += ",\"evacuation_worst_min_margin\":";
    NullOr(w, worstFire && worstFire->MinMargin, [&] { w.Number(*worstFire->MinMargin); });
  }
  w.out += "}\n";
  return w.out;
}

TSweepResult ReadSweepResult(const QByteArray& json, const TSweepInput& input, const QString& projectSha256) {
  const auto refuse = [](const char* why) { throw std::runtime_error(why); };
  QJsonParseError error{};
  const QJsonObject o = QJsonDocument::fromJson(json, &error).object();
  if (error.error != QJsonParseError::NoError || !o.value(QStringLiteral("scenarios")).isArray())
    refuse("not a sweep result");
  if (o.value(QStringLiteral("project_sha256")).toString() != projectSha256)
    refuse("it belongs to another project, or the project file has changed since");
  const QJsonArray scenarios = o.value(QStringLiteral("scenarios")).toArray();
  bool sameRooms = scenarios.size() == input.ScenarioCount();
  for (int i = 0; sameRooms && i < scenarios.size(); ++i)
    sameRooms =
        scenarios[i].toObject().value(QStringLiteral("fire_room_number")).toInt() == input.FireRoom(i) + 1;
  if (!sameRooms) refuse("it belongs to other fire rooms (--rooms)");

  TSweepResult sweep;
  sweep.Tmodel = input.Tmodel();
  for (int i = 0; i < scenarios.size(); ++i) {
    const QJsonObject so = scenarios[i].toObject();
    TSweepScenario& s = sweep.Scenarios.emplace_back();
    s.FireRoom = input.FireRoom(i);
    s.FireRoomName = input.RoomName(s.FireRoom);
    const QString state = so.value(QStringLiteral("state")).toString();
    if (state == QLatin1String(StateCode(TSweepScenario::ssDone)))
      s.State = TSweepScenario::ssDone;
    else if (state == QLatin1String(StateCode(TSweepScenario::ssFailed)))
      s.State = TSweepScenario::ssFailed;
    else if (state != QLatin1String(StateCode(TSweepScenario::ssNotRun)))
      refuse("a scenario without its state");
    s.Error = so.value(QStringLiteral("error")).toString();
    if (s.State == TSweepScenario::ssNotRun) continue;
    if (so.value(QStringLiteral("result")).isObject()) {
      try {
        s.Run = ReadRunJson(so.value(QStringLiteral("result")).toObject());
      } catch (const EEngineInputError& e) {
        refuse(e.what());
      }
    } else if (s.State == TSweepScenario::ssDone) {
      refuse("a finished scenario without its result");
    }
  }
  return sweep;
}

}  // namespace qx::cli
