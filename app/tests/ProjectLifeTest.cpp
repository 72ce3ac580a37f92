// The project commands on their own: the window they talk to only records, so the hand-over of
// each document between the commands and the view shows.

#include <QFile>

#include "app/PlanScen.h"
#include "app/ProjectCommands.h"
#include "app/tests/AppTestSupport.h"
#include "plan/PlanNotifier.h"
#include "plan/UserMessages.h"
#include "settings/GlobalState.h"

namespace qx::test {
namespace {

// Shows each document in a real view. When told to let one go it reads it first: a document
// destroyed before the window was told is a use after free that the sanitizer stops on.
class RecordingWindow : public IProjectWindow, public IPlanNotifier, public IUserMessages {
 public:
  TPlanScen view;
  const TGraphicQX* shown = nullptr;
  int handedOver = 0;
  QStringList messages;
  QStringList status;

  void DocumentLeaving() override {
    if (shown) {
      EXPECT_GE(shown->FloorCount(), 1);
    }
    view.AttachLayers(nullptr, nullptr);
    view.SetBackgroundSource(nullptr);
    shown = nullptr;
  }
  void DocumentReplaced(TGraphicQX& plan) override {
    EXPECT_EQ(shown, nullptr) << "a new document before the old one was let go";
    view.SetBackgroundSource(&plan);
    shown = &plan;
    ++handedOver;
  }
  bool ShowModelParams() override { return false; }
  QWidget& Owner() override { return view; }
  void StatusTextsChanged(const QStringList& panels) override { status = panels; }
  void FloorListChanged(const QStringList&, int) override {}
  void UndoStateChanged(bool, bool) override {}
  void StateChanged(TState) override {}
  void ShowMessage(const QString& text) override { messages << text; }
};

TEST(ProjectLife, EveryDocumentPassesThroughTheWindowAndAFailedLoadLeavesAFreshOne) {
  EnsureApplication();
  QTemporaryDir dir;
  TGlobalState state(dir.filePath(QStringLiteral("qalvex.ini")));
  ScriptedPrompts prompts;
  RecordingWindow window;
  auto project = std::make_unique<TProjectCommands>(
      state, prompts, TPlanSeams{.View = &window.view, .Notifier = &window, .Messages = &window}, window);
  EXPECT_EQ(window.shown, &project->Plan());
  EXPECT_EQ(window.status.size(), 5);

  // The loader's document and the clean one after its failure both pass through the window.
  const QString broken = dir.filePath(QStringLiteral("broken.qxt"));
  QFile file(broken);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("no project");
  file.close();
  prompts.openNames.push_back(broken);
  project->Open(0);
  EXPECT_EQ(window.handedOver, 3);
  EXPECT_EQ(window.shown, &project->Plan());
  EXPECT_EQ(window.messages.size(), 1);
  EXPECT_EQ(project->Plan().FloorCount(), 1);
  EXPECT_TRUE(project->Plan().SavedFileName.isEmpty());

  // Saved and opened again: the status names the file, the recent list keeps it.
  project->Plan().addFloor();
  const QString saved = dir.filePath(QStringLiteral("two.qxt"));
  prompts.saveNames.push_back(saved);
  ASSERT_TRUE(project->SaveAs());
  EXPECT_EQ(window.status.value(4), saved);
  project->New();
  EXPECT_TRUE(prompts.asked.empty());
  prompts.openNames.push_back(saved);
  project->Open(0);
  state.FullReopen();
  EXPECT_EQ(state.FileReopenList(), QStringList{saved});
  EXPECT_EQ(project->Plan().FloorCount(), 2);
  EXPECT_EQ(window.shown, &project->Plan());
  EXPECT_EQ(window.status.value(4), saved);
  EXPECT_EQ(window.messages.size(), 1);

  // Like the main window: the view lets the document go before the commands end.
  window.DocumentLeaving();
  project.reset();
}

}  // namespace
}  // namespace qx::test
