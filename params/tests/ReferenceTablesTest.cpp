#include <gtest/gtest.h>

#include <QLocale>
#include <map>
#include <stdexcept>
#include <vector>

#include "params/DataModule_FireParams.h"
#include "testsupport/QtPrinters.h"

namespace qx {
namespace {

class ReferenceTables : public ::testing::Test {
 protected:
  void SetUp() override { QLocale::setDefault(QLocale::c()); }
  void TearDown() override { QLocale::setDefault(QLocale::system()); }

  TReferenceTable& table(const char* dataSource) {
    TReferenceTable* t = data.TableByDataSource(dataSource);
    if (!t) throw std::logic_error(std::string("no data source ") + dataSource);
    return *t;
  }

  TDataModule_FireParams data;
};

TEST_F(ReferenceTables, EveryTableHasItsRowsAndColumnsInStoredOrder) {
  struct Case {
    const char* dataset;
    const char* dataSource;
    int rows;
    QStringList columns;
  };
  const Case cases[] = {
      {"DSTavrin",
       "Tavrin",
       80,
       {"ID", "Name", "Q", "Vl", "Fud", "Dm", "Lo2", "CO2", "CO", "HCl", "LiteraturaID"}},
      {"DSNizshTeplSgor", "NizshTeplSgor", 18, {"Name", "Val"}},
      {"DSLinSkRasprPlam", "LinSkRasprPlam", 37, {"Name", "Val"}},
      {"DSSV", "SkorVig", 16, {"Name", "Val"}},
      {"DSUdRashKisl", "UdRashKisl", 26, {"Name", "Val"}},
      {"DSUdVihodToksGazov",
       "UdVihodToksGazov",
       17,
       {"Name", "CO2", "CO", "HCl", "HCN", "COCl2", "NO2", "H2S", "SO2"}},
      {"DSKtDimoobr", "KtDimoobr", 26, {"name", "Val"}},
      {"DSktPolnGor", "ktPolnGor", 45, {"Name", "Val"}},
  };
  const QList<TReferenceTable*> tables = data.Tables();
  ASSERT_EQ(tables.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const TReferenceTable& t = *tables[i];
    SCOPED_TRACE(c.dataset);
    EXPECT_EQ(t.DatasetName(), c.dataset);
    EXPECT_EQ(t.DataSourceName(), c.dataSource);
    EXPECT_EQ(&t, data.TableByDataSource(c.dataSource));
    EXPECT_EQ(t.RecordCount(), c.rows);
    EXPECT_EQ(t.rowCount(), c.rows);
    QStringList names;
    for (int col = 0; col < t.FieldCount(); ++col) names << t.Column(col).Name;
    EXPECT_EQ(names, c.columns);
    EXPECT_EQ(t.columnCount(), c.columns.size());
  }
}

TEST_F(ReferenceTables, SpotCellsMatchTheSourceTablesLetterForLetter) {
  struct Case {
    const char* dataSource;
    int row;
    const char* column;
    QVariant expected;  // invalid: the cell must be empty
  };
  const Case cases[] = {
      {"Tavrin", 0, "ID", 1},
      {"Tavrin", 0, "Name", "Здания I-II ст. огнест.; мебель+бытовые изделия"},
      {"Tavrin", 0, "Dm", 270.0},
      {"Tavrin", 4, "HCl", 0.0},
      {"Tavrin", 9, "Vl", 812.8},
      {"Tavrin", 11, "CO2", 1.1087},
      {"Tavrin", 55, "Name", "Кабели+провода; 0.75*(АВВГ, АПВГ, ТПВ)+0,25*(КПРТ, ПР, ШРПС)"},
      {"Tavrin", 55, "Fud", 0.0622},
      {"Tavrin", 65, "LiteraturaID", 1},
      {"Tavrin", 66, "LiteraturaID", 2},
      {"Tavrin", 73, "Name", "Административные помещения, учебные классы школ, ВУЗов, кабинеты поликлиник"},
      {"Tavrin", 79, "Name", "Спортзалы"},
      {"Tavrin", 79, "CO", 0.063},
      {"NizshTeplSgor", 2, "Name", "Древесина в изделиях (влажность 8…10%)"},
      {"NizshTeplSgor", 3, "Name",
       "Древесина в штабелях (пиломатериалы, высотой слоя 4…8 м, при плотности укладки 0,2…0,3 и влажности "
       "12…14%."},
      {"NizshTeplSgor", 14, "Name", "Пенополиурета"},
      {"NizshTeplSgor", 16, "Val", 41.03},
      {"NizshTeplSgor", 17, "Val", 15.7},
      {"LinSkRasprPlam", 0, "Val", 0.025},
      {"LinSkRasprPlam", 15, "Name",
       "Предприятия текстильной пром-ти: помещения текстильного производства, при наличии на конструк-циях "
       "слоя "
       "пыли"},
      {"LinSkRasprPlam", 36, "Name", "Школы, лечебные учреждения (III,IV степень огнестойкости)"},
      {"LinSkRasprPlam", 36, "Val", 3.0},
      {"SkorVig", 2, "Name",
       "Древесина в изделиях (в жилых и административных зданиях при влажности 8...10%)"},
      {"SkorVig", 13, "Val", 0.318},
      {"SkorVig", 15, "Name", "Хлопок разрыхленный"},
      {"SkorVig", 15, "Val", 0.0024},
      {"UdRashKisl", 1, "Name",
       "Древесина в виде мебели, отделки стен и перегородок древесиностружечными и древесиноволокнистыми "
       "плитами, "
       "деревянные перекрытия и по-крытия с пустотами"},
      {"UdRashKisl", 8, "Name", "Подвешенные ткани  по горизонтали"},
      {"UdRashKisl", 25, "Val", 2.0},
      {"UdVihodToksGazov", 0, "CO2", QVariant()},
      {"UdVihodToksGazov", 0, "HCl", 0.38},
      {"UdVihodToksGazov", 3, "Name", "Декаритивно-отделочныя пленка"},
      {"UdVihodToksGazov", 4, "CO2", 0.57},
      {"UdVihodToksGazov", 4, "CO", 0.0052},
      {"UdVihodToksGazov", 4, "HCl", QVariant()},
      {"UdVihodToksGazov", 13, "Name", "Хлорин (волокно) при соотношении с цел-люлозой 65/35%"},
      {"UdVihodToksGazov", 13, "HCl", 0.392},
      {"UdVihodToksGazov", 16, "HCN", 0.0068},
      {"UdVihodToksGazov", 16, "SO2", QVariant()},
      {"KtDimoobr", 4, "name", "Картон марки 'Г'"},
      {"KtDimoobr", 14, "Val", 1.0},
      {"KtDimoobr", 22, "Val", 3.37},
      {"KtDimoobr", 25, "name", "Ткань мебельная полушерстяная"},
      {"ktPolnGor", 0, "Name", "Акриловая кислота"},
      {"ktPolnGor", 38, "Name", "Толоул"},
      {"ktPolnGor", 44, "Name", "Этиленглюколь"},
      {"ktPolnGor", 44, "Val", 0.97},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dataSource) + " row " + std::to_string(c.row) + " " + c.column);
    const QVariant actual = table(c.dataSource).Value(c.row, c.column);
    ASSERT_EQ(actual.isValid(), c.expected.isValid());
    if (!c.expected.isValid()) continue;
    // A text literal arrives as a UTF-8 char array; compare texts as texts.
    if (c.expected.typeId() == QMetaType::QString || c.expected.typeId() == QMetaType::QByteArray) {
      EXPECT_EQ(actual.typeId(), QMetaType::QString);
      EXPECT_EQ(actual.toString(), c.expected.toString());
    } else {
      EXPECT_EQ(actual.typeId(), c.expected.typeId());
      EXPECT_EQ(actual, c.expected);
    }
  }
}

