// The calculation parameters dialog driven offscreen: alone on a document of its own, and
// through the main window's command.

#include <QAbstractItemView>
#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <bit>
#include <functional>
#include <variant>

#include "app/tests/AppTestSupport.h"
#include "common/FloatUtils.h"
#include "engine/ModelParamsFields.h"
#include "engine/tests/EngineFixtures.h"
#include "params/DataModule_FireParams.h"
#include "params/ui/FireParamsPanel.h"
#include "params/ui/ModelParamsDialog.h"
#include "params/ui/ReferenceComboBox.h"
#include "plan/UndoRendo.h"

namespace qx::test {
namespace {

const QString kNoNu = QStringLiteral("Не указан коэффициент полноты сгорания");
const QString kBadStep = QStringLiteral("Введен не правильный шаг расчета");
const QString kBigStep = QStringLiteral(
    "Шаг расчета не следует устанавливать более 0.0001 (шаг автоматически принят равным 0.0001)");
const QString kCabinet = QStringLiteral("Кабинет; мебель+бумага (0.75+0.25)");  // ID 7
const QString kMedicine =
    QStringLiteral("Лекарств. препарат; этил. спирт+глицерин (0.95+0.05)");  // ID 10, a liquid

enum { kPageFireLoad, kPageInitial, kPageDefaults, kPageAdditional };

// Every field a value whose shortest text needs up to 17 digits or an exponent.
TModelParams AwkwardParams(bool liquid) {
  TModelParams p;
  p.step = 0.00007 / 7 * 9;  // 8.999999999999999E-5
  p.Tmodel = 123457;
  p.Qn = 14.002 / 7 * 1e6;
  p.Vlin = liquid ? 0 : 0.1 + 0.2;
  p.PSIud_orig = 0.0145 * 3;
  p.D = 270.0 / 7;
  p.Lo2 = 1.03 * 1.1;
  p.Li = {0.0022 / 3, 0.203 * 7, 0.014 / 9};
  p.T0 = 293.15 * 1.0000001;
  p.Nu = 0.97 / 1.1;
  p.Ro0 = 1.2065 / 3;  // not a field: must stay as it was
  p.RoJid = liquid ? 812.8 / 3 : 0;
  p.Dist2Evak = 1e-7 / 3;
  p.DefaultRoomHr = 1.7 / 3;
  p.FpMax = liquid ? 0 : -2.0 / 3;
  p.GorNagruzka = liquid ? gnAqua : gnHard;
  p.sredneobyem_ofp = !liquid;
  p.ProizvodKol = liquid ? NFPA92B : tanaka;
  p.mf = 1.5e20 / 7;
  p.Mu = 0.119 / 3;
  p.GorNagruzkaText = liquid ? kMedicine : kCabinet;
  p.DefaultRoomHeight = 3.0 / 7;
  p.DefaultRoomStartLux = 50.0 / 3;
  p.DefaultRoomGd = 1e5 / 3;
  p.DefaultDoorHeight = 2.0 / 3;
  p.DefaultDoorWidth = 0.8 / 3;
  p.DefaultWindowBottom = 1.0 / 3;
  p.DefaultTv = 573.0 / 7;
  p.Defaulttz = 1e-9 / 3;
  p.Td = 100.0 / 3;
  p.T_pred = 343.0 / 3;
  p.RoO2_pred = 0.226 / 3;
  p.Roi_pred = {0.00116 / 3, 0.11 / 3, 0.000023 / 3};
  p.q_pred = 1400.0 / 3;
  p.L_pred = 20.0 / 3;  // not a field either
  return p;
}

// Every field of the record with its exact bits, in declaration order.
std::vector<std::pair<std::string, std::string>> FieldBits(const TModelParams& p) {
  std::vector<std::pair<std::string, std::string>> bits;
  const auto addNumber = [&](const std::string& name, double value) {
    bits.emplace_back(name, std::to_string(std::bit_cast<std::uint64_t>(value)));
  };
  for (const TModelParamField& field : kModelParamFields) {
    std::visit(
        [&](auto member) {
          using T = ModelParamType<decltype(member)>;
          const T& value = p.*member;
          if constexpr (std::is_same_v<T, double>) {
            addNumber(field.Name, value);
          } else if constexpr (std::is_same_v<T, std::array<double, 3>>) {
            for (std::size_t i = 0; i < value.size(); ++i)
              addNumber(std::string(field.Name) + "[" + std::to_string(i) + "]", value[i]);
          } else if constexpr (std::is_same_v<T, QString>) {
            bits.emplace_back(field.Name, value.toStdString());
          } else {
            bits.emplace_back(field.Name, std::to_string(static_cast<long long>(value)));
          }
        },
        field.Member);
  }
  return bits;
}

void ExpectSameBits(const TModelParams& actual, const TModelParams& expected) {
  const auto a = FieldBits(actual);
  const auto e = FieldBits(expected);
  ASSERT_EQ(a.size(), e.size());
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].second, e[i].second) << "field " << e[i].first;
}

