#include "plan/ProjectFileParams.h"

#include "common/CodePage.h"

namespace qx {

namespace {

constexpr int kGorNagruzkaTextBytes = 255;

}  // namespace

void WriteModelParamsRecord(BinaryWriter& w, const TModelParams& p) {
  const qsizetype start = w.data().size();
  w.writeDouble(p.step);
  w.writeInt32(p.Tmodel);
  w.writeZeros(4);
  for (double v : {p.Qn, p.Vlin, p.PSIud_orig, p.D, p.Lo2}) w.writeDouble(v);
  for (double v : p.Li) w.writeDouble(v);
  for (double v : {p.T0, p.Nu, p.Ro0, p.RoJid, p.Dist2Evak, p.DefaultRoomHr, p.FpMax}) w.writeDouble(v);
  w.writeByte(p.GorNagruzka);
  w.writeByte(p.sredneobyem_ofp ? 1 : 0);
  w.writeByte(p.ProizvodKol);
  w.writeZeros(5);
  w.writeDouble(p.mf);
  w.writeDouble(p.Mu);
  const QByteArray text = ToCp1251(p.GorNagruzkaText).left(kGorNagruzkaTextBytes);
  w.writeByte(quint8(text.size()));
  w.writeBytes(text);
  w.writeZeros(kGorNagruzkaTextBytes - text.size());
  for (double v :
       {p.DefaultRoomHeight, p.DefaultRoomStartLux, p.DefaultRoomGd, p.DefaultDoorHeight, p.DefaultDoorWidth,
        p.DefaultWindowBottom, p.DefaultTv, p.Defaulttz, p.Td, p.T_pred, p.RoO2_pred})
    w.writeDouble(v);
  for (double v : p.Roi_pred) w.writeDouble(v);
  w.writeDouble(p.q_pred);
  w.writeDouble(p.L_pred);
  Q_ASSERT(w.data().size() - start == kModelParamsRecordSize);
}

TModelParams ReadModelParamsRecord(BinaryReader& r, const TModelParams& base) {
  TModelParams p = base;
  p.step = r.readDouble();
  p.Tmodel = r.readInt32();
  r.skip(4);
  for (double* v : {&p.Qn, &p.Vlin, &p.PSIud_orig, &p.D, &p.Lo2}) *v = r.readDouble();
  for (double& v : p.Li) v = r.readDouble();
  for (double* v : {&p.T0, &p.Nu, &p.Ro0, &p.RoJid, &p.Dist2Evak, &p.DefaultRoomHr, &p.FpMax})
    *v = r.readDouble();
  const quint8 gorNagruzka = r.readByte();
  const quint8 sredneobyem = r.readByte();
  const quint8 proizvodKol = r.readByte();
  if (gorNagruzka > gnAqua) r.fail(QStringLiteral("неизвестный вид горючей нагрузки %1").arg(gorNagruzka));
  if (proizvodKol > NFPA92B)
    r.fail(QStringLiteral("неизвестный вид конвективной колонки %1").arg(proizvodKol));
  p.GorNagruzka = TGorNagruzka(gorNagruzka);
  p.sredneobyem_ofp = sredneobyem != 0;
  p.ProizvodKol = TproizvodKol(proizvodKol);
  r.skip(5);
  p.mf = r.readDouble();
  p.Mu = r.readDouble();
  const quint8 textLength = r.readByte();
  p.GorNagruzkaText = FromCp1251(r.readBytes(kGorNagruzkaTextBytes).left(textLength));
  for (double* v : {&p.DefaultRoomHeight, &p.DefaultRoomStartLux, &p.DefaultRoomGd, &p.DefaultDoorHeight,
                    &p.DefaultDoorWidth, &p.DefaultWindowBottom, &p.DefaultTv, &p.Defaulttz, &p.Td, &p.T_pred,
                    &p.RoO2_pred})
    *v = r.readDouble();
  for (double& v : p.Roi_pred) v = r.readDouble();
  p.q_pred = r.readDouble();
  p.L_pred = r.readDouble();
  return p;
}

}  // namespace qx