TEST_F(ReferenceTables, TypicalLoadsAreKeyedOneToEightyWithTheirLiteratureSplitAt66) {
  const TReferenceTable& t = data.DSTavrin();
  for (int row = 0; row < t.RecordCount(); ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(t.Value(row, "ID").toInt(), row + 1);
    EXPECT_EQ(t.Value(row, "LiteraturaID").toInt(), row < 66 ? 1 : 2);
  }
}

TEST_F(ReferenceTables, OnlyTheToxicGasTableHasEmptyCells) {
  for (const TReferenceTable* t : data.Tables()) {
    int empty = 0;
    for (int row = 0; row < t->RecordCount(); ++row)
      for (int col = 0; col < t->FieldCount(); ++col) empty += !t->Value(row, t->Column(col).Name).isValid();
    EXPECT_EQ(empty, t == &data.DSUdVihodToksGazov() ? 113 : 0) << t->DatasetName().toStdString();
  }
}

TEST_F(ReferenceTables, ListViewShowsEmptyCellsBlankAndZeroAsZero) {
  const TReferenceTable& gases = data.DSUdVihodToksGazov();
  const int cotton = 4;
  EXPECT_EQ(gases.data(gases.index(cotton, gases.ColumnIndex("CO"))), QString("0.0052"));
  EXPECT_EQ(gases.data(gases.index(cotton, gases.ColumnIndex("HCl"))), QString(""));
  EXPECT_FALSE(gases.data(gases.index(cotton, gases.ColumnIndex("HCl")), Qt::EditRole).isValid());

  const TReferenceTable& loads = data.DSTavrin();
  EXPECT_EQ(loads.data(loads.index(4, loads.ColumnIndex("HCl"))), QString("0"));
  EXPECT_EQ(loads.data(loads.index(4, loads.ColumnIndex("HCl")), Qt::EditRole), QVariant(0.0));
  EXPECT_EQ(loads.data(loads.index(0, loads.ColumnIndex("Dm"))), QString("270"));
  EXPECT_EQ(loads.data(loads.index(79, loads.ColumnIndex("ID"))), QString("80"));
  EXPECT_EQ(loads.data(loads.index(79, loads.ColumnIndex("Name"))), QString("Спортзалы"));
  EXPECT_FALSE(loads.data(loads.index(80, 0)).isValid());
}