// Types text into a widget key by key, as the keyboard would.
void Type(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
  }
}

// The dialog alone, on a document with fake seams.
class ParamsDialog : public ::testing::Test {
 protected:
  ParamsDialog() {
    EnsureApplication();
    doc = std::make_unique<TGraphicQX>(nullptr, seams.seams());
    dialog = std::make_unique<Tf_ModelParams>(TDataModule_FireParams::Instance(), prompts, nullptr);
    dialog->SetDocument(doc.get());
  }

  // Fills the dialog and shows it without a modal loop.
  void Open(const TModelParams& params, int gorNagruzkaId = -1) {
    dialog->FillFields(params, gorNagruzkaId);
    dialog->show();
  }
  QWidget* Control(const char* name) const {
    auto* control = dialog->findChild<QWidget*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  QLineEdit* Edit(const char* name) const {
    QWidget* control = Control(name);
    if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->lineEdit();
    return qobject_cast<QLineEdit*>(control);
  }
  bool Accepted() const { return !dialog->isVisible() && dialog->result() == QDialog::Accepted; }
  TModelParams Written(TModelParams params = {}) const {
    dialog->ParamsToQalvex(params);
    return params;
  }

  FakeSeams seams;
  std::unique_ptr<TGraphicQX> doc;
  ScriptedPrompts prompts;
  std::unique_ptr<Tf_ModelParams> dialog;
};

TEST_F(ParamsDialog, FourPagesInOrderAndTheFireLoadFieldsWithTheirLabels) {
  QStringList pages;
  for (int i = 0; i < dialog->Pages().count(); ++i) pages << dialog->Pages().tabText(i);
  EXPECT_EQ(pages, QStringList({"Горючая нагрузка", "Начальные условия", "Умолчания", "Дополнительно"}));
  EXPECT_EQ(dialog->windowTitle(), "Параметры расчета");
  QStringList plume;
  for (int item = 0; item < 3; ++item)
    plume << qobject_cast<QRadioButton*>(Control(("rgProizvodKol" + std::to_string(item)).c_str()))->text();
  EXPECT_EQ(plume,
            QStringList({"В соответствии с приказом МЧС России от 30.06.2009 №382 (Зависимость МакКефри)",
                         "Зависимость Танака", "NFPA 92B"}));
  // Subscripts and the Greek letter are drawn, not typed as blanks.
  QStringList labels;
  for (const QLabel* label : dialog->FireParams().findChildren<QLabel*>()) labels << label->text();
  EXPECT_TRUE(labels.contains("Дымообразующая способность горящего материала (D<sub>m</sub>)"));
  EXPECT_TRUE(labels.contains("Коэффициент полноты сгорания (η)"));
  EXPECT_TRUE(labels.contains("Удельное выделение угарного газа с 1 кг горючей нагрузки (L<sub>СO</sub>)"));
}

TEST_F(ParamsDialog, ListFieldsShowNameAndValueAndPutThePickedValueIn) {
  struct Case {
    const char* field;
    int row;
    const char* nameTitle;
    const char* text;  // what the pick puts in
  };
  const Case cases[] = {
      {"Edit_Nu", 1, "Горючий материал", "0.93"},  // "Амилацетат"
      {"Edit_Q", 0, "Горючий материал", "13.4"},  {"Edit_Dm", 3, "Материал", "23"},
      {"Edit_Lco2", 4, "Материал", "0.57"},                                          // "Хлопок": CO2
      {"Edit_Lco", 4, "Материал", "0.0052"},      {"Edit_Lhcl", 4, "Материал", ""},  // the row gives no HCl
      {"Edit_Vl", 0, "Объект", "0.025"},
  };
  Open(FireLoadParams());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    auto* combo = qobject_cast<TReferenceComboBox*>(Control(c.field));
    ASSERT_NE(combo, nullptr);
    auto* view = qobject_cast<QTableView*>(combo->view());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->model()->columnCount(), 2);
    EXPECT_EQ(view->model()->headerData(0, Qt::Horizontal).toString(), QString::fromUtf8(c.nameTitle));
    EXPECT_EQ(view->model()->headerData(1, Qt::Horizontal).toString(), "Значение");
    EXPECT_EQ(view->columnWidth(0), 170);
    EXPECT_EQ(view->columnWidth(1), 54);
    emit combo->activated(c.row);
    EXPECT_EQ(combo->lineEdit()->text(), QString::fromUtf8(c.text));
    EXPECT_EQ(combo->Table().CurrentRow(), c.row);
  }
  // Typing stays free: any text may stand in a list field.
  Edit("Edit_Dm")->setText("свое значение");
  EXPECT_EQ(Edit("Edit_Dm")->text(), "свое значение");
}

