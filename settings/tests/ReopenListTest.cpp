#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "settings/GlobalState.h"
#include "testsupport/QtPrinters.h"

using namespace qx;

namespace {

class ReopenList : public ::testing::Test {
 protected:
  ReopenList() : gs_(dir_.filePath("Qalvex.ini")) {}

  // Creates a project file and returns its full name.
  QString Project(const QString& name) const {
    const QString path = dir_.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    return path;
  }
  // The ten [PATH] slots as the file holds them.
  QStringList Slots() const {
    const TIniDocument doc = TIniFile(dir_.filePath("Qalvex.ini")).Load();
    QStringList values;
    for (int i = 0; i < kReopenSlots; ++i)
      values << doc.ReadString("PATH", QStringLiteral("path_%1").arg(i), "<missing>");
    return values;
  }
  static QStringList Padded(QStringList names) {
    while (names.size() < kReopenSlots) names << QStringLiteral("none");
    return names;
  }

  QTemporaryDir dir_;
  TGlobalState gs_;
};

}  // namespace

TEST_F(ReopenList, FirstProjectOfAFreshUserFillsTheSlotsWithNone) {
  const QString a = Project("a.qxt");
  gs_.AddReopen(a);
  EXPECT_EQ(Slots(), Padded({a}));
  EXPECT_TRUE(gs_.FileReopenList().isEmpty()) << "the list is only rebuilt by FullReopen";
  gs_.FullReopen();
  EXPECT_EQ(gs_.FileReopenList(), QStringList({a}));
}

TEST_F(ReopenList, ReopenedProjectMovesToTheTopAndTheOthersKeepTheirOrder) {
  QStringList p;
  for (const char* n : {"a.qxt", "b.qxt", "c.qxt", "d.qxt", "e.qxt"}) p << Project(n);
  for (const QString& name : p) gs_.AddReopen(name);
  gs_.AddReopen(p[4]);  // already on top
  EXPECT_EQ(Slots(), Padded({p[4], p[3], p[2], p[1], p[0]}));
  gs_.AddReopen(p[2]);
  EXPECT_EQ(Slots(), Padded({p[2], p[4], p[3], p[1], p[0]}));
  gs_.AddReopen(p[0]);  // from the bottom of the used slots
  EXPECT_EQ(Slots(), Padded({p[0], p[2], p[4], p[3], p[1]}));
}

TEST_F(ReopenList, ElevenProjectsKeepTheLastTen) {
  QStringList p;
  for (int i = 0; i <= 10; ++i) p << Project(QStringLiteral("p%1.qxt").arg(i));
  for (const QString& name : p) gs_.AddReopen(name);
  const QStringList newestFirst({p[10], p[9], p[8], p[7], p[6], p[5], p[4], p[3], p[2], p[1]});
  EXPECT_EQ(Slots(), newestFirst);
  gs_.FullReopen();
  EXPECT_EQ(gs_.FileReopenList(), newestFirst);

  // The project in the last slot comes back to the top without losing anyone.
  gs_.AddReopen(p[1]);
  EXPECT_EQ(Slots(), QStringList({p[1], p[10], p[9], p[8], p[7], p[6], p[5], p[4], p[3], p[2]}));
}

TEST_F(ReopenList, DeletedProjectStaysInTheFileButNotInTheList) {
  const QString a = Project("a.qxt");
  const QString b = Project("b.qxt");
  const QString c = Project("c.qxt");
  for (const QString& name : {a, b, c}) gs_.AddReopen(name);
  QFile::remove(b);
  gs_.FullReopen();
  EXPECT_EQ(gs_.FileReopenList(), QStringList({c, a}));
  EXPECT_EQ(Slots(), Padded({c, b, a}));
}

TEST_F(ReopenList, NamesDifferingInCaseAreDifferentProjects) {
  const QString lower = Project("plan.qxt");
  const QString upper = Project("PLAN.qxt");
  gs_.AddReopen(lower);
  gs_.AddReopen(upper);
  gs_.AddReopen(lower);
  EXPECT_EQ(Slots(), Padded({lower, upper}));
  gs_.FullReopen();
  EXPECT_EQ(gs_.FileReopenList(), QStringList({lower, upper}));
}

TEST_F(ReopenList, EmptyAndMissingSlotsAndFoldersAreLeftOut) {
  const QString a = Project("a.qxt");
  QFile ini(dir_.filePath("Qalvex.ini"));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write(
      ("[PATH]\npath_0=none\npath_2=\npath_3=" + dir_.path() + "\npath_7=" + a + "\npath_9=none\n").toUtf8());
  ini.close();
  gs_.FullReopen();
  EXPECT_EQ(gs_.FileReopenList(), QStringList({a}));
}

TEST_F(ReopenList, ANameThatCannotBeStoredLeavesTheSlotsAlone) {
  const QString a = Project("a.qxt");
  gs_.AddReopen(a);
  EXPECT_THROW(gs_.AddReopen(dir_.filePath("two\nlines.qxt")), EIniValueError);
  EXPECT_EQ(Slots(), Padded({a}));
}
