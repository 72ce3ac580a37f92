// Saving over a project file that another program changed after this window opened or saved it.

#include <QFile>
#include <QFileInfo>

#include "app/CommandIds.h"
#include "app/RecoveryStore.h"
#include "app/tests/AppTestSupport.h"

namespace qx::test {
namespace {

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void PutBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// Moves the modification time well past anything the save itself could have left.
void ShiftModified(const QString& path, int seconds) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_TRUE(
      file.setFileTime(QFileInfo(path).lastModified().addSecs(seconds), QFileDevice::FileModificationTime));
}

enum class TOutside { Nothing, OtherProject, SameSizeOtherBytes, OnlyTouched, Deleted };
enum TAnswer { kOverwrite = 0, kSaveAs = 1, kCancel = 2, kNotAsked = -1 };
enum class TResult { Ours, Theirs };

struct ChangeCase {
  const char* label;
  TOutside outside;
  int answer;
  TResult projectFile;    // what the project's own file holds afterwards
  bool elsewhereWritten;  // the "Сохранить как..." file holds our plan
};

class ProjectChangedOnDisk : public MainWindowTest, public ::testing::WithParamInterface<ChangeCase> {
 protected:
  // The project open in the window with an edit not yet saved.
  Tf_main& StartEdited() {
    project = MakeProject(QStringLiteral("p.qxt"), 2);
    Tf_main& w = Start(project);
    w.Plan().Rooms[0]->SetName(QStringLiteral("Наше имя"));
    w.Plan().SetNeedSave(true);
    return w;
  }

  QString project;
};

TEST_P(ProjectChangedOnDisk, SaveAsksOnlyWhenTheContentChangedAndDoesWhatWasChosen) {
  const ChangeCase& c = GetParam();
  Tf_main& w = StartEdited();
  const QByteArray ours = ProjectFileBytes(w.Plan());
  QByteArray theirs = FileBytes(project);
  switch (c.outside) {
    case TOutside::Nothing:
      break;
    case TOutside::OtherProject:
      theirs = FileBytes(MakeProject(QStringLiteral("other.qxt"), 5));
      PutBytes(project, theirs);
      break;
    case TOutside::SameSizeOtherBytes:
      theirs[theirs.size() / 2] = char(theirs[theirs.size() / 2] ^ 0x5A);
      PutBytes(project, theirs);
      ShiftModified(project, 10);
      break;
    case TOutside::OnlyTouched:
      ShiftModified(project, 10);
      break;
    case TOutside::Deleted:
      ASSERT_TRUE(QFile::remove(project));
      break;
  }
  // The recovery copy is the program's own business: it asks nothing and writes elsewhere.
  w.Project().Recovery().WriteNow();
  if (c.answer != kNotAsked) prompts.choiceAnswers.push_back(c.answer);
  const QString elsewhere = Path(QStringLiteral("elsewhere.qxt"));
  if (c.answer == kSaveAs) prompts.saveNames.push_back(elsewhere);

  w.Action(cmd::kSave)->trigger();

  ASSERT_EQ(prompts.asked.size(), c.answer == kNotAsked ? 0u : 1u);
  if (c.answer != kNotAsked) {
    EXPECT_TRUE(prompts.asked[0].text.contains(QStringLiteral("изменен другой программой")));
    EXPECT_TRUE(prompts.asked[0].text.contains(project));
    EXPECT_EQ(prompts.asked[0].choices,
              (QStringList{QStringLiteral("Перезаписать"), QStringLiteral("Сохранить как..."),
                           QStringLiteral("Отмена")}));
  }
  EXPECT_EQ(prompts.saveDialogs, c.answer == kSaveAs ? 1 : 0);
  switch (c.projectFile) {
    case TResult::Ours:
      EXPECT_EQ(FileBytes(project), ours);
      break;
    case TResult::Theirs:
      EXPECT_EQ(FileBytes(project), theirs) << "the other program's file must stay as it is";
      break;
  }
  EXPECT_EQ(QFileInfo::exists(elsewhere), c.elsewhereWritten);
  if (c.elsewhereWritten) {
    EXPECT_EQ(FileBytes(elsewhere), ours);
  }
  EXPECT_EQ(w.Plan().NeedSave(), c.answer == kCancel) << "only a cancelled save leaves the plan modified";
  EXPECT_EQ(w.Plan().SavedFileName, c.elsewhereWritten ? elsewhere : project);
}

INSTANTIATE_TEST_SUITE_P(
    Outside, ProjectChangedOnDisk,
    ::testing::Values(
        ChangeCase{"unchanged", TOutside::Nothing, kNotAsked, TResult::Ours, false},
        ChangeCase{"other_project_overwrite", TOutside::OtherProject, kOverwrite, TResult::Ours, false},
        ChangeCase{"other_project_save_as", TOutside::OtherProject, kSaveAs, TResult::Theirs, true},
        ChangeCase{"other_project_cancel", TOutside::OtherProject, kCancel, TResult::Theirs, false},
        ChangeCase{"same_size_other_bytes", TOutside::SameSizeOtherBytes, kOverwrite, TResult::Ours, false},
        ChangeCase{"only_touched", TOutside::OnlyTouched, kNotAsked, TResult::Ours, false},
        ChangeCase{"deleted", TOutside::Deleted, kNotAsked, TResult::Ours, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ProjectChangedOnDisk, EachSaveRemembersTheFileItLeftAndSaveAsOntoItAsksToo) {
  Tf_main& w = StartEdited();
  PutBytes(project, "changed elsewhere");
  prompts.choiceAnswers.push_back(kOverwrite);
  w.Action(cmd::kSave)->trigger();
  ASSERT_EQ(prompts.asked.size(), 1u);

  // Our own file now: saving again asks nothing.
  w.Plan().Rooms[1]->SetName(QStringLiteral("Второе"));
  w.Plan().SetNeedSave(true);
  ShiftModified(project, 10);  // a sync tool touching it changes nothing either
  w.Action(cmd::kSave)->trigger();
  EXPECT_EQ(prompts.asked.size(), 1u);
  EXPECT_EQ(FileBytes(project), ProjectFileBytes(w.Plan()));

  // Changed once more, and "Сохранить как..." pointed at the same file: asked again.
  PutBytes(project, "changed again");
  w.Plan().SetNeedSave(true);
  prompts.saveNames.push_back(project);
  prompts.choiceAnswers.push_back(kCancel);
  w.Action(QStringLiteral("TBXSaveProjectAs"))->trigger();
  EXPECT_EQ(prompts.asked.size(), 2u);
  EXPECT_EQ(FileBytes(project), QByteArray("changed again"));
  EXPECT_TRUE(w.Plan().NeedSave());

  // A file of another project saved onto: the file dialog asked about replacing it already.
  const QString other = MakeProject(QStringLiteral("other.qxt"), 1);
  prompts.saveNames.push_back(other);
  w.Action(QStringLiteral("TBXSaveProjectAs"))->trigger();
  EXPECT_EQ(prompts.asked.size(), 2u);
  EXPECT_EQ(FileBytes(other), ProjectFileBytes(w.Plan()));
}

}  // namespace
}  // namespace qx::test