TEST_F(ParamsDialog, TypicalLoadListShowsAllEightyLoadsTwentyAtATime) {
  Open(FireLoadParams());
  auto* combo = qobject_cast<TReferenceComboBox*>(Control("DBLookupComboboxEh6"));
  EXPECT_EQ(combo->count(), 80);
  EXPECT_EQ(combo->maxVisibleItems(), 20);
  EXPECT_EQ(combo->itemText(6), kCabinet);
  EXPECT_EQ(combo->toolTip(), "Выберите типовую горючую нагрузку");
}

TEST_F(ParamsDialog, ChoosingALiquidTypicalLoadFillsTheFieldsButKeepsSolidOrLiquid) {
  TModelParams params = FireLoadParams();
  params.mf = 12;
  params.Dist2Evak = 4;
  params.FpMax = 9;
  Open(params);
  auto* combo = qobject_cast<TReferenceComboBox*>(Control("DBLookupComboboxEh6"));
  emit combo->activated(9);

  EXPECT_EQ(combo->text(), kMedicine);
  const std::pair<const char*, const char*> filled[] = {
      {"Edit_Q", "26.6"},    {"Edit_Vl", "812.8"},  {"Edit_Rojid", "812.8"}, {"Edit_Dm", "88.1"},
      {"Edit_Fud", "0.033"}, {"Edit_Lo2", "2.304"}, {"Edit_Lco2", "1.912"},  {"Edit_Lco", "0.262"},
      {"Edit_Lhcl", "0"},    {"Edit_Nu", "0.95"},   {"Edit_mf", "12"},       {"Edit_Dist2Evak", "4"},
      {"EditFpMax", "9"},
  };
  for (const auto& [field, text] : filled) EXPECT_EQ(Edit(field)->text(), QString::fromUtf8(text)) << field;
  EXPECT_TRUE(qobject_cast<QRadioButton*>(Control("RB1"))->isChecked());
  EXPECT_TRUE(Control("Edit_Vl")->isVisible());
  EXPECT_FALSE(Control("Edit_Rojid")->isVisible());
  EXPECT_EQ(TDataModule_FireParams::Instance().CurrentTavrinId(), 10);

  const TModelParams written = Written(params);
  EXPECT_EQ(written.GorNagruzka, gnHard);
  EXPECT_EQ(written.Vlin, 812.8);
  EXPECT_EQ(written.Qn, 26.6 * 1e6);
  EXPECT_EQ(written.GorNagruzkaText, kMedicine);
}

TEST_F(ParamsDialog, SolidOrLiquidShowsItsOwnFieldAndTypingAnAreaLimitsTheArea) {
  Open(FireLoadParams());
  ASSERT_TRUE(qobject_cast<QRadioButton*>(Control("RBFpMax"))->isChecked());
  qobject_cast<QRadioButton*>(Control("RB2"))->click();
  EXPECT_FALSE(Control("Edit_Vl")->isVisible());
  EXPECT_TRUE(Control("Edit_Rojid")->isVisible());
  Edit("Edit_Rojid")->setText("780");

  Edit("EditFpMax")->clear();
  Type(Edit("EditFpMax"), "25");
  EXPECT_TRUE(qobject_cast<QRadioButton*>(Control("RadioButton2"))->isChecked());

  const TModelParams written = Written(FireLoadParams());
  EXPECT_EQ(written.GorNagruzka, gnAqua);
  EXPECT_EQ(written.RoJid, 780);
  EXPECT_EQ(written.Vlin, 0);
  EXPECT_EQ(written.FpMax, 25);
}

