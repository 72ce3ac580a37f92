#include <gtest/gtest.h>

#include <QLocale>

#include "common/FloatUtils.h"
#include "plan/Floor.h"
#include "testsupport/QtPrinters.h"
#include "testsupport/plan/PlanFakes.h"

namespace qx {
namespace {

// The dialog shows and reads numbers with the locale's rules; pin one with a comma.
class ScaleWithRussianLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = QLocale();
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  }
  void TearDown() override { QLocale::setDefault(saved); }

  // A scale with both ends placed, as after the second click.
  static TScale Marked(QPoint a, QPoint b, double length = 0) {
    TScale s;
    s.Point1 = a;
    s.Point2 = b;
    s.inPoint1 = true;
    s.inSet = true;
    s.Length = length;
    return s;
  }

  QLocale saved;
  test::ScriptedScaleDialog dialog;
};

TEST_F(ScaleWithRussianLocale, AcceptedLengthGivesMetresPerPixel) {
  TScale s = Marked(QPoint(100, 100), QPoint(400, 500));
  dialog.answers.push_back(QStringLiteral("10"));
  s.Update(&dialog);
  EXPECT_DOUBLE_EQ(s.Length, 10);
  EXPECT_DOUBLE_EQ(s.Scale, 0.02);
  EXPECT_TRUE(s.inSet);
}

TEST_F(ScaleWithRussianLocale, DialogOpensWithTheCurrentLengthAndReadsBothSeparators) {
  TScale s = Marked(QPoint(0, 0), QPoint(0, 100), 2.5);
  dialog.answers = {QStringLiteral("7.5"), QStringLiteral("4,25")};
  s.Update(&dialog);
  EXPECT_DOUBLE_EQ(s.Scale, 0.075);
  s.Update(&dialog);
  EXPECT_DOUBLE_EQ(s.Scale, 0.0425);
  EXPECT_EQ(dialog.asked, QStringList({QStringLiteral("2,5"), QStringLiteral("7,5")}));
}

TEST_F(ScaleWithRussianLocale, TextWithAUnitReadsAsZero) {
  TScale s = Marked(QPoint(0, 0), QPoint(0, 100), 2);
  dialog.answers.push_back(QStringLiteral("5 м"));
  s.Update(&dialog);
  EXPECT_EQ(s.Length, 0);
  EXPECT_EQ(s.Scale, 0);
}

TEST_F(ScaleWithRussianLocale, CancelClearsAScaleThatWasSetBefore) {
  TScale s = Marked(QPoint(0, 0), QPoint(0, 100), 5);
  s.CalcScale();
  ASSERT_GT(s.Scale, 0);
  dialog.answers.push_back(std::nullopt);
  s.Update(&dialog);
  EXPECT_EQ(s.Length, 0);
  EXPECT_EQ(s.Scale, 0);
  EXPECT_FALSE(s.inSet);
  EXPECT_FALSE(s.inPoint1);
}

TEST_F(ScaleWithRussianLocale, UnreadableLengthThrowsAndKeepsThePreviousScale) {
  TScale s = Marked(QPoint(0, 0), QPoint(0, 100), 5);
  s.CalcScale();
  dialog.answers.push_back(QStringLiteral("1.2.3"));
  EXPECT_THROW(s.Update(&dialog), EConvertError);
  EXPECT_EQ(s.Length, 5);
  EXPECT_DOUBLE_EQ(s.Scale, 0.05);
  EXPECT_TRUE(s.inSet);
}

TEST_F(ScaleWithRussianLocale, NothingIsAskedBeforeBothEndsArePlaced) {
  TScale s;
  s.inPoint1 = true;
  s.Update(&dialog);
  EXPECT_TRUE(dialog.asked.isEmpty());
}

TEST(ScaleCalc, CoincidingEndsGiveNoScale) {
  TScale s;
  s.Point1 = s.Point2 = QPoint(7, 7);
  s.Length = 3;
  s.Scale = 1;
  s.CalcScale();
  EXPECT_EQ(s.Scale, 0);
}

TEST(FloorNames, BlankNamesAreNumberedFromOneOtherNamesKeepTheirBlanks) {
  TFloorList list;
  for (int i = 0; i < 3; ++i) list.Add(nullptr);
  list[0]->Name = QStringLiteral("   ");
  list[1]->Name = QStringLiteral(" Подвал ");
  EXPECT_EQ(list.GetFloorName(0), QStringLiteral("Этаж №1"));
  EXPECT_EQ(list.GetFloorName(1), QStringLiteral(" Подвал "));
  EXPECT_EQ(list.GetFloorName(2), QStringLiteral("Этаж №3"));
}

TEST(FloorBackground, ImageCountsOnlyWithBytesAndAnExtension) {
  struct Case {
    QByteArray bytes;
    QString fileName;
    bool exists;
    QString ext;
  } cases[] = {
      {"PNGDATA", "plan.png", true, ".png"},
      {"PNGDATA", "plan", false, ""},
      {"", "plan.png", false, ".png"},
      {"BYTES", "dir.v2/plan", false, ""},
  };
  for (const auto& c : cases) {
    TFloor floor;
    floor.SetSourceBackgImg(c.bytes);
    floor.SourceBackgImgFileName = c.fileName;
    EXPECT_EQ(floor.IsBackgImgExists(), c.exists) << c.fileName.toStdString();
    EXPECT_EQ(floor.SourceBackgImgFileExt(), c.ext);
  }
}

TEST(FloorListCopy, CopyIsDeepAndKeepsEveryField) {
  TFloorList source;
  source.Add(nullptr);
  source.Add(nullptr);
  TFloor& f = *source[1];
  f.Name = "Second";
  f.SetSourceBackgImg(QByteArray("\x01\x02\x03", 3));
  f.SourceBackgImgFileName = "b.jpg";
  f.Location = {1.5f, 2.5f, 300.0f, 400.0f};
  f.Scale().Point1 = QPoint(1, 2);
  f.Scale().Point2 = QPoint(3, 4);
  f.Scale().Length = 9;
  f.Scale().Scale = 0.3;
  f.Scale().inSet = true;
  f.Scale().inPoint1 = true;

  TFloorList copy;
  copy.Add(nullptr);
  copy.Add(nullptr);
  copy.Add(nullptr);
  copy.Assign(source);
  ASSERT_EQ(copy.Count(), 2);
  const TFloor& c = *copy[1];
  EXPECT_EQ(c.Name, "Second");
  EXPECT_EQ(c.SourceBackgImg(), f.SourceBackgImg());
  EXPECT_EQ(c.SourceBackgImgFileName, "b.jpg");
  EXPECT_EQ(c.Location, f.Location);
  EXPECT_EQ(c.Scale().Point1, QPoint(1, 2));
  EXPECT_EQ(c.Scale().Point2, QPoint(3, 4));
  EXPECT_EQ(c.Scale().Length, 9);
  EXPECT_EQ(c.Scale().Scale, 0.3);
  EXPECT_TRUE(c.Scale().inSet);
  EXPECT_TRUE(c.Scale().inPoint1);

  copy[1]->Name = "Changed";
  QByteArray bytes = copy[1]->SourceBackgImg();
  bytes[0] = 'X';
  copy[1]->SetSourceBackgImg(bytes);
  EXPECT_EQ(source[1]->Name, "Second");
  EXPECT_EQ(source[1]->SourceBackgImg()[0], '\x01');
}

}  // namespace
}  // namespace qx
