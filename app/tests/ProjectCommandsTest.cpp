// Start-up, New/Open/Save, recent projects and dropped files, driven through the real window.

#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "app/CommandIds.h"
#include "app/PlanScen.h"
#include "app/tests/AppTestSupport.h"
#include "common/AtomicFile.h"
#include "common/FloatUtils.h"
#include "settings/GlobalState.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/OddFiles.h"

namespace qx::test {
namespace {

const QString kSaveQuestion =
    QStringLiteral("Возможно перед закрытием приложения\r\nвы хотите сохранить работу?");

struct StartCase {
  const char* label;
  const char* fileName;  // created as a project unless `missing`
  bool missing;
  bool opens;
};

class StartWithArgument : public MainWindowTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartWithArgument, OpensOnlyExistingProjectFilesWhateverTheCaseOfTheExtension) {
  const StartCase& c = GetParam();
  QString path = Path(QString::fromUtf8(c.fileName));
  if (!c.missing) {
    const QString made = MakeProject(QStringLiteral("made.qxt"), 3);
    ASSERT_TRUE(QFile::rename(made, path));
  }
  Tf_main& w = Start(path);

  EXPECT_EQ(w.windowTitle(), QStringLiteral("Qalvex: расчет времени блокировки"));
  EXPECT_EQ(w.Plan().Rooms.size(), c.opens ? 3u : 0u);
  EXPECT_EQ(w.Plan().SavedFileName, c.opens ? path : QString());
  EXPECT_FALSE(w.Plan().NeedSave());
  EXPECT_TRUE(prompts.informed.isEmpty());
  w.GState().FullReopen();
  EXPECT_EQ(w.GState().FileReopenList(), c.opens ? QStringList{path} : QStringList{});
  EXPECT_EQ(w.StatusPanelTexts().value(1),
            c.opens ? QStringLiteral(" Помещений: 3") : QStringLiteral(" Помещений: 0"));
}

INSTANTIATE_TEST_SUITE_P(CommandLine, StartWithArgument,
                         ::testing::Values(StartCase{"lower", "office.qxt", false, true},
                                           StartCase{"upper", "OFFICE.QXT", false, true},
                                           StartCase{"other", "office.txt", false, false},
                                           StartCase{"missing", "absent.qxt", true, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(MainWindowTest, StartWithoutArgumentShowsEmptyPlanWithFivePanelsAndFiveToolbars) {
  Tf_main& w = Start();
  EXPECT_EQ(w.Plan().Rooms.size(), 0u);
  EXPECT_EQ(w.StatusPanelTexts().size(), 5);
  EXPECT_EQ(w.StatusPanelTexts().value(2), QStringLiteral(" Проемов: 0"));
  ASSERT_EQ(w.Toolbars().size(), 5);
  for (QToolBar* toolbar : w.Toolbars())
    EXPECT_EQ(w.toolBarArea(toolbar), Qt::TopToolBarArea) << (toolbar->objectName()).toStdString();
  EXPECT_DOUBLE_EQ(w.Scen().Zoom(), 1);
  EXPECT_EQ(w.FloorSelector().count(), 1);
}

// ---- the save question of New ----

struct NewCase {
  const char* label;
  QMessageBox::StandardButton answer;
  bool chooseFile;  // the save dialog returns a name (after Yes)
  bool replaced;    // the plan became a new empty one
  bool saved;       // the project file was written
};

class NewWithUnsavedChanges : public MainWindowTest, public ::testing::WithParamInterface<NewCase> {};

TEST_P(NewWithUnsavedChanges, FollowsTheAnswer) {
  const NewCase& c = GetParam();
  Tf_main& w = Start(MakeProject(QStringLiteral("p.qxt")));
  w.Plan().SetNeedSave(true);
  prompts.answers.push_back(c.answer);
  const QString target = Path(QStringLiteral("saved.qxt"));
  if (c.chooseFile) prompts.saveNames.push_back(target);

  w.Action(QStringLiteral("TBXNewProject"))->trigger();

  ASSERT_EQ(prompts.asked.size(), 1u);
  EXPECT_EQ(prompts.asked[0].caption, QStringLiteral("Внимание!"));
  EXPECT_EQ(prompts.asked[0].text, kSaveQuestion);
  EXPECT_EQ(prompts.asked[0].icon, QMessageBox::Information);
  EXPECT_EQ(prompts.asked[0].buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  EXPECT_EQ(prompts.saveDialogs, c.answer == QMessageBox::Yes ? 1 : 0);
  EXPECT_EQ(w.Plan().Rooms.size(), c.replaced ? 0u : 2u);
  EXPECT_EQ(w.Plan().NeedSave(), !c.replaced);
  EXPECT_EQ(QFile::exists(target), c.saved);
}

INSTANTIATE_TEST_SUITE_P(Answers, NewWithUnsavedChanges,
                         ::testing::Values(NewCase{"YesAndSave", QMessageBox::Yes, true, true, true},
                                           NewCase{"YesThenCancelDialog", QMessageBox::Yes, false, false,
                                                   false},
                                           NewCase{"No", QMessageBox::No, false, true, false},
                                           NewCase{"Cancel", QMessageBox::Cancel, false, false, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(MainWindowTest, NewWithoutChangesAsksNothing) {
  Tf_main& w = Start(MakeProject(QStringLiteral("p.qxt")));
  w.Project().New();
  EXPECT_TRUE(prompts.asked.empty());
  EXPECT_TRUE(w.Plan().Rooms.empty());
  EXPECT_TRUE(w.Plan().SavedFileName.isEmpty());
}

TEST_F(MainWindowTest, CloseWithUnsavedChangesStaysOpenWhenTheSaveDialogIsCancelled) {
  Tf_main& w = Start();
  w.Plan().addFloor();  // a change
  prompts.answers.push_back(QMessageBox::Yes);
  EXPECT_FALSE(w.close());
  EXPECT_EQ(prompts.saveDialogs, 1);
  EXPECT_TRUE(w.isVisible());
}

TEST_F(MainWindowTest, YesForAProjectWithAFileNameStillOpensTheSaveDialog) {
  const QString path = MakeProject(QStringLiteral("p.qxt"));
  Tf_main& w = Start(path);
  w.Plan().SetNeedSave(true);
  prompts.answers.push_back(QMessageBox::Yes);
  const QString copy = Path(QStringLiteral("copy.qxt"));
  prompts.saveNames.push_back(copy);
  EXPECT_TRUE(w.Project().QuerySave());
  EXPECT_EQ(prompts.saveDialogs, 1);
  EXPECT_TRUE(QFile::exists(copy));
  EXPECT_EQ(w.Plan().SavedFileName, copy);
}

// ---- save and open ----

TEST_F(MainWindowTest, SaveAsThenReopenGivesBackThePlan) {
  Tf_main& w = Start(MakeProject(QStringLiteral("p.qxt"), 2, 2));
  w.Plan().FloorList()[1]->Name = QStringLiteral("Второй");
  w.Plan().Rooms[3]->SetName(QStringLiteral("Склад"));
  w.Plan().SetNeedSave(true);
  const QString target = Path(QStringLiteral("as.qxt"));
  prompts.saveNames.push_back(target);

  w.Action(QStringLiteral("TBXSaveProjectAs"))->trigger();
  EXPECT_FALSE(w.Plan().NeedSave());
  w.GState().FullReopen();
  EXPECT_EQ(w.GState().FileReopenList(), QStringList{Path(QStringLiteral("p.qxt"))});  // saving adds nothing
  EXPECT_EQ(w.StatusPanelTexts().value(3), QString());
  EXPECT_EQ(w.StatusPanelTexts().value(4), target);

  w.Project().New();
  prompts.openNames.push_back(target);
  w.Action(QStringLiteral("NOpenProject"))->trigger();

  ASSERT_EQ(w.Plan().Rooms.size(), 4u);
  EXPECT_EQ(w.Plan().Rooms[3]->GetName(), QStringLiteral("Склад"));
  EXPECT_EQ(w.FloorSelector().count(), 2);
  EXPECT_EQ(w.FloorSelector().itemText(1), QStringLiteral("Второй"));
  EXPECT_EQ(w.Plan().SavedFileName, target);
  w.GState().FullReopen();
  EXPECT_EQ(w.GState().FileReopenList(), (QStringList{target, Path(QStringLiteral("p.qxt"))}));
}

TEST_F(MainWindowTest, SaveWritesToTheKnownFileWithoutADialog) {
  const QString path = MakeProject(QStringLiteral("p.qxt"), 1);
  Tf_main& w = Start(path);
  w.Plan().Rooms[0]->SetName(QStringLiteral("Новое имя"));
  w.Plan().SetNeedSave(true);
  w.Action(cmd::kSave)->trigger();
  EXPECT_EQ(prompts.saveDialogs, 0);
  EXPECT_FALSE(w.Plan().NeedSave());
  TGraphicQX reread;
  LoadProject2File(reread, path);
  EXPECT_EQ(reread.Rooms[0]->GetName(), QStringLiteral("Новое имя"));
}

TEST_F(MainWindowTest, FailedLoadSaysWhyRestoresTheCursorAndLeavesAUsableEmptyPlan) {
  // A project cut off in the middle.
  const QString bad = MakeProject(QStringLiteral("broken.qxt"), 4);
  {
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.resize(file.size() / 2));
  }
  Tf_main& w = Start(MakeProject(QStringLiteral("good.qxt")));
  prompts.openNames.push_back(bad);
  w.Project().Open(0);

  ASSERT_EQ(prompts.informed.size(), 1);
  EXPECT_TRUE(prompts.informed[0].contains(QStringLiteral("broken.qxt")))
      << (prompts.informed[0]).toStdString();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(w.Plan().Rooms.empty());
  EXPECT_TRUE(w.Plan().SavedFileName.isEmpty());
  w.Plan().addFloor();  // still a working plan
  EXPECT_EQ(w.FloorSelector().count(), 2);
  w.GState().FullReopen();
  EXPECT_FALSE(w.GState().FileReopenList().contains(bad));
}

TEST_F(MainWindowTest, FailedSaveSaysWhyAndKeepsTheChangesUnsaved) {
  Tf_main& w = Start();
  w.Plan().addFloor();
  prompts.saveNames.push_back(Path(QStringLiteral("no/such/folder/p.qxt")));
  EXPECT_FALSE(w.Project().SaveAs());
  EXPECT_EQ(prompts.informed.size(), 1);
  EXPECT_TRUE(w.Plan().NeedSave());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // and the question on closing does not let the work go after a failed save
  prompts.answers.push_back(QMessageBox::Yes);
  prompts.saveNames.push_back(Path(QStringLiteral("no/such/folder/p.qxt")));
  EXPECT_FALSE(w.Project().QuerySave());
}

// A project a few kilobytes long, saved on a disk that fills up: the file keeps the last saved
// state, the user reads that the disk is full and where, and the work stays unsaved until it
// is saved somewhere with room.
TEST_F(MainWindowTest, SaveOnAFullDiskKeepsTheFileSaysSoAndTheNextSaveElsewhereWorks) {
  const QString path = MakeProject(QStringLiteral("p.qxt"), 2);
  const QByteArray before = [&] {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  Tf_main& w = Start(path);
  w.Plan().Rooms[0]->SetName(QStringLiteral("Новое имя"));
  w.Plan().SetNeedSave(true);
  {
    TFileSizeLimit limit(before.size() / 2);
    w.Action(cmd::kSave)->trigger();
  }
  ASSERT_EQ(prompts.informed.size(), 1);
  EXPECT_TRUE(prompts.informed[0].contains(path)) << prompts.informed[0].toStdString();
  EXPECT_TRUE(prompts.informed[0].contains(DiskFullReason())) << prompts.informed[0].toStdString();
  EXPECT_TRUE(w.Plan().NeedSave());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), before) << "the last saved state byte for byte";
  EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral(".p.qxt*")}, QDir::Files | QDir::Hidden).isEmpty());

  const QString elsewhere = Path(QStringLiteral("elsewhere.qxt"));
  prompts.saveNames.push_back(elsewhere);
  EXPECT_TRUE(w.Project().SaveAs());
  EXPECT_FALSE(w.Plan().NeedSave());
  TGraphicQX reread;
  LoadProject2File(reread, elsewhere);
  EXPECT_EQ(reread.Rooms[0]->GetName(), QStringLiteral("Новое имя"));
}

// ---- recent projects ----

TEST_F(MainWindowTest, RecentProjectsListEachFileOnceMostRecentFirstAndSkipDeletedOnes) {
  const QString a = MakeProject(QStringLiteral("a.qxt"), 1);
  const QString b = MakeProject(QStringLiteral("b.qxt"), 2);
  const QString c = MakeProject(QStringLiteral("c.qxt"), 3);
  Tf_main& w = Start();
  for (const QString& path : {a, b, a, c}) {
    prompts.openNames.push_back(path);
    w.Project().Open(0);
  }
  ASSERT_TRUE(QFile::remove(b));
  emit w.ReopenMenu().aboutToShow();
  QStringList captions;
  for (QAction* entry : w.ReopenMenu().actions()) captions << entry->text();
  EXPECT_EQ(captions, (QStringList{QStringLiteral("1: ") + c, QStringLiteral("2: ") + a}));

  w.ReopenMenu().actions()[1]->trigger();
  EXPECT_EQ(w.Plan().SavedFileName, a);
  EXPECT_EQ(w.Plan().Rooms.size(), 1u);
}

TEST_F(MainWindowTest, RecentProjectsAreAlsoUnderOpenInTheFileMenu) {
  const QString a = MakeProject(QStringLiteral("a.qxt"), 1);
  Tf_main& w = Start(a);
  QMenu* file = nullptr;
  for (QAction* top : w.menuBar()->actions())
    if (top->text() == QStringLiteral("Файл")) file = top->menu();
  ASSERT_NE(file, nullptr);
  const QList<QAction*> items = file->actions();
  const qsizetype open = items.indexOf(w.Action(QStringLiteral("NOpenProject")));
  ASSERT_GE(open, 0);
  ASSERT_LT(open + 1, items.size());
  QMenu* recent = items[open + 1]->menu();
  ASSERT_EQ(recent, &w.ReopenMenu()) << "no recent projects right under \"Открыть...\"";

  w.Project().New();
  emit recent->aboutToShow();
  ASSERT_EQ(recent->actions().size(), 1);
  EXPECT_EQ(recent->actions()[0]->text(), QStringLiteral("1: ") + a);
  recent->actions()[0]->trigger();
  EXPECT_EQ(w.Plan().SavedFileName, a);
}

TEST_F(MainWindowTest, RecentEntryWhoseFileVanishedAfterTheMenuWasBuiltIsIgnored) {
  const QString a = MakeProject(QStringLiteral("a.qxt"), 1);
  const QString b = MakeProject(QStringLiteral("b.qxt"), 2);
  Tf_main& w = Start(a);
  prompts.openNames.push_back(b);
  w.Project().Open(0);
  emit w.ReopenMenu().aboutToShow();
  ASSERT_EQ(w.ReopenMenu().actions().size(), 2);
  ASSERT_TRUE(QFile::remove(a));
  w.ReopenMenu().actions()[1]->trigger();
  EXPECT_EQ(w.Plan().SavedFileName, b);
  EXPECT_TRUE(prompts.informed.isEmpty());
}

// ---- dropped files ----

TEST_F(MainWindowTest, DropOfTwoProjectsOpensOnlyTheFirst) {
  const QString a = MakeProject(QStringLiteral("a.qxt"), 1);
  const QString b = MakeProject(QStringLiteral("b.qxt"), 2);
  Tf_main& w = Start();
  w.Project().OpenDropped({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)});
  EXPECT_EQ(w.Plan().SavedFileName, a);
  EXPECT_EQ(w.Plan().Rooms.size(), 1u);
  w.GState().FullReopen();
  EXPECT_EQ(w.GState().FileReopenList(), QStringList{a});
}

TEST_F(MainWindowTest, DropOnUnsavedWorkAsksFirstAndCancelKeepsTheWork) {
  const QString a = MakeProject(QStringLiteral("a.qxt"), 1);
  Tf_main& w = Start();
  w.Plan().addFloor();
  prompts.answers.push_back(QMessageBox::Cancel);
  w.Project().OpenDropped({QUrl::fromLocalFile(a)});
  EXPECT_EQ(prompts.asked.size(), 1u);
  EXPECT_EQ(w.Plan().FloorCount(), 2);
  EXPECT_TRUE(w.Plan().SavedFileName.isEmpty());
}

// Folders, devices, pipes, sockets, links to them and oversized files named as a project, by
// the command line, Open and a drop: each is refused at once with its message, and the project
// that was open stays as it was.
TEST_F(MainWindowTest, WhatIsNoProjectFileIsRefusedAtOnceAndTheOpenProjectStays) {
  const std::vector<TOddFile> odd = MakeOddFiles(dir.path(), QStringLiteral(".qxt"), (qint64(1) << 30) + 1);
  ASSERT_FALSE(odd.empty());
  const QString project = MakeProject(QStringLiteral("open.qxt"), 3);
  for (const TOddFile& f : odd) {
    SCOPED_TRACE(f.label.toStdString());
    // Start-up and a drop take only names ending in .qxt (others are no project and ignored);
    // the Open dialog takes any name.
    const bool namedAsProject = f.path.endsWith(QStringLiteral(".qxt"));
    const auto refusedWithItsName = [&](bool expected) {
      ASSERT_EQ(prompts.informed.size(), expected ? 1 : 0);
      if (expected) {
        EXPECT_TRUE(prompts.informed[0].contains(f.path)) << prompts.informed[0].toStdString();
      }
      prompts.informed.clear();
    };
    Tf_main& started = Start(f.path);
    refusedWithItsName(namedAsProject);
    EXPECT_TRUE(started.Plan().Rooms.empty());
    CloseWindow();

    Tf_main& w = Start(project);
    w.Plan().Rooms[0]->SetName(QStringLiteral("Изменено"));
    w.Plan().SetNeedSave(true);
    const auto stays = [&] {
      EXPECT_EQ(w.Plan().SavedFileName, project);
      ASSERT_EQ(w.Plan().Rooms.size(), 3u);
      EXPECT_EQ(w.Plan().Rooms[0]->GetName(), QStringLiteral("Изменено"));
      EXPECT_TRUE(w.Plan().NeedSave());
    };
    prompts.answers.push_back(QMessageBox::No);  // "save first?" before Open's dialog
    prompts.openNames.push_back(f.path);
    w.Project().Open(0);
    refusedWithItsName(true);
    stays();
    w.Project().OpenDropped({QUrl::fromLocalFile(f.path)});  // refused before any question
    refusedWithItsName(namedAsProject);
    stays();
    CloseWindow();
  }
}

TEST_F(MainWindowTest, DropOfANonProjectFirstFileIsIgnored) {
  const QString project = MakeProject(QStringLiteral("a.qxt"), 1);
  const QString text = Path(QStringLiteral("notes.txt"));
  QFile(text).open(QIODevice::WriteOnly);
  Tf_main& w = Start();
  w.Project().OpenDropped({QUrl::fromLocalFile(text), QUrl::fromLocalFile(project)});
  EXPECT_TRUE(w.Plan().SavedFileName.isEmpty());
}

}  // namespace
}  // namespace qx::test