TEST_F(ParamsDialog, StepFieldIsCheckedOnAccept) {
  struct Case {
    const char* typed;
    const char* message;  // nullptr: accepted
    const char* textAfter;
    double step;  // written when accepted
  };
  const Case cases[] = {
      {"0,00005", nullptr, "0,00005", 0.00005},
      {"0.00005", nullptr, "0.00005", 0.00005},
      {"0.0001", nullptr, "0.0001", 0.0001},
      {"0.0002", "big", "0.0001", 0},
      {"abc", "bad", "abc", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    prompts.informed.clear();
    Open(FireLoadParams());
    dialog->Pages().setCurrentIndex(kPageAdditional);
    Edit("edtCalcStep")->setText(QString::fromUtf8(c.typed));  // pasted: the key filter does not see it
    dialog->btnOkClick();
    EXPECT_EQ(Edit("edtCalcStep")->text(), QString::fromUtf8(c.textAfter));
    if (!c.message) {
      EXPECT_TRUE(Accepted());
      EXPECT_TRUE(prompts.informed.isEmpty());
      EXPECT_EQ(Written().step, c.step);
      continue;
    }
    EXPECT_FALSE(Accepted());
    EXPECT_EQ(prompts.informed, QStringList(std::string(c.message) == "big" ? kBigStep : kBadStep));
    EXPECT_EQ(dialog->Pages().currentIndex(), kPageInitial);
    EXPECT_EQ(dialog->focusWidget(), Control("edtCalcStep"));
  }
}

TEST_F(ParamsDialog, StepKeystrokesPassTheNumberFilter) {
  Open(FireLoadParams());
  QLineEdit* step = Edit("edtCalcStep");
  step->clear();
  Type(step, "0a,0-0.05");  // a letter, a sign and a second separator are swallowed
  EXPECT_EQ(step->text(), "0,0005");
}

TEST_F(ParamsDialog, MissingCompletenessOfCombustionBlocksAccept) {
  for (const char* nu : {"", "0", "0,0", "abc"}) {
    SCOPED_TRACE(nu);
    prompts.informed.clear();
    Open(FireLoadParams());
    dialog->Pages().setCurrentIndex(kPageDefaults);
    Edit("Edit_Nu")->setText(QString::fromUtf8(nu));
    Edit("edtCalcStep")->setText("abc");  // the first check wins
    dialog->btnOkClick();
    EXPECT_FALSE(Accepted());
    EXPECT_EQ(prompts.informed, QStringList(kNoNu));
    EXPECT_EQ(dialog->Pages().currentIndex(), kPageFireLoad);
    EXPECT_EQ(dialog->focusWidget(), Control("Edit_Nu"));
  }
}

TEST_F(ParamsDialog, FieldThatDoesNotConvertIsNamedFocusedAndNothingIsWritten) {
  struct Case {
    const char* field;
    const char* text;
    int page;
    QString message;
  };
  const Case cases[] = {
      {"Edit_Q", "1e", kPageFireLoad,
       "Поле \"Низшая теплота сгорания материала (Q)\" содержит не число: \"1e\""},
      {"Edit_mf", "", kPageFireLoad,
       "Не заполнено поле \"Количество горючей нагрузки на единицу площади (mf)\""},
      {"EditTd", "", kPageInitial, "Не заполнено поле \"Время срабатывания системы дымоудаления, с\""},
      {"Edit_Defaulttz", "-", kPageDefaults,
       "Поле \"Время закрытия деврного проема, с\" содержит не число: \"-\""},
      {"Edit_q_pred", "1e+", kPageAdditional, "Поле \"Тепловой поток, Вт/м2\" содержит не число: \"1e+\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    prompts.informed.clear();
    Open(FireLoadParams());
    Edit("Edit_Dm")->setText("99");  // a good change before the bad field
    Edit(c.field)->setText(QString::fromUtf8(c.text));
    dialog->btnOkClick();
    EXPECT_FALSE(Accepted());
    EXPECT_EQ(prompts.informed, QStringList(c.message));
    EXPECT_EQ(dialog->Pages().currentIndex(), c.page);
    EXPECT_EQ(dialog->focusWidget(), Control(c.field));

    const TModelParams before = FireLoadParams();
    TModelParams record = before;
    EXPECT_THROW(dialog->ParamsToQalvex(record), EConvertError);
    EXPECT_EQ(record, before);
  }
}

TEST_F(ParamsDialog, HiddenFieldsAndAWordInAListFieldDoNotBlockAccept) {
  Open(FireLoadParams());
  Edit("Edit_Rojid")->setText("");       // solid load: the density is not read
  Edit("EditFpMax")->setText("");        // area limited by the room: the number is not read
  Edit("Edit_Fud")->setText("0.02 кг");  // a list field reads a unit typed in as 0
  Edit("Edit_Nu")->setText(" 0,85 ");    // but blanks around a number are no unit
  dialog->btnOkClick();
  EXPECT_TRUE(Accepted());
  EXPECT_TRUE(prompts.informed.isEmpty());
  EXPECT_EQ(Written().PSIud_orig, 0);
  EXPECT_EQ(Written().Nu, 0.85);
}

TEST_F(ParamsDialog, PlumeChoiceListsMcCaffreyFirst) {
  const std::pair<TproizvodKol, int> cases[] = {{mccefry, 0}, {tanaka, 1}, {NFPA92B, 2}};
  for (const auto& [plume, item] : cases) {
    TModelParams params = FireLoadParams();
    params.ProizvodKol = plume;
    Open(params);
    EXPECT_TRUE(
        qobject_cast<QRadioButton*>(Control(("rgProizvodKol" + std::to_string(item)).c_str()))->isChecked());
  }
  for (const auto& [plume, item] : cases) {
    qobject_cast<QRadioButton*>(Control(("rgProizvodKol" + std::to_string(item)).c_str()))->click();
    EXPECT_EQ(Written().ProizvodKol, plume) << item;
  }
}

TEST_F(ParamsDialog, DefaultCriticalValuesOnlyAfterYes) {
  Open(FireLoadParams());
  const char* preds[] = {"Edit_T_pred",    "Edit_RoO2_pred", "Edit_Roi1_pred", "Edit_Roi2_pred",
                         "Edit_Roi3_pred", "EditMu",         "Edit_q_pred"};
  for (const char* name : preds) Edit(name)->setText("7");
  Edit("Edit9")->setText("300");

  prompts.answers = {QMessageBox::No};
  dialog->btnDefaultPredClick();
  for (const char* name : preds) EXPECT_EQ(Edit(name)->text(), "7") << name;
  ASSERT_EQ(prompts.asked.size(), 1u);
  EXPECT_EQ(prompts.asked[0].caption, "Внимание!");
  EXPECT_EQ(prompts.asked[0].text, "Текущие значения будут удалены, продолжить?");
  EXPECT_EQ(prompts.asked[0].icon, QMessageBox::Warning);
  EXPECT_EQ(prompts.asked[0].buttons, QMessageBox::Yes | QMessageBox::No);

  prompts.answers = {QMessageBox::Yes};
  dialog->btnDefaultPredClick();
  const TModelParams written = Written();
  EXPECT_EQ(written.T_pred, 343);
  EXPECT_EQ(written.RoO2_pred, 0.226);
  EXPECT_EQ(written.Roi_pred, (std::array<double, 3>{0.00116, 0.11, 0.000023}));
  EXPECT_EQ(written.Mu, 0.119);
  EXPECT_EQ(written.q_pred, 1400);
  EXPECT_EQ(written.T0, 300);  // nothing else changes
}

TEST_F(ParamsDialog, ApplyingADefaultChangesEveryElementAtOnceAsOneUndoableEdit) {
  AddRectRoom(*doc, QRect(0, 0, 200, 150));
  AddRectRoom(*doc, QRect(300, 0, 200, 150));
  doc->SetFloorCount(2);
  AddRectDoor(*doc, QRect(190, 50, 20, 30));
  AddRectDoor(*doc, QRect(100, 140, 30, 20), 0, ptWindow);
  AddRectDoor(*doc, QRect(100, 140, 30, 20), 1, ptWindow);  // another floor
  doc->SetNeedSave(false);
  const int redraws = seams.view.layersChanged;
  Open(FireLoadParams());
  Edit("Edit_DefaultDoorWidth")->setText("1,25");

  prompts.answers = {QMessageBox::Cancel};
  qobject_cast<QPushButton*>(Control("btnApply4"))->click();
  for (const auto& door : doc->Doors) EXPECT_EQ(door->Width, 0.8);
  EXPECT_FALSE(doc->NeedSave());

  prompts.answers = {QMessageBox::Ok};
  qobject_cast<QPushButton*>(Control("btnApply4"))->click();
  EXPECT_EQ(prompts.asked.back().text, "Установить это значение для уже добавленных элементов схемы?");
  EXPECT_EQ(prompts.asked.back().caption, "");
  EXPECT_EQ(prompts.asked.back().buttons, QMessageBox::Ok | QMessageBox::Cancel);
  for (const auto& door : doc->Doors) EXPECT_EQ(door->Width, 1.25);
  for (const auto& room : doc->Rooms) EXPECT_EQ(room->Height, 3);  // rooms are not openings
  EXPECT_TRUE(doc->NeedSave());
  EXPECT_GT(seams.view.layersChanged, redraws);

  dialog->reject();  // the change stays although the dialog is cancelled
  for (const auto& door : doc->Doors) EXPECT_EQ(door->Width, 1.25);
  doc->UndoRendo().DoUndo();
  for (const auto& door : doc->Doors) EXPECT_EQ(door->Width, 0.8);
}

TEST_F(ParamsDialog, EachApplyButtonSetsItsOwnProperty) {
  AddRectRoom(*doc, QRect(0, 0, 200, 150));
  AddRectDoor(*doc, QRect(190, 50, 20, 30));
  doc->SetNeedSave(false);
  Open(FireLoadParams());
  struct Case {
    int tag;
    const char* field;
    std::function<double()> property;
  };
  TGraphicRoom& room = *doc->Rooms[0];
  TGraphicDoor& door = *doc->Doors[0];
  const Case cases[] = {
      {1, "Edit_DefaultRoomHeight", [&] { return room.Height; }},
      {2, "Edit_DefaultRoomStartLux", [&] { return room.StartLux; }},
      {3, "Edit_DefaultRoomGd", [&] { return room.Gd; }},
      {9, "Edithr", [&] { return room.hr; }},
      {4, "Edit_DefaultDoorWidth", [&] { return door.Width; }},
      {5, "Edit_DefaultDoorHeight", [&] { return door.Height; }},
      {6, "Edit_DefaultWindowBottom", [&] { return door.Bottom; }},
      {7, "Edit_Defaulttz", [&] { return door.tz; }},
      {8, "Edit_DefaultTv", [&] { return door.Tv; }},
  };
  double value = 11;
  for (const Case& c : cases) {
    Edit(c.field)->setText(QString::number(++value));
    prompts.answers = {QMessageBox::Ok};
    dialog->btnApplyDefaultClick(c.tag);
    EXPECT_EQ(c.property(), value) << c.field;
  }
}

TEST_F(ParamsDialog, StaysOnTheLastPageUnlessAskedForTheCompletenessOfCombustion) {
  Open(FireLoadParams());
  dialog->Pages().setCurrentIndex(kPageAdditional);
  dialog->reject();
  Open(FireLoadParams());
  EXPECT_EQ(dialog->Pages().currentIndex(), kPageAdditional);
  dialog->reject();

  dialog->IsNuSelect = true;
  Open(FireLoadParams());
  EXPECT_EQ(dialog->Pages().currentIndex(), kPageFireLoad);
  EXPECT_EQ(dialog->focusWidget(), Control("Edit_Nu"));
  dialog->reject();
  EXPECT_FALSE(dialog->IsNuSelect);
}

// ---- through the main window ----

class ParamsCommand : public MainWindowTest {
 protected:
  // Runs "Параметры расчета"; `act` works on the open dialog, then "Принять" is pressed. A
  // dialog still open after that is cancelled, so a refused check cannot hang the test.
  bool Run(const std::function<void(Tf_ModelParams&)>& act, bool accept = true) {
    QTimer::singleShot(0, window.get(), [&] {
      auto* dialog = window->findChild<Tf_ModelParams*>();
      ASSERT_NE(dialog, nullptr);
      act(*dialog);
      if (accept) dialog->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
      if (dialog->isVisible()) dialog->reject();
    });
    return window->ShowModelParams();
  }
};

TEST_F(ParamsCommand, IsInTheCalculationMenuAndToolbar) {
  Start();
  QAction* action = window->Action(QStringLiteral("TBXParams"));
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->text(), "Параметры расчета");
  auto* menu = window->menuBar()->findChild<QMenu*>(QStringLiteral("CalcMenu"));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->title(), "Расчет");
  EXPECT_TRUE(menu->actions().contains(action));
  EXPECT_TRUE(window->findChild<QToolBar*>(QStringLiteral("TBXToolbarCalc"))->actions().contains(action));
}

