#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <cstdio>

#include "charts/ChartPictures.h"
#include "engine/EngineResult.h"
#include "plan/GraphicQX.h"
#include "plan/ProjectFile.h"
#include "results/NumberText.h"
#include "results/PlanFloorPictures.h"
#include "results/ProjectRun.h"
#include "results/Report.h"

// A word processor is the reader of the RTF report: LibreOffice converts reports of the
// example projects to text and to PDF, and what the engineer needs must be in there.

using namespace qx;

namespace {

struct Converted {
  QString text;
  QByteArray pdf;
};

class OfficeReport : public ::testing::Test {
 protected:
  void SetUp() override {
    soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty())
      GTEST_SKIP() << "soffice not found: install LibreOffice (libreoffice-writer-nogui; "
                      "QX_WITH_OFFICE=1 scripts/install-deps.sh) to check the reports with a word processor";
    QLocale::setDefault(QLocale::c());
    // QX_KEEP_REPORTS=1 keeps the reports and their conversions for a look at the pages.
    dir.setAutoRemove(qEnvironmentVariableIsEmpty("QX_KEEP_REPORTS"));
    if (!dir.autoRemove()) std::printf("Reports kept in %s\n", qPrintable(dir.path()));
  }

  // Converts every report in `dir` to the format; one start of LibreOffice for all of them.
  void convert(const QString& format, const QStringList& files) {
    QProcess office;
    office.setWorkingDirectory(dir.path());
    QStringList args{"-env:UserInstallation=" + QUrl::fromLocalFile(dir.filePath("profile")).toString(),
                     "--headless",
                     "--convert-to",
                     format,
                     "--outdir",
                     dir.path()};
    office.start(soffice, args + files);
    ASSERT_TRUE(office.waitForFinished(600000)) << "LibreOffice did not finish";
    ASSERT_EQ(office.exitCode(), 0) << office.readAllStandardError().toStdString();
  }

  QString soffice;
  QTemporaryDir dir;
};

// Pictures of the document with different data; a word processor stores equal ones once.
int distinctPictures(const QByteArray& rtf) {
  QSet<QByteArray> pictures;
  for (qsizetype at = rtf.indexOf("{\\pict"); at >= 0; at = rtf.indexOf("{\\pict", at + 1))
    pictures.insert(rtf.mid(at, rtf.indexOf('}', at) - at));
  return int(pictures.size());
}

QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST_F(OfficeReport, ExampleReportsShowHeadingsBlockingTimesFloorNamesAndPictures) {
  const QStringList projects{"office", "atrium", "warehouse-with-background"};
  struct Expected {
    QStringList texts;
    int pictures = 0;
  };
  std::vector<Expected> expected;
  QStringList reports;
  for (const QString& name : projects) {
    TGraphicQX document;
    LoadProject2File(document, QStringLiteral(QX_EXAMPLES_DIR "/") + name + ".qxt");
    document.ModelParams.Tmodel = std::min(document.ModelParams.Tmodel, 90);  // keeps the test short
    TProjectRun run = RunProjectCalculation(document);
    ASSERT_TRUE(run.Error.isEmpty()) << run.Error.toStdString();
    TEngineResult& zm = run.Result;
    Expected e;
    for (const auto& room : zm.Room) {
      TRoomData& own = room->GetItem(0);
      own.in_report = true;
      e.texts << own.name << FormatRounded(own.GetMinOFP_T(), 4);
    }
    TPlanFloorPictures floors(document);
    for (int f = 0; f < floors.FloorCount(); ++f) e.texts << floors.FloorName(f);

    TResultChart chart;
    TChartPictures charts(chart);
    TReport report(zm, {.ShowResStep = 10,
                        .ShowOFPInTables = true,
                        .ShowChartsOfAverageVolumeValues = true,
                        .ShowTablesOfAverageVolumeValues = true,
                        .InsertStageImages = true});
    report.Charts = &charts;
    report.Floors = &floors;
    report.GenerateReport();
    report.SaveReport(dir.filePath(name + ".rtf"));
    e.pictures = distinctPictures(report.rtfsrc().Bytes());
    EXPECT_GT(e.pictures, floors.FloorCount() + 9) << "floor plans and charts";
    expected.push_back(e);
    reports << name + ".rtf";
  }

  convert("txt:Text", reports);
  convert("pdf", reports);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const QString name = projects[int(i)];
    const QString text = QString::fromUtf8(readFile(dir.filePath(name + ".txt")));
    ASSERT_FALSE(text.isEmpty()) << name.toStdString();
    for (const char* heading :
         {"Исходные данные", "Размеры помещений", "Таблица результатов", "Графики среднеобъемных значений",
          "Графики развития ОФП", "Таблицы среднеобъемных значений", "Таблицы значений ОФП"})
      EXPECT_TRUE(text.contains(QString::fromUtf8(heading))) << name.toStdString() << ": " << heading;
    for (const QString& t : expected[i].texts)
      EXPECT_TRUE(text.contains(t)) << name.toStdString() << ": " << t.toStdString();

    const QByteArray pdf = readFile(dir.filePath(name + ".pdf"));
    ASSERT_FALSE(pdf.isEmpty()) << name.toStdString();
    EXPECT_EQ(pdf.count("/Subtype/Image"), expected[i].pictures) << name.toStdString();
  }
}
