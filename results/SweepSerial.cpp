#include "results/SweepSerial.h"

#include <QBuffer>
#include <QDataStream>
#include <QIODevice>

namespace qx {

namespace {

constexpr quint32 kMagic = 0x51585357;  // "QXSW"

void Write(QDataStream& out, const TRecordTimes& r) {
  out << r.FullName << r.hr << r.IsCalcPoint;
  for (double t : r.Times) out << t;
  out << r.t_OFP_max << r.MinTime;
}

void Read(QDataStream& in, TRecordTimes& r) {
  in >> r.FullName >> r.hr >> r.IsCalcPoint;
  for (double& t : r.Times) in >> t;
  in >> r.t_OFP_max >> r.MinTime;
}

void Write(QDataStream& out, const TRunSummary& s) {
  out << s.ok << s.error << qint32(s.Currstep) << qint32(s.steps) << qint32(s.StepsInPoint)
      << qint32(s.ResultPoints) << qint32(s.PpS) << quint32(s.Rooms.size());
  for (const std::vector<TRecordTimes>& room : s.Rooms) {
    out << quint32(room.size());
    for (const TRecordTimes& r : room) Write(out, r);
  }
}

// False when a count is beyond what the remaining bytes can hold.
bool Read(QDataStream& in, TRunSummary& s) {
  qint32 currstep = 0, steps = 0, stepsInPoint = 0, resultPoints = 0, pps = 0;
  quint32 rooms = 0;
  in >> s.ok >> s.error >> currstep >> steps >> stepsInPoint >> resultPoints >> pps >> rooms;
  s.Currstep = currstep;
  s.steps = steps;
  s.StepsInPoint = stepsInPoint;
  s.ResultPoints = resultPoints;
  s.PpS = pps;
  const qint64 left = in.device()->bytesAvailable();
  if (in.status() != QDataStream::Ok || rooms > left) return false;
  s.Rooms.resize(rooms);
  for (std::vector<TRecordTimes>& room : s.Rooms) {
    quint32 records = 0;
    in >> records;
    if (in.status() != QDataStream::Ok || records > in.device()->bytesAvailable()) return false;
    room.resize(records);
    for (TRecordTimes& r : room) Read(in, r);
  }
  return true;
}

}  // namespace

QByteArray SweepScenarioBytes(const TSweepScenario& scenario) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QDataStream out(&buffer);
  out.setVersion(QDataStream::Qt_6_4);
  out << kMagic << qint32(scenario.FireRoom) << scenario.FireRoomName << qint32(scenario.State)
      << scenario.Error;
  Write(out, scenario.Run);
  return bytes;
}

std::optional<TSweepScenario> SweepScenarioFromBytes(const QByteArray& bytes) {
  QDataStream in(bytes);
  in.setVersion(QDataStream::Qt_6_4);
  quint32 magic = 0;
  qint32 fireRoom = 0, state = 0;
  TSweepScenario s;
  in >> magic >> fireRoom >> s.FireRoomName >> state >> s.Error;
  if (magic != kMagic || state < TSweepScenario::ssNotRun || state > TSweepScenario::ssFailed) return {};
  s.FireRoom = fireRoom;
  s.State = TSweepScenario::TState(state);
  if (!Read(in, s.Run) || in.status() != QDataStream::Ok || !in.atEnd()) return {};
  return s;
}

}  // namespace qx