TEST_F(ParamsCommand, AcceptingUnchangedKeepsEveryParameterBitForBit) {
  for (const bool liquid : {false, true}) {
    SCOPED_TRACE(liquid ? "liquid" : "solid");
    Start();
    const TModelParams before = AwkwardParams(liquid);
    window->Plan().ModelParams = before;
    window->Plan().SetGorNagruzkaId(liquid ? 10 : 7);
    window->Plan().SetNeedSave(false);
    // Another load picked last time must not become this project's load.
    TDataModule_FireParams::Instance().DSTavrin().SetCurrentRow(40);

    EXPECT_TRUE(Run([](Tf_ModelParams&) {}));
    ExpectSameBits(window->Plan().ModelParams, before);
    EXPECT_EQ(window->Plan().GorNagruzkaId(), liquid ? 10 : 7);
    EXPECT_FALSE(window->Plan().NeedSave());
    CloseWindow();
  }
}

TEST_F(ParamsCommand, PickedLoadIsTheProjectsKeyAndAChangeIsAnUndoableEditThatMustBeSaved) {
  Start();
  window->Plan().ModelParams = FireLoadParams();
  window->Plan().SetNeedSave(false);
  EXPECT_TRUE(Run([](Tf_ModelParams& dialog) {
    emit dialog.FireParams().GorNagruzkaField()->activated(6);
    dialog.findChild<QRadioButton*>(QStringLiteral("rgProizvodKol2"))->click();
  }));
  EXPECT_EQ(window->Plan().GorNagruzkaId(), 7);
  EXPECT_EQ(window->Plan().ModelParams.GorNagruzkaText, kCabinet);
  EXPECT_EQ(window->Plan().ModelParams.ProizvodKol, NFPA92B);
  EXPECT_TRUE(window->Plan().NeedSave());
  EXPECT_EQ(window->StatusPanelTexts().value(3), " Изменен");

  window->Undo();
  EXPECT_EQ(window->Plan().ModelParams.ProizvodKol, mccefry);
  EXPECT_EQ(window->Plan().ModelParams.GorNagruzkaText, QString());
}

