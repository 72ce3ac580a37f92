#include <gtest/gtest.h>

#include "params/DataModule_FireParams.h"
#include "testsupport/QtPrinters.h"

namespace qx {
namespace {

const QString kLiterature1 =
    "Таврин Р.Е. Прогнозирование опасных факторов пожара в помещении. Учебное пособие. – М: Академия ГПС МВД "
    "России";
const QString kLiterature2 =
    "«Методики определения расчетных величин пожарного риска в зданиях сооружениях и строения различных "
    "классов "
    "функциональной пожарной опасности».-М.:,ВНИИПО, 2014";
const QString kUnknownLiterature = "Не известная литература";

TEST(TypicalLoadLookup, FindsTheWholeNameWithoutRegardToCaseOnly) {
  TDataModule_FireParams data;
  struct Case {
    QString name;
    int id;
  };
  const Case cases[] = {
      {"Гардеробы", 70},
      {"ГАРДЕРОБЫ", 70},
      {"здания i-ii ст. огнест.; мебель+бытовые изделия", 1},
      {"Стоянки легковых автомобилей", 77},  // not the longer name of 78 that starts the same
      {"Стоянки легковых автомобилей с двухуровневым хранением", 78},
      {"Спортзалы", 80},
      {"Стоянки легковых", -1},
      {"Гардеробы ", -1},
      {" Гардеробы", -1},
      {"", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(data.TavrinIDByGorNagruzkaText(c.name), c.id) << c.name.toStdString();
}

TEST(TypicalLoadLookup, LiteratureOfAKeyAndMinusOneForAnUnknownKey) {
  TDataModule_FireParams data;
  const std::pair<int, int> cases[] = {{1, 1}, {66, 1}, {67, 2}, {80, 2}, {0, -1}, {-1, -1}, {81, -1}};
  for (const auto& [id, literature] : cases) EXPECT_EQ(data.TavrinLiteraturaIdById(id), literature) << id;
}

TEST(TypicalLoadLookup, SearchesNeitherMoveTheCurrentRowNorDisturbAttachedViews) {
  TDataModule_FireParams data;
  TReferenceTable& loads = data.DSTavrin();
  loads.SetCurrentRow(10);
  int notifications = 0;
  const auto count = [&] { ++notifications; };
  QObject::connect(&loads, &TReferenceTable::currentRowChanged, count);
  QObject::connect(&loads, &QAbstractItemModel::dataChanged, count);
  QObject::connect(&loads, &QAbstractItemModel::modelReset, count);
  QObject::connect(&loads, &QAbstractItemModel::layoutChanged, count);

  EXPECT_EQ(data.TavrinIDByGorNagruzkaText("Спортзалы"), 80);
  EXPECT_EQ(data.TavrinIDByGorNagruzkaText("нет такой"), -1);
  EXPECT_EQ(data.TavrinLiteraturaIdById(70), 2);
  EXPECT_EQ(data.TavrinLiteraturaIdById(100), -1);
  int id = 0;
  data.GorNagruzkaLiteraturaText("Гардеробы", id);

  EXPECT_EQ(loads.CurrentRow(), 10);
  EXPECT_EQ(notifications, 0);
}

TEST(LiteratureOfProject, FollowsTheCachedKeyOrElseTheName) {
  TDataModule_FireParams data;
  struct Case {
    const char* what;
    QString gorNagruzkaText;
    int cachedId;
    QString literature;
    int idAfter;
  };
  const Case cases[] = {
      {"known name, no key yet", "Гардеробы", 0, kLiterature2, 70},
      {"known name in other case, key -1", "ЗДАНИЯ I-II СТ. ОГНЕСТ.; МЕБЕЛЬ+ТКАНИ", -1, kLiterature1, 2},
      {"renamed load keeps its cached key", "Гардеробы (мой вариант)", 70, kLiterature2, 70},
      {"cached key wins over another known name", "Спортзалы", 5, kLiterature1, 5},
      {"cached key outside the table", "Гардеробы", 99, kUnknownLiterature, 99},
      {"unknown name is searched and remembered as -1", "Своя нагрузка", 0, "", -1},
      {"trailing blank is not trimmed for the search", "Гардеробы ", 0, "", -1},
      {"no load named, key kept", "", 70, "", 70},
      {"blank name, key kept", "   ", 70, "", 70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int id = c.cachedId;
    EXPECT_EQ(data.GorNagruzkaLiteraturaText(c.gorNagruzkaText, id), c.literature);
    EXPECT_EQ(id, c.idAfter);
  }
}

TEST(LiteratureOfProject, SecondCallUsesTheKeyTheFirstOneFound) {
  TDataModule_FireParams data;
  int id = -1;
  EXPECT_EQ(data.GorNagruzkaLiteraturaText("Магазины", id), kLiterature2);
  EXPECT_EQ(id, 75);
  // The user edits the name by hand afterwards; the source still follows the stored key.
  EXPECT_EQ(data.GorNagruzkaLiteraturaText("Магазины у дома", id), kLiterature2);
  EXPECT_EQ(id, 75);
}

TEST(LiteratureOfProject, TextsOfTheSources) {
  EXPECT_EQ(TDataModule_FireParams::LiteraturaText(1), kLiterature1);
  EXPECT_EQ(TDataModule_FireParams::LiteraturaText(2), kLiterature2);
  EXPECT_EQ(TDataModule_FireParams::LiteraturaText(0), kUnknownLiterature);
  EXPECT_EQ(TDataModule_FireParams::LiteraturaText(-1), kUnknownLiterature);
  EXPECT_EQ(TDataModule_FireParams::LiteraturaText(3), kUnknownLiterature);
}

TEST(TypicalLoadSearch, NamesContainingTextInAnyCase) {
  TDataModule_FireParams data;
  EXPECT_EQ(data.TavrinRowsWithNameContaining("ХЛОПОК"), QList<int>({44, 46}));
  EXPECT_EQ(data.TavrinRowsWithNameContaining("стоянки"), QList<int>({76, 77}));
  EXPECT_EQ(data.TavrinRowsWithNameContaining("нет такой нагрузки"), QList<int>());
  EXPECT_EQ(data.TavrinRowsWithNameContaining("").size(), 80);
}

TEST(ProgramReferenceData, OneObjectServesWhileItLivesAndLaterOnesDoNotTakeOver) {
  TDataModule_FireParams& serving = TDataModule_FireParams::Instance();
  {
    TDataModule_FireParams later;
    EXPECT_EQ(&TDataModule_FireParams::Instance(), &serving);
  }
  // The one serving is a real, filled object, and the later one's end did not unregister it.
  EXPECT_EQ(&TDataModule_FireParams::Instance(), &serving);
  EXPECT_EQ(serving.DSTavrin().RecordCount(), 80);
}

}  // namespace
}  // namespace qx
