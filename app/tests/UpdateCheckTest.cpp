// The update check against a real HTTP server on the loopback address: reply parsing, the
// start-up offer and its refusal, time-outs, and the menu command.

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrlQuery>

#include "app/AboutDialog.h"
#include "app/UpdateDialog.h"
#include "app/UpdateReply.h"
#include "app/UpdateService.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/LoopbackHttpServer.h"
#include "app/tests/ModalWatch.h"
#include "settings/GlobalState.h"

namespace qx::test {
namespace {

const QString kUnavailable = QStringLiteral("Сервер обновлений временно не доступен.");

TEST(UpdateReply, SplitsLikeACommaListWithBlanksAndQuotes) {
  const struct {
    const char* text;
    QStringList items;
  } cases[] = {
      {"a,b", {"a", "b"}},
      {"  a  b\r\n", {"a", "b"}},
      {"a,,b", {"a", "", "b"}},
      {"a, ,b", {"a", "", "b"}},
      {"a,", {"a", ""}},
      {"a, ", {"a"}},
      {"\"x y\",z", {"x y", "z"}},
      {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
      {"\"never closed", {"never closed"}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitCommaText(QString::fromUtf8(c.text)), c.items) << c.text;
}

TEST(UpdateReply, OffersTheSecondItemOnlyAfterAnExactTrue) {
  const struct {
    const char* body;
    const char* version;
  } cases[] = {
      {"true,9.9.9.9", "9.9.9.9"},
      {"true 9.9.9.9", "9.9.9.9"},  // a blank separates as well as a comma
      {" true ,\t9.9.9.9\r\n", "9.9.9.9"},
      {"\"true\",\"9.9 beta\"", "9.9 beta"},
      {"true,9.9.9.9,extra", "9.9.9.9"},
      {"TRUE,9.9.9.9", ""},
      {"True,9.9.9.9", ""},
      {"true", ""},
      {"true,", ""},
      {"false,9.9.9.9", ""},
      {",true,9.9.9.9", ""},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ParseUpdateReply(QString::fromUtf8(c.body)), QString::fromUtf8(c.version)) << c.body;
}

// Clicks a link of the page by the text it shows.
void ClickLinkText(TPageView& view, const QString& text) {
  const QTextCursor found = view.document()->find(text);
  ASSERT_FALSE(found.isNull()) << text.toStdString();
  QTextCursor inside(view.document());
  inside.setPosition(found.selectionStart() + 1);
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.cursorRect(inside).center());
}

TEST(UpdatePage, AWebLinkOpensInTheBrowserAndNoOtherLinkDoesAnything) {
  EnsureApplication();
  TPageView view(nullptr);
  QList<QUrl> opened;
  view.SetUrlOpener([&opened](const QUrl& url) {
    opened << url;
    return true;
  });
  view.setHtml(QStringLiteral(
      "<p><a href=\"https://updates.example/qalvex/new.html\">secure</a></p>"
      "<p><a href=\"http://updates.example/notes\">plain</a></p>"
      "<p><a href=\"file:///etc/passwd\">local</a></p><p><a href=\"javascript:alert(1)\">script</a></p>"
      "<p><a href=\"other.html\">relative</a></p><p><a href=\"mailto:a@b.example\">mail</a></p>"));
  view.resize(400, 300);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  const QString before = view.toPlainText();
  for (const char* text : {"secure", "plain", "local", "script", "relative", "mail"})
    ClickLinkText(view, QString::fromLatin1(text));
  EXPECT_EQ(opened, (QList<QUrl>{QUrl("https://updates.example/qalvex/new.html"),
                                 QUrl("http://updates.example/notes")}));
  EXPECT_EQ(view.toPlainText(), before);  // the view never navigates
}

class UpdateCheckTest : public MainWindowTest {
 protected:
  void Configure(const QString& base) {
    TIniFile(IniFile()).WriteString(QStringLiteral("COMMON"), QStringLiteral("UpdateServer"), base);
  }
  // Starts the window and waits until its start-up check is over.
  Tf_main& StartChecked(int timeoutMs = 5000) {
    window = std::make_unique<Tf_main>(IniFile(), QString(), &prompts);
    window->UpdateService().SetTimeoutMs(timeoutMs);
    checksDone = 0;
    QObject::connect(window.get(), &Tf_main::UpdateCheckAtStartDone, [this] { ++checksDone; });
    window->show();
    EXPECT_TRUE(WaitFor([this] { return checksDone == 1; }));
    return *window;
  }
  QString Declined() const {
    return TIniFile(IniFile()).Load().ReadString(
        QStringLiteral("COMMON"), QStringLiteral("DontUpdateForVersion"), QStringLiteral("<absent>"));
  }
  // Waits for the page (or the unavailability text) in an open update dialog.
  static QString ShownPage(TfrmUpdate& dialog) {
    EXPECT_TRUE(WaitFor([&] { return !dialog.PageText().isEmpty(); }));
    return dialog.PageText();
  }
  static QCheckBox& DeclineBox(TfrmUpdate& dialog) {
    return *dialog.findChild<QCheckBox*>(QStringLiteral("chkDontShowForThisVersion"));
  }
  static void CloseButton(TfrmUpdate& dialog) {
    dialog.findChild<QPushButton*>(QStringLiteral("btnClose"))->click();
  }

  LoopbackHttpServer server;
  int checksDone = 0;
};

TEST_F(UpdateCheckTest, TheBaseAddressIsAnHttpFolderNamedQalvexOrNothing) {
  const struct {
    const char* setting;
    bool usable;
  } cases[] = {
      {"http://updates.example/qalvex/", true},
      {"https://updates.example:8443/soft/qalvex/", true},
      {"", false},
      {"http://updates.example/qalvex", false},
      {"http://updates.example/other/", false},
      {"ftp://updates.example/qalvex/", false},
      {"file:///srv/qalvex/", false},
      {"http:///qalvex/", false},
      {"http://updates.example/qalvex/?x=1", false},
  };
  TUpdateService service(IniFile(), nullptr);
  for (const auto& c : cases) {
    Configure(QString::fromUtf8(c.setting));
    EXPECT_EQ(!service.BaseAddress().isEmpty(), c.usable) << c.setting;
  }
}

TEST_F(UpdateCheckTest, AsksUpdatePhpWithTheVersionAndReadsNoOfferFromAFailedStatus) {
  Configure(server.BaseAddress());
  server.Answer({500, "true,9.9.9.9"});
  TUpdateService service(IniFile(), nullptr);
  QObject context;
  int status = -1;
  QString version = QStringLiteral("<none>");
  service.QueryUpdateServer(&context, [&](int s, const QString& v) {
    status = s;
    version = v;
  });
  ASSERT_TRUE(WaitFor([&] { return status != -1; }));
  EXPECT_EQ(status, 500);
  EXPECT_EQ(version, QString());
  ASSERT_EQ(server.Requests().size(), 1);
  const THttpRequest& request = server.Requests()[0];
  EXPECT_EQ(request.method, "GET");
  EXPECT_EQ(request.target.path(), QStringLiteral("/qalvex/update.php"));
  EXPECT_EQ(QUrlQuery(request.target).queryItemValue(QStringLiteral("version")), GetProgramVersion());
  EXPECT_FALSE(QUrlQuery(request.target).hasQueryItem(QStringLiteral("ishtml")));
  EXPECT_EQ(request.contentType, "application/x-www-form-urlencoded");
}

TEST_F(UpdateCheckTest, ADeclinedVersionIsNotOfferedAgainUntilAnotherOneWasOffered) {
  Configure(server.BaseAddress());
  server.Answer({200, "true,9.9.9.9"}, {200, "<h1>Версия 9.9.9.9</h1><p>Что нового</p>"});
  {
    ModalWatch watch(std::function<void(TfrmUpdate&)>([](TfrmUpdate& dialog) {
      EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Обновление программы"));
      EXPECT_TRUE(ShownPage(dialog).contains(QStringLiteral("Что нового")));
      EXPECT_TRUE(DeclineBox(dialog).isVisible());
      DeclineBox(dialog).setChecked(true);
      CloseButton(dialog);
    }));
    StartChecked();
    EXPECT_EQ(watch.Seen(), 1);
  }
  EXPECT_EQ(window->GState().DontUpdateForVersion(), QStringLiteral("9.9.9.9"));
  EXPECT_EQ(Declined(), QStringLiteral("9.9.9.9"));
  // The dialog asked whether the service answers, then for its page.
  ASSERT_EQ(server.Requests().size(), 3);
  EXPECT_EQ(QUrlQuery(server.Requests()[2].target).queryItemValue(QStringLiteral("ishtml")),
            QStringLiteral("true"));
  CloseWindow();

  {
    ModalWatch watch(std::function<void(TfrmUpdate&)>([](TfrmUpdate&) {}));
    StartChecked();
    EXPECT_EQ(watch.Seen(), 0);
  }
  EXPECT_EQ(server.Requests().size(), 4);  // the plain query only
  CloseWindow();

  server.Answer({200, "true,9.9.9.10"});
  {
    ModalWatch watch(std::function<void(TfrmUpdate&)>([](TfrmUpdate& dialog) {
      ShownPage(dialog);
      CloseButton(dialog);
    }));
    StartChecked();
    EXPECT_EQ(watch.Seen(), 1);
  }
  EXPECT_EQ(Declined(), QString());
}

TEST_F(UpdateCheckTest, OnlyAnExactTrueWithAVersionAndStatus200OffersAtStartUp) {
  Configure(server.BaseAddress());
  const struct {
    int status;
    const char* body;
    bool offered;
  } cases[] = {
      {200, "TRUE,9.9.9.9", false}, {200, "true", false}, {500, "true,9.9.9.9", false}, {404, "", false},
      {200, "true 9.9.9.9", true},
  };
  for (const auto& c : cases) {
    server.Answer({c.status, c.body});
    ModalWatch watch(std::function<void(TfrmUpdate&)>([](TfrmUpdate& dialog) {
      ShownPage(dialog);
      CloseButton(dialog);
    }));
    StartChecked();
    EXPECT_EQ(watch.Seen(), c.offered ? 1 : 0) << c.status << " " << c.body;
    CloseWindow();
  }
}

TEST_F(UpdateCheckTest, ASilentServerNeitherHoldsTheWindowNorOffersAnything) {
  Configure(server.BaseAddress());
  server.Answer({0, {}, true}, {0, {}, true});
  bool windowWorked = false;
  QTimer::singleShot(0, [&] { windowWorked = checksDone == 0 && window && window->isVisible(); });
  {
    ModalWatch watch(std::function<void(TfrmUpdate&)>([](TfrmUpdate&) {}));
    StartChecked(300);
    EXPECT_TRUE(windowWorked);  // events ran while the service kept silent
    EXPECT_EQ(watch.Seen(), 0);
    EXPECT_EQ(server.Requests().size(), 1);
  }

  QObject context;
  int status = -1;
  window->UpdateService().QueryUpdateServer(&context, [&](int s, const QString&) { status = s; });
  EXPECT_EQ(status, -1);  // never answered within the call
  ASSERT_TRUE(WaitFor([&] { return status != -1; }));
  EXPECT_EQ(status, 0);

  // From the menu the silent service shows the unavailability text.
  ModalWatch menuWatch(std::function<void(TfrmUpdate&)>([](TfrmUpdate& dialog) {
    EXPECT_TRUE(ShownPage(dialog).startsWith(kUnavailable));
    CloseButton(dialog);
  }));
  window->Action(QStringLiteral("TBCheckUpdate"))->trigger();
  EXPECT_EQ(menuWatch.Seen(), 1);
}

TEST_F(UpdateCheckTest, MenuCommandWithoutAServiceSaysItIsUnavailableAndOffersNoRefusal) {
  Tf_main& w = StartChecked();
  ModalWatch watch(std::function<void(TfrmUpdate&)>([](TfrmUpdate& dialog) {
    EXPECT_TRUE(ShownPage(dialog).startsWith(kUnavailable));
    EXPECT_FALSE(DeclineBox(dialog).isVisible());
    DeclineBox(dialog).setChecked(true);  // ignored by the menu command
    CloseButton(dialog);
  }));
  const QAction* command = w.Action(QStringLiteral("TBCheckUpdate"));
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->text(), QStringLiteral("Проверить обновления"));
  w.Action(QStringLiteral("TBCheckUpdate"))->trigger();
  EXPECT_EQ(watch.Seen(), 1);
  EXPECT_EQ(Declined(), QStringLiteral("<absent>"));
  EXPECT_TRUE(server.Requests().isEmpty());
}

TEST_F(UpdateCheckTest, MenuCommandShowsThePageEvenAfterAFailedStatusAndLoadsNothingElse) {
  Configure(server.BaseAddress());
  Tf_main& w = StartChecked();
  server.Answer({500, "error"}, {200, "<p>Обновлений нет</p><img src=\"" + server.BaseAddress().toUtf8() +
                                          "picture.png\"><img src=\"file:///etc/hostname\">"
                                          "<link rel=\"stylesheet\" href=\"" +
                                          server.BaseAddress().toUtf8() +
                                          "style.css\"><script>document.write('ran')</script>"});
  const qsizetype before = server.Requests().size();
  ModalWatch watch(std::function<void(TfrmUpdate&)>([](TfrmUpdate& dialog) {
    const QString page = ShownPage(dialog);
    EXPECT_TRUE(page.contains(QStringLiteral("Обновлений нет")));
    EXPECT_FALSE(page.contains(QStringLiteral("ran")));
    QTest::qWait(100);  // time for any stray request to arrive
    CloseButton(dialog);
  }));
  w.Action(QStringLiteral("TBCheckUpdate"))->trigger();
  EXPECT_EQ(watch.Seen(), 1);
  ASSERT_EQ(server.Requests().size(), before + 2);
  for (qsizetype i = before; i < server.Requests().size(); ++i)
    EXPECT_EQ(server.Requests()[i].target.path(), QStringLiteral("/qalvex/update.php"));
}

}  // namespace
}  // namespace qx::test
