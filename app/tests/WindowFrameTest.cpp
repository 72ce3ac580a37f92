// What the window keeps between runs (toolbar layout, placement), and help and About.

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QToolBar>
#include <QTranslator>

#include "app/AboutDialog.h"
#include "app/CommandIds.h"
#include "app/QtTranslations.h"
#include "app/tests/AppTestSupport.h"
#include "settings/IniFile.h"

namespace qx::test {
namespace {

QToolBar* Toolbar(Tf_main& w, const char* name) { return w.findChild<QToolBar*>(QString::fromLatin1(name)); }

TEST_F(MainWindowTest, ToolbarLayoutAndWindowSizeComeBackAfterARestart) {
  {
    Tf_main& w = Start();
    w.addToolBar(Qt::LeftToolBarArea, Toolbar(w, "TBXToolbarZoom"));
    w.addToolBarBreak(Qt::TopToolBarArea);
    w.addToolBar(Qt::TopToolBarArea, Toolbar(w, "TBXToolbarCalc"));
    Toolbar(w, "TBXToolbarEdit")->toggleViewAction()->trigger();
    w.resize(870, 610);
    QApplication::processEvents();
    CloseWindow();
  }
  const TIniDocument ini = TIniFile(IniFile()).Load();
  EXPECT_EQ(ini.ReadString(QStringLiteral("PANEL_TBXToolbarZoom"), QStringLiteral("DockedTo"), QString()),
            QStringLiteral("TBXDockLeft"));
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("PANEL_TBXToolbarZoom"), QStringLiteral("Rev"), 0), 2000);
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("PANEL_TBXToolbarCalc"), QStringLiteral("DockRow"), -1), 1);
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("PANEL_TBXToolbarFile"), QStringLiteral("DockRow"), -1), 0);
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("VIEW"), QStringLiteral("FWidth"), 0), 870);

  Tf_main& w = Start();
  EXPECT_EQ(w.toolBarArea(Toolbar(w, "TBXToolbarZoom")), Qt::LeftToolBarArea);
  EXPECT_TRUE(Toolbar(w, "TBXToolbarEdit")->isHidden());
  EXPECT_FALSE(Toolbar(w, "TBXToolbarFile")->isHidden());
  EXPECT_GT(Toolbar(w, "TBXToolbarCalc")->y(), Toolbar(w, "TBXToolbarFile")->y());  // its own row
  EXPECT_EQ(Toolbar(w, "TBXToolbarOperatinos")->y(), Toolbar(w, "TBXToolbarFile")->y());
  EXPECT_EQ(w.size(), QSize(870, 610));
}

// A toolbar left floating comes back floating where it was, and onto the screen when its place
// is no longer on any screen; dragged back it docks where it was docked.
TEST_F(MainWindowTest, AFloatingToolbarComesBackFloatingWhereItWasKeptOnTheScreen) {
  {
    Tf_main& w = Start();
    QApplication::processEvents();
    QToolBar* zoom = Toolbar(w, "TBXToolbarZoom");
    zoom->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);  // what dragging it out does
    zoom->move(120, 90);
    zoom->show();
    ASSERT_TRUE(zoom->isFloating());
    CloseWindow();
  }
  const TIniDocument ini = TIniFile(IniFile()).Load();
  EXPECT_EQ(ini.ReadString(QStringLiteral("PANEL_TBXToolbarZoom"), QStringLiteral("DockedTo"), QString()),
            "+");
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("PANEL_TBXToolbarZoom"), QStringLiteral("FloatLeft"), 0), 120);
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("PANEL_TBXToolbarZoom"), QStringLiteral("FloatTop"), 0), 90);
  {
    Tf_main& w = Start();
    QToolBar* zoom = Toolbar(w, "TBXToolbarZoom");
    EXPECT_TRUE(zoom->isFloating());
    EXPECT_TRUE(zoom->isVisible());
    EXPECT_EQ(zoom->pos(), QPoint(120, 90));
    EXPECT_FALSE(Toolbar(w, "TBXToolbarFile")->isFloating());
    EXPECT_EQ(w.toolBarArea(zoom), Qt::TopToolBarArea);  // where it docks when dragged back
    CloseWindow();
  }

  // A place beyond every screen: the toolbar floats inside the screen's free area.
  TIniFile(IniFile()).WriteInteger(QStringLiteral("PANEL_TBXToolbarZoom"), QStringLiteral("FloatLeft"),
                                   40000);
  TIniFile(IniFile()).WriteInteger(QStringLiteral("PANEL_TBXToolbarZoom"), QStringLiteral("FloatTop"), -3000);
  Tf_main& w = Start();
  QToolBar* zoom = Toolbar(w, "TBXToolbarZoom");
  ASSERT_TRUE(zoom->isFloating());
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(screen.contains(zoom->frameGeometry())) << zoom->x() << "," << zoom->y();
}

