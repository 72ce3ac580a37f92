// The one reader of the dialogs' number fields: what each kind of field makes of a text, and
// what the user is told when it makes nothing.

#include <QLineEdit>
#include <QWidget>

#include "app/tests/AppTestSupport.h"
#include "common/FloatUtils.h"
#include "params/ui/NumberField.h"

namespace qx::test {
namespace {

constexpr double kNone = -12345;  // the field gives nothing

// The fields are widgets: each test, also when run alone, needs the application object.
class NumberFieldTest : public ::testing::Test {
 protected:
  void SetUp() override { EnsureApplication(); }
};

TEST_F(NumberFieldTest, EachKindOfFieldReadsItsTextOrNamesTheProblem) {
  constexpr TFieldKind kNumber = TFieldKind::Number;
  constexpr TFieldKind kText = TFieldKind::Text;
  constexpr TEmptyField kZero = TEmptyField::Zero;
  constexpr TEmptyField kRefused = TEmptyField::Refused;
  const QString notANumber = QStringLiteral("Поле \"Высота, м\" содержит не число: \"%1\"");
  const QString empty = QStringLiteral("Не заполнено поле \"Высота, м\"");
  struct Case {
    const char* text;
    TFieldKind kind;
    TEmptyField emptyRule;
    double value;
    QString problem;
  };
  const Case cases[] = {
      // Either separator, blanks around, a sign and an exponent.
      {"2,5", kNumber, kRefused, 2.5, {}},
      {" 2.5 ", kNumber, kZero, 2.5, {}},
      {"-1e3", kNumber, kRefused, -1000, {}},
      // Empty: refused or 0 as the field says; a list field reads it as 0.
      {"", kNumber, kRefused, kNone, empty},
      {"  ", kNumber, kRefused, kNone, empty},
      {"", kNumber, kZero, 0, {}},
      {"", kText, kZero, 0, {}},
      // A unit, a blank inside, two separators, broken exponents: a number field refuses.
      {"2.5 м", kNumber, kZero, kNone, notANumber.arg("2.5 м")},
      {"1 0", kNumber, kZero, kNone, notANumber.arg("1 0")},
      {"1,2,3", kNumber, kRefused, kNone, notANumber.arg("1,2,3")},
      {"500K", kNumber, kZero, kNone, notANumber.arg("500K")},
      {"-", kNumber, kRefused, kNone, notANumber.arg("-")},
      {"1e+", kNumber, kRefused, kNone, notANumber.arg("1e+")},
      // A list field reads a word or a unit as 0, but not a broken number.
      {"0.02 кг", kText, kZero, 0, {}},
      {"abc", kText, kZero, 0, {}},
      {" 0,85 ", kText, kZero, 0.85, {}},
      {"1e", kText, kZero, kNone, notANumber.arg("1e")},
  };
  QLineEdit edit;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    edit.setText(QString::fromUtf8(c.text));
    const TParamField field{&edit, &edit, c.kind, QStringLiteral("Высота, м"), c.emptyRule};
    if (c.value == kNone) {
      EXPECT_FALSE(field.Value());
      EXPECT_EQ(field.ProblemText(), c.problem);
      EXPECT_THROW(field.ValueOrThrow(), EConvertError);
    } else {
      EXPECT_EQ(field.Value(), c.value);
      EXPECT_EQ(field.ValueOrThrow(), c.value);
    }
  }
}

TEST_F(NumberFieldTest, NumberFieldIsNamedAfterItsLabelWithoutTheColon) {
  QLineEdit edit;
  for (const char* label : {"Высота, м:", "Высота, м", " Высота, м :"}) {
    SCOPED_TRACE(label);
    const TParamField field = NumberField(&edit, QString::fromUtf8(label), TEmptyField::Zero);
    EXPECT_EQ(field.Caption, QStringLiteral("Высота, м"));
    EXPECT_EQ(field.Control, &edit);
    EXPECT_EQ(field.Empty, TEmptyField::Zero);
  }
}

TEST_F(NumberFieldTest, ReadingStopsAtTheFirstRefusedFieldAndSelectsIt) {
  QWidget dialog;
  auto* height = new QLineEdit(QStringLiteral("3"), &dialog);
  auto* width = new QLineEdit(QStringLiteral("0.9 м"), &dialog);
  auto* bottom = new QLineEdit(QStringLiteral("x"), &dialog);
  const QList<TParamField> fields = {NumberField(height, QStringLiteral("Высота, м:"), TEmptyField::Zero),
                                     NumberField(width, QStringLiteral("Ширина, м:"), TEmptyField::Zero),
                                     NumberField(bottom, QStringLiteral("Низ, м:"), TEmptyField::Zero)};
  ScriptedPrompts prompts;
  dialog.show();
  EXPECT_FALSE(ReadNumberFields(fields, prompts));
  EXPECT_EQ(prompts.informed, QStringList(QStringLiteral("Поле \"Ширина, м\" содержит не число: \"0.9 м\"")));
  EXPECT_EQ(width->selectedText(), width->text());
  EXPECT_EQ(bottom->selectedText(), QString());

  prompts.informed.clear();
  width->clear();
  bottom->setText(QStringLiteral("0,8"));
  EXPECT_EQ(ReadNumberFields(fields, prompts), QList<double>({3, 0, 0.8}));
  EXPECT_TRUE(prompts.informed.isEmpty());
}

}  // namespace
}  // namespace qx::test
