#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QFile>
#include <QObject>
#include <QUrl>

#include "results/Report.h"
#include "results/tests/ResultsFixture.h"

using namespace qx;

namespace {

// Stands in for the desktop's handler of files: records what it was asked to open.
class OpenedFiles : public QObject {
  Q_OBJECT
 public:
  QStringList files;
 public slots:
  void open(const QUrl& url) { files << url.toLocalFile(); }
};

}  // namespace

TEST(OpenReport, SavesEachReportUnderANewRtfNameAndHandsItToTheDesktop) {
  qx::test::HandMadeRun run(1, 5);
  run.AddRoom("A");
  const qx::test::TTitleFolder titles;
  TReport report(*run.zm, {.ShowOFPInChart = false});
  report.TitleFolder = titles.path();
  report.GenerateReport();

  OpenedFiles opened;
  QDesktopServices::setUrlHandler("file", &opened, "open");
  const QString first = report.OpenReport();
  const QString second = report.OpenReport();
  QDesktopServices::unsetUrlHandler("file");

  EXPECT_EQ(opened.files, (QStringList{first, second}));
  EXPECT_NE(first, second);
  for (const QString& name : {first, second}) {
    EXPECT_TRUE(name.endsWith(".rtf")) << name.toStdString();
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), report.rtfsrc().Bytes());
    file.remove();
  }
}

#include "OpenReportTest.moc"