TEST_F(ReferenceTables, ColumnCaptionsAndWidthsAreThoseListViewsShow) {
  // The caption table of the reference data, dataset by dataset: every column of every table
  // is checked, so a caption on the wrong column or a column without its caption shows.
  struct Caption {
    const char* header;
    int width;
  };
  const std::map<QString, std::vector<Caption>> captioned = {
      {"DSNizshTeplSgor", {{"Горючий материал", 67}, {"Теплота сгорания, МДж*кг^-1", 18}}},
      {"DSLinSkRasprPlam", {{"Объект", 67}, {"Значение скорости, м/мин", 18}}},
      {"DSSV", {{"Горючий материал", 72}, {"Скорость выгорания, кг*м^-2*с^-1", 13}}},
      {"DSUdRashKisl", {{"Материалы, вещества", 68}, {"Удельный расход кислорода, кг/кг", 17}}},
      {"DSUdVihodToksGazov",
       {{"Материал", 45},
        {"Макс. выход для CO2 кг/кг", 9},
        {"Макс. выход для CO кг/кг", 9},
        {"Макс. выход для HCl кг/кг", 10},
        {"Макс. выход для HCN кг/кг", 9},
        {"Макс. выход для COCl2 кг/кг", 10},
        {"Макс. выход для NO2 кг/кг", 9},
        {"Макс. выход для H2S кг/кг", 10},
        {"Макс. выход для SO2 кг/кг", 10}}},
      {"DSKtDimoobr", {{"Материал", 68}, {"Коэффициент дымообразования", 17}}},
  };
  for (const TReferenceTable* t : data.Tables()) {
    SCOPED_TRACE(t->DatasetName().toStdString());
    const auto expected = captioned.find(t->DatasetName());
    if (expected != captioned.end()) {
      ASSERT_EQ(std::size_t(t->FieldCount()), expected->second.size());
    }
    for (int col = 0; col < t->FieldCount(); ++col) {
      const QString header = t->headerData(col, Qt::Horizontal).toString();
      if (expected == captioned.end()) {
        // DSTavrin and DSktPolnGor have no captions: their columns show their names.
        EXPECT_EQ(header, t->Column(col).Name);
        continue;
      }
      EXPECT_EQ(header, QString::fromUtf8(expected->second[std::size_t(col)].header));
      EXPECT_EQ(t->Column(col).DisplayWidth, expected->second[std::size_t(col)].width);
    }
  }
  EXPECT_EQ(data.Tables().size(), 8) << "six tables with captions and two without";
}

TEST_F(ReferenceTables, ColumnsAreFoundByNameWithoutRegardToCase) {
  const TReferenceTable& smoke = data.DSKtDimoobr();  // its name column is spelled "name"
  EXPECT_EQ(smoke.ColumnIndex("Name"), 0);
  EXPECT_EQ(smoke.ColumnIndex("VAL"), 1);
  EXPECT_EQ(data.DSUdVihodToksGazov().ColumnIndex("hcl"), 3);
  EXPECT_EQ(data.DSTavrin().ColumnIndex("LO2"), 6);
  EXPECT_EQ(data.DSTavrin().ColumnIndex("Lo"), -1);
  EXPECT_EQ(data.TableByDataSource("tavrin"), &data.DSTavrin());
  EXPECT_EQ(data.TableByDataSource("DSTavrin"), nullptr);
  EXPECT_THROW(data.DSTavrin().FieldByName("HCN"), std::out_of_range);
  EXPECT_THROW(data.DSTavrin().Value(80, "ID"), std::out_of_range);
}

TEST_F(ReferenceTables, CurrentRowStartsAtTheFirstRowAndMovesWithinTheTable) {
  TReferenceTable& loads = data.DSTavrin();
  QList<int> moved;
  QObject::connect(&loads, &TReferenceTable::currentRowChanged, [&](int row) { moved << row; });
  EXPECT_EQ(loads.CurrentRow(), 0);
  EXPECT_EQ(loads.FieldByName("id"), QVariant(1));

  loads.SetCurrentRow(69);
  EXPECT_EQ(loads.FieldByName("Name").toString(), "Гардеробы");
  EXPECT_EQ(data.CurrentTavrinId(), 70);
  loads.SetCurrentRow(69);  // no move, no signal
  loads.SetCurrentRow(500);
  EXPECT_EQ(loads.CurrentRow(), 79);
  loads.SetCurrentRow(-3);
  EXPECT_EQ(loads.CurrentRow(), 0);
  EXPECT_EQ(moved, QList<int>({69, 79, 0}));

  // Each table keeps its own position.
  EXPECT_EQ(data.DSktPolnGor().CurrentRow(), 0);
}

}  // namespace
}  // namespace qx
