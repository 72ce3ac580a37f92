#include "plan/ProjectFileParams.h"

#include <variant>

#include "common/CodePage.h"
#include "engine/ModelParamsFields.h"

// The record holds the members in declaration order, each number at a multiple of its own size
// from the record's start: 4 zero bytes follow Tmodel and 5 the three one-byte members. The
// text is a length byte and 255 bytes of Windows-1251.

namespace qx {

namespace {

constexpr int kGorNagruzkaTextBytes = 255;

template <class T>
constexpr int Alignment() {
  if constexpr (std::is_same_v<T, double> || std::is_same_v<T, std::array<double, 3>>) return 8;
  if constexpr (std::is_same_v<T, std::int32_t>) return 4;
  return 1;
}

// The zero bytes before a member that starts at `offset` from the record's start.
template <class T>
qsizetype PaddingBefore(qsizetype offset) {
  return (Alignment<T>() - offset % Alignment<T>()) % Alignment<T>();
}

}  // namespace

void WriteModelParamsRecord(BinaryWriter& w, const TModelParams& p) {
  const qsizetype start = w.data().size();
  for (const TModelParamField& field : kModelParamFields) {
    std::visit(
        [&](auto member) {
          using T = ModelParamType<decltype(member)>;
          const T& value = p.*member;
          w.writeZeros(PaddingBefore<T>(w.data().size() - start));
          if constexpr (std::is_same_v<T, double>) {
            w.writeDouble(value);
          } else if constexpr (std::is_same_v<T, std::array<double, 3>>) {
            for (double v : value) w.writeDouble(v);
          } else if constexpr (std::is_same_v<T, std::int32_t>) {
            w.writeInt32(value);
          } else if constexpr (std::is_same_v<T, QString>) {
            const QByteArray text = ToCp1251(value).left(kGorNagruzkaTextBytes);
            w.writeByte(quint8(text.size()));
            w.writeBytes(text);
            w.writeZeros(kGorNagruzkaTextBytes - text.size());
          } else {
            w.writeByte(quint8(value));
          }
        },
        field.Member);
  }
  Q_ASSERT(w.data().size() - start == kModelParamsRecordSize);
}

TModelParams ReadModelParamsRecord(BinaryReader& r, const TModelParams& base) {
  TModelParams p = base;
  const qsizetype start = r.pos();
  for (const TModelParamField& field : kModelParamFields) {
    std::visit(
        [&](auto member) {
          using T = ModelParamType<decltype(member)>;
          T& value = p.*member;
          r.skip(PaddingBefore<T>(r.pos() - start));
          if constexpr (std::is_same_v<T, double>) {
            value = r.readDouble();
          } else if constexpr (std::is_same_v<T, std::array<double, 3>>) {
            for (double& v : value) v = r.readDouble();
          } else if constexpr (std::is_same_v<T, std::int32_t>) {
            value = r.readInt32();
          } else if constexpr (std::is_same_v<T, QString>) {
            const quint8 length = r.readByte();
            value = FromCp1251(r.readBytes(kGorNagruzkaTextBytes).left(length));
          } else if constexpr (std::is_same_v<T, bool>) {
            value = r.readByte() != 0;
          } else if constexpr (std::is_same_v<T, TGorNagruzka>) {
            const quint8 kind = r.readByte();
            if (kind > gnAqua) r.fail(QStringLiteral("неизвестный вид горючей нагрузки %1").arg(kind));
            value = TGorNagruzka(kind);
          } else {
            static_assert(std::is_same_v<T, TproizvodKol>);
            const quint8 kind = r.readByte();
            if (kind > NFPA92B) r.fail(QStringLiteral("неизвестный вид конвективной колонки %1").arg(kind));
            value = TproizvodKol(kind);
          }
        },
        field.Member);
  }
  return p;
}

}  // namespace qx