TEST_F(MainWindowTest, PanelsMenuTogglesTheFiveToolbarsInItsOwnOrder) {
  Tf_main& w = Start();
  QStringList names;
  for (QAction* toggle : w.Action(QStringLiteral("NPanels"))->menu()->actions()) names << toggle->text();
  EXPECT_EQ(names, (QStringList{"Файл", "Операции", "Расчет", "Масштаб", "Правка"}));
  w.Action(QStringLiteral("NPanels"))->menu()->actions()[3]->trigger();
  EXPECT_TRUE(Toolbar(w, "TBXToolbarZoom")->isHidden());
}

// ---- help and About ----

TEST_F(MainWindowTest, HelpOpensTheGuideAndExplainsAMissingViewerButNotAMissingFile) {
  Tf_main& w = Start();
  QList<QUrl> opened;
  bool viewerPresent = false;
  w.SetUrlOpener([&](const QUrl& url) {
    opened << url;
    return viewerPresent;
  });

  w.SetHelpFile(Path(QStringLiteral("absent.pdf")));
  w.ShowHelp();
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_TRUE(prompts.informed.isEmpty());

  const QString guide = Path(QStringLiteral("help.pdf"));
  QFile(guide).open(QIODevice::WriteOnly);
  w.SetHelpFile(guide);
  w.Action(cmd::kHelp)->trigger();
  ASSERT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(guide)});
  ASSERT_EQ(prompts.informed.size(), 1);
  const QStringList lines = prompts.informed[0].split(u'\n');
  EXPECT_EQ(lines.value(0),
            QStringLiteral("У вас не установлен Adobe Reader, необходимый для чтения файла справки!"));
  EXPECT_FALSE(lines.value(1).isEmpty());
  EXPECT_EQ(lines.last(), QStringLiteral("Файл справки: ") + QDir::toNativeSeparators(guide));

  viewerPresent = true;
  w.ShowHelp();
  EXPECT_EQ(prompts.informed.size(), 1);
}

TEST(HelpGuide, TheBuildWritesAMultiPagePdfBesideTheProgram) {
  QFile pdf(QStringLiteral(QX_HELP_PDF));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << QX_HELP_PDF;
  const QByteArray bytes = pdf.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF-"));
  EXPECT_GE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "), 2);
}

// Qt's standard buttons and file dialogs speak Russian like the rest of the window.
TEST(QtTranslation, StandardButtonsReadRussian) {
  EnsureApplication();
  if (!QFile::exists(QtRussianTranslationFile()))
    GTEST_SKIP()
        << QtRussianTranslationFile().toStdString()
        << " is absent: qt6-translations-l10n is not installed (scripts/install-deps.sh installs it)";
  QTranslator* translator = InstallQtRussianTranslation(*qApp);
  ASSERT_NE(translator, nullptr);
  QDialogButtonBox box(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel |
                       QDialogButtonBox::Open);
  QStringList texts;
  for (const auto button :
       {QDialogButtonBox::Yes, QDialogButtonBox::No, QDialogButtonBox::Cancel, QDialogButtonBox::Open})
    texts << box.button(button)->text().remove(u'&');
  QCoreApplication::removeTranslator(translator);
  delete translator;
  EXPECT_EQ(texts, (QStringList{"Да", "Нет", "Отмена", "Открыть"}));
}

TEST_F(MainWindowTest, AboutBoxShowsTheFourPartVersion) {
  Tf_main& w = Start();
  TAboutBox box(&w);
  EXPECT_EQ(box.windowTitle(), QStringLiteral("О программе"));
  QStringList texts;
  for (const QLabel* label : box.findChildren<QLabel*>()) texts << label->text();
  EXPECT_TRUE(texts.contains(QStringLiteral("Qalvex: расчет времени блокировки")));
  EXPECT_TRUE(texts.contains(QStringLiteral("Версия ") + GetProgramVersion()));
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$"))
                  .match(GetProgramVersion())
                  .hasMatch());
}

}  // namespace
}  // namespace qx::test