TEST_F(ParamsCommand, CancelLeavesTheParametersAndRefusedChecksKeepTheDialogOpen) {
  Start();
  window->Plan().ModelParams = FireLoadParams();
  window->Plan().SetNeedSave(false);
  EXPECT_FALSE(Run([](Tf_ModelParams& dialog) { dialog.FireParams().NuField()->setText("0,5"); }, false));
  EXPECT_EQ(window->Plan().ModelParams.Nu, 0.95);

  EXPECT_FALSE(Run([](Tf_ModelParams& dialog) { dialog.FireParams().NuField()->setText("0"); }));
  EXPECT_EQ(prompts.informed, QStringList(kNoNu));
  EXPECT_EQ(window->Plan().ModelParams, FireLoadParams());
  EXPECT_FALSE(window->Plan().NeedSave());
}

TEST_F(ParamsCommand, WithoutTheCompletenessOfCombustionItOpensOnThatField) {
  Start();
  QWidget* focused = nullptr;
  int page = -1;
  // A new project has no Nu: the command goes to that field whatever page was left open.
  Run([&](Tf_ModelParams& dialog) { dialog.Pages().setCurrentIndex(kPageDefaults); }, false);
  Run(
      [&](Tf_ModelParams& dialog) {
        page = dialog.Pages().currentIndex();
        focused = dialog.focusWidget();
      },
      false);
  EXPECT_EQ(page, kPageFireLoad);
  EXPECT_EQ(focused, window->findChild<QWidget*>(QStringLiteral("Edit_Nu")));
}

}  // namespace
}  // namespace qx::test
