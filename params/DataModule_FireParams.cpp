#include "params/DataModule_FireParams.h"

#include "params/FireParamsData.h"

namespace qx {

namespace {

using namespace qx::fireparams;

// Widths of columns that set none of their own: a text column as wide as its longest allowed
// text, a number column ten characters.
constexpr int kTextWidth = 256;
constexpr int kNumberWidth = 10;

TReferenceColumn textColumn(const char* name, const char* caption = "", int width = kTextWidth) {
  return {QString::fromLatin1(name), TFieldType::ftString, QString::fromUtf8(caption), width};
}

TReferenceColumn floatColumn(const char* name, const char* caption = "", int width = kNumberWidth) {
  return {QString::fromLatin1(name), TFieldType::ftFloat, QString::fromUtf8(caption), width};
}

TReferenceColumn integerColumn(const char* name) {
  return {QString::fromLatin1(name), TFieldType::ftInteger, QString(), kNumberWidth};
}

TDataModule_FireParams* gInstance = nullptr;

QList<QVariantList> tavrinCells() {
  QList<QVariantList> rows;
  for (const TavrinRow& r : TavrinRows())
    rows.append(
        {r.ID, QString::fromUtf8(r.Name), r.Q, r.Vl, r.Fud, r.Dm, r.Lo2, r.CO2, r.CO, r.HCl, r.LiteraturaID});
  return rows;
}

QList<QVariantList> nameValueCells(std::span<const NameValueRow> source) {
  QList<QVariantList> rows;
  for (const NameValueRow& r : source) rows.append({QString::fromUtf8(r.Name), r.Val});
  return rows;
}

QList<QVariantList> toxicGasCells() {
  QList<QVariantList> rows;
  for (const ToxicGasRow& r : UdVihodToksGazovRows()) {
    QVariantList cells{QString::fromUtf8(r.Name)};
    for (const auto& yield : r.Yields) cells.append(yield ? QVariant(*yield) : QVariant());
    rows.append(cells);
  }
  return rows;
}

}  // namespace

TDataModule_FireParams::TDataModule_FireParams(QObject* parent) : QObject(parent) {
  if (!gInstance) gInstance = this;
  FDSTavrin =
      new TReferenceTable("DSTavrin", "Tavrin",
                          {integerColumn("ID"), textColumn("Name"), floatColumn("Q"), floatColumn("Vl"),
                           floatColumn("Fud"), floatColumn("Dm"), floatColumn("Lo2"), floatColumn("CO2"),
                           floatColumn("CO"), floatColumn("HCl"), integerColumn("LiteraturaID")},
                          tavrinCells(), this);
  FDSNizshTeplSgor = new TReferenceTable(
      "DSNizshTeplSgor", "NizshTeplSgor",
      {textColumn("Name", "Горючий материал", 67), floatColumn("Val", "Теплота сгорания, МДж*кг^-1", 18)},
      nameValueCells(NizshTeplSgorRows()), this);
  FDSLinSkRasprPlam = new TReferenceTable(
      "DSLinSkRasprPlam", "LinSkRasprPlam",
      {textColumn("Name", "Объект", 67), floatColumn("Val", "Значение скорости, м/мин", 18)},
      nameValueCells(LinSkRasprPlamRows()), this);
  FDSSV = new TReferenceTable("DSSV", "SkorVig",
                              {textColumn("Name", "Горючий материал", 72),
                               floatColumn("Val", "Скорость выгорания, кг*м^-2*с^-1", 13)},
                              nameValueCells(SVRows()), this);
  FDSUdRashKisl = new TReferenceTable("DSUdRashKisl", "UdRashKisl",
                                      {textColumn("Name", "Материалы, вещества", 68),
                                       floatColumn("Val", "Удельный расход кислорода, кг/кг", 17)},
                                      nameValueCells(UdRashKislRows()), this);
  FDSUdVihodToksGazov = new TReferenceTable(
      "DSUdVihodToksGazov", "UdVihodToksGazov",
      {textColumn("Name", "Материал", 45), floatColumn("CO2", "Макс. выход для CO2 кг/кг", 9),
       floatColumn("CO", "Макс. выход для CO кг/кг", 9), floatColumn("HCl", "Макс. выход для HCl кг/кг", 10),
       floatColumn("HCN", "Макс. выход для HCN кг/кг", 9),
       floatColumn("COCl2", "Макс. выход для COCl2 кг/кг", 10),
       floatColumn("NO2", "Макс. выход для NO2 кг/кг", 9),
       floatColumn("H2S", "Макс. выход для H2S кг/кг", 10),
       floatColumn("SO2", "Макс. выход для SO2 кг/кг", 10)},
      toxicGasCells(), this);
  FDSKtDimoobr = new TReferenceTable(
      "DSKtDimoobr", "KtDimoobr",
      {textColumn("name", "Материал", 68), floatColumn("Val", "Коэффициент дымообразования", 17)},
      nameValueCells(KtDimoobrRows()), this);
  FDSktPolnGor = new TReferenceTable("DSktPolnGor", "ktPolnGor", {textColumn("Name"), floatColumn("Val")},
                                     nameValueCells(KtPolnGorRows()), this);
}

TDataModule_FireParams::~TDataModule_FireParams() {
  if (gInstance == this) gInstance = nullptr;
}

TDataModule_FireParams& TDataModule_FireParams::Instance() {
  if (gInstance) return *gInstance;
  static TDataModule_FireParams madeOnFirstUse;
  return *gInstance;
}

QList<TReferenceTable*> TDataModule_FireParams::Tables() const {
  return {FDSTavrin,     FDSNizshTeplSgor,    FDSLinSkRasprPlam, FDSSV,
          FDSUdRashKisl, FDSUdVihodToksGazov, FDSKtDimoobr,      FDSktPolnGor};
}

TReferenceTable* TDataModule_FireParams::TableByDataSource(const QString& dataSourceName) const {
  for (TReferenceTable* table : Tables())
    if (table->DataSourceName().compare(dataSourceName, Qt::CaseInsensitive) == 0) return table;
  return nullptr;
}

// The look-ups read the rows directly, so the current row never moves and views attached to
// the table see no change while they search.
int TDataModule_FireParams::TavrinIDByGorNagruzkaText(const QString& value) const {
  for (int row = 0; row < FDSTavrin->RecordCount(); ++row)
    if (FDSTavrin->Value(row, "Name").toString().compare(value, Qt::CaseInsensitive) == 0)
      return FDSTavrin->Value(row, "ID").toInt();
  return -1;
}

int TDataModule_FireParams::TavrinLiteraturaIdById(int id) const {
  for (int row = 0; row < FDSTavrin->RecordCount(); ++row)
    if (FDSTavrin->Value(row, "ID").toInt() == id) return FDSTavrin->Value(row, "LiteraturaID").toInt();
  return -1;
}

QList<int> TDataModule_FireParams::TavrinRowsWithNameContaining(const QString& text) const {
  QList<int> rows;
  for (int row = 0; row < FDSTavrin->RecordCount(); ++row)
    if (FDSTavrin->Value(row, "Name").toString().contains(text, Qt::CaseInsensitive)) rows.append(row);
  return rows;
}

QString TDataModule_FireParams::GorNagruzkaLiteraturaText(const QString& gorNagruzkaText,
                                                          int& gorNagruzkaId) const {
  if (gorNagruzkaText.trimmed().isEmpty()) return QString();
  // The search uses the text as stored: a name with a stray blank is not a typical load.
  if (gorNagruzkaId <= 0) gorNagruzkaId = TavrinIDByGorNagruzkaText(gorNagruzkaText);
  if (gorNagruzkaId <= 0) return QString();
  return LiteraturaText(TavrinLiteraturaIdById(gorNagruzkaId));
}

QString TDataModule_FireParams::LiteraturaText(int literaturaId) {
  switch (literaturaId) {
    case 1:
      return QStringLiteral(
          "Таврин Р.Е. Прогнозирование опасных факторов пожара в помещении. Учебное пособие. – М: Академия "
          "ГПС "
          "МВД России");
    case 2:
      return QStringLiteral(
          "«Методики определения расчетных величин пожарного риска в зданиях сооружениях и строения "
          "различных "
          "классов функциональной пожарной опасности».-М.:,ВНИИПО, 2014");
    default:
      return QStringLiteral("Не известная литература");
  }
}

}  // namespace qx
