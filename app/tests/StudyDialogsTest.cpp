#include <QApplication>
#include <QChart>
#include <QComboBox>
#include <QCryptographicHash>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <set>

#include "app/StudyDialogs.h"
#include "app/StudyResultDialog.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/ModalWatch.h"
#include "charts/StudyChart.h"
#include "common/RegularFile.h"
#include "params/ui/NumberField.h"
#include "plan/ProjectFile.h"
#include "results/StudyResultFile.h"
#include "results/tests/SweepFixture.h"

using namespace qx;
using namespace qx::test;

namespace {

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void SetCell(QDialog& dialog, const QString& name, const QString& text) {
  auto* edit = dialog.findChild<QLineEdit*>(name);
  ASSERT_NE(edit, nullptr) << name.toStdString();
  ASSERT_TRUE(edit->isEnabled()) << name.toStdString();
  edit->setText(text);
}

// Ticks "варьировать" of a parameter and picks its distribution.
void Vary(QDialog& dialog, const char* parameter, TDistribution::TKind kind) {
  auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("StudyParameters"));
  const int row = StudyParameterIndex(QString::fromLatin1(parameter));
  table->item(row, 0)->setCheckState(Qt::Checked);
  dialog.findChild<QComboBox*>(QString::fromLatin1(parameter) + ".dist")->setCurrentIndex(kind);
}

// The rooms in a row with a short model time, saved as a project: what the runs calculate.
QString SaveRowProject(const QString& path, int tmodel) {
  FakeSeams fakes;
  TGraphicQX doc(nullptr, fakes.seams());
  BuildRoomsInARow(doc);
  doc.ModelParams.Tmodel = tmodel;
  doc.SetFireRoom(0);
  SaveProject2File(doc, path);
  return path;
}

TStudySetup TinyStudy(const QString& project, int samples) {
  TStudySetup setup;
  setup.Project = project;
  setup.Samples = samples;
  setup.Seed = 3;
  setup.FireRooms = TStudySetup::frAll;
  TDistribution qn;
  qn.Kind = TDistribution::dkUniform;
  qn.Min = 2e7;
  qn.Max = 6e7;
  setup.Parameters.push_back({StudyParameterIndex(QStringLiteral("Qn")), qn});
  return setup;
}

QStringList RowCells(const QTableWidget& table, int row) {
  QStringList cells;
  for (int c = 0; c < table.columnCount(); ++c) cells << table.item(row, c)->text();
  return cells;
}

// A share of the CSV's cells as the window shows it: "0.4215" as "42,2 %".
QString Percent(const QString& share) {
  return share.isEmpty() ? share : QLocale(QLocale::Russian).toString(share.toDouble() * 100, 'f', 1) + " %";
}

// The table the dialog shows, checked against the statistics of the same samples: the CSV's
// cells with the shares in percent and a dash for an interval too few samples give.
void ExpectTableOf(const TStudyResultDialog& dialog, const std::vector<TStudyPlace>& places,
                   const std::vector<TStudySampleResult>& samples, std::optional<double> evacuation) {
  const std::vector<TStudyPlaceSummary> rows = SummarisePlaces(places, samples, evacuation);
  const QTableWidget& table = dialog.Table();
  ASSERT_EQ(table.rowCount(), int(rows.size()));
  QStringList header;
  for (int c = 0; c < table.columnCount(); ++c) header << table.horizontalHeaderItem(c)->text();
  EXPECT_EQ(header, StudyPlacesHeader(evacuation));
  for (int r = 0; r < table.rowCount(); ++r) {
    QStringList expected = StudyPlacesCells(rows[std::size_t(r)], evacuation);
    expected[3] = Percent(expected[3]);
    if (evacuation) expected.back() = Percent(expected.back());
    for (int c = 5; c < 13; ++c)
      if ((c - 4) % 3 != 0 && expected[c].isEmpty()) expected[c] = QStringLiteral("—");
    EXPECT_EQ(RowCells(table, r), expected) << "row " << r;
  }
}

}  // namespace

TEST(StudyChart, DistributionFunctionStepsOncePerDistinctTimeAndEndsBelowOneForUnblockedSamples) {
  const std::vector<std::optional<double>> sorted = {10.0, 10.0, 20.5, std::nullopt};
  EXPECT_EQ(StudyCdfPoints(sorted, 60),
            (QList<QPointF>{{0, 0}, {10, 0}, {10, 0.5}, {20.5, 0.5}, {20.5, 0.75}, {60, 0.75}}));
  EXPECT_EQ(StudyCdfPoints({std::nullopt, std::nullopt}, 30), (QList<QPointF>{{0, 0}, {30, 0}}));
  EXPECT_TRUE(StudyCdfPoints({}, 30).isEmpty());
  EXPECT_EQ(StudyCdfCsv(sorted),
            QByteArray("\xEF\xBB\xBF\"Время, с\",\"Доля расчетов с блокированием к этому времени\"\n"
                       "10,0.5\n20.5,0.75\n"));
}

// Every kind of distribution, a weighted list of fire rooms, the counts: the file holds what was
// typed, and a dialog opened on it shows the same again.
TEST(StudySetupDialog, WritesWhatWasEnteredForEveryDistributionKindAndShowsItAgain) {
  EnsureApplication();
  FakeSeams fakes;
  TGraphicQX doc(nullptr, fakes.seams());
  BuildThreeRooms(doc);
  QTemporaryDir dir;
  const QString studyPath = dir.filePath(QStringLiteral("three.study.json"));
  ScriptedPrompts prompts;

  struct TEntry {
    const char* parameter;
    TDistribution::TKind kind;
    std::vector<std::pair<const char*, double>> fields;
  };
  const std::vector<TEntry> entries = {
      {"Qn", TDistribution::dkFixed, {{"value", 13.8}}},  // MJ/kg
      {"Vlin", TDistribution::dkUniform, {{"min", 0.0042}, {"max", 0.0108}}},
      {"PSIud_orig", TDistribution::dkTriangular, {{"min", 0.01}, {"mode", 0.0145}, {"max", 0.02}}},
      {"D", TDistribution::dkNormal, {{"mean", 53}, {"sd", 5.5}, {"min", 30}, {"max", 80}}},
      {"mf", TDistribution::dkLogNormal, {{"mean", 120}, {"sd", 40}, {"min", 0}, {"max", 600}}},
      {"evac.PeopleFactor", TDistribution::dkUniform, {{"min", 0.5}, {"max", 1.5}}},
      {"evac.PersonArea", TDistribution::dkTriangular, {{"min", 0.1}, {"mode", 0.113}, {"max", 0.125}}},
  };
  TStudySetup expected = DefaultStudySetup(doc, dir.filePath(QStringLiteral("three.qxt")));
  expected.Samples = 17;
  expected.Seed = 42;
  expected.FireRooms = TStudySetup::frList;
  expected.FireRoomList = {{0, 2}, {2, 0.5}};

  TStudySetupDialog dialog(DefaultStudySetup(doc, dir.filePath(QStringLiteral("three.qxt"))), doc, studyPath,
                           prompts);
  for (const TEntry& e : entries) {
    Vary(dialog, e.parameter, e.kind);
    TStudyParameter p{StudyParameterIndex(QString::fromLatin1(e.parameter)), {}};
    p.Dist.Kind = e.kind;
    for (const auto& [key, value] : e.fields) {
      SetCell(dialog, QString::fromLatin1(e.parameter) + '.' + key, QString::number(value, 'g', 17));
      const QString k = QString::fromLatin1(key);
      (k == "value"  ? p.Dist.Value
       : k == "min"  ? p.Dist.Min
       : k == "max"  ? p.Dist.Max
       : k == "mode" ? p.Dist.Mode
       : k == "mean" ? p.Dist.Mean
                     : p.Dist.Sd) = value;
    }
    if (QByteArrayView(e.parameter) == "Qn") p.Dist.Value *= 1e6;  // J/kg in the file
    expected.Parameters.push_back(p);
  }
  std::sort(expected.Parameters.begin(), expected.Parameters.end(),
            [](auto& a, auto& b) { return a.Index < b.Index; });
  // A field of another kind is not read: a broken text there stops nothing.
  dialog.findChild<QLineEdit*>(QStringLiteral("Vlin.mode"))->setText(QStringLiteral("x"));  // disabled
  dialog.findChild<QRadioButton*>(QStringLiteral("rbListedRooms"))->setChecked(true);
  auto* rooms = dialog.findChild<QTableWidget*>(QStringLiteral("StudyFireRooms"));
  rooms->item(0, 0)->setCheckState(Qt::Checked);
  rooms->item(2, 0)->setCheckState(Qt::Checked);
  SetCell(dialog, QStringLiteral("weight1"), QStringLiteral("2"));
  SetCell(dialog, QStringLiteral("weight3"), QStringLiteral("0,5"));
  SetCell(dialog, QStringLiteral("Samples"), QStringLiteral("17"));
  SetCell(dialog, QStringLiteral("Seed"), QStringLiteral("42"));
  dialog.accept();

  ASSERT_EQ(dialog.result(), QDialog::Accepted) << prompts.informed.join('\n').toStdString();
  EXPECT_TRUE(prompts.informed.isEmpty());
  const TStudySetup written = ReadStudySetup(FileBytes(studyPath));
  EXPECT_EQ(written, expected) << FileBytes(studyPath).toStdString();
  EXPECT_EQ(StudyProjectPath(written, studyPath), dir.filePath(QStringLiteral("three.qxt")));

  TStudySetupDialog again(written, doc, studyPath, prompts);
  EXPECT_EQ(again.Entered(), std::optional<TStudySetup>(expected));
  EXPECT_FALSE(again.findChild<QLineEdit*>(QStringLiteral("Vlin.mode"))->isEnabled());
  EXPECT_FALSE(again.findChild<QLineEdit*>(QStringLiteral("Nu.value"))->isEnabled()) << "not varied";
}

TEST(StudySetupDialog, ProposesTenPercentAroundTheProjectsValue) {
  EnsureApplication();
  FakeSeams fakes;
  TGraphicQX doc(nullptr, fakes.seams());
  BuildThreeRooms(doc);
  ScriptedPrompts prompts;
  TStudySetupDialog dialog(DefaultStudySetup(doc, QStringLiteral("/tmp/p.qxt")), doc,
                           QStringLiteral("/tmp/x"), prompts);
  Vary(dialog, "Qn", TDistribution::dkUniform);
  const std::optional<TStudySetup> setup = dialog.Entered();
  ASSERT_TRUE(setup);
  ASSERT_EQ(setup->Parameters.size(), 1u);
  EXPECT_DOUBLE_EQ(setup->Parameters[0].Dist.Min, 0.9 * doc.ModelParams.Qn);
  EXPECT_DOUBLE_EQ(setup->Parameters[0].Dist.Max, 1.1 * doc.ModelParams.Qn);
  EXPECT_EQ(setup->Samples, 200);
  EXPECT_EQ(setup->Seed, 1u);
}

// A wrong value is named, the dialog stays open and the study file keeps what it held.
TEST(StudySetupDialog, RefusesAWrongValueWithItsMessageAndWritesNothing) {
  EnsureApplication();
  FakeSeams fakes;
  TGraphicQX doc(nullptr, fakes.seams());
  BuildThreeRooms(doc);
  QTemporaryDir dir;
  const QString studyPath = dir.filePath(QStringLiteral("three.study.json"));
  const QByteArray before =
      WriteStudySetup(DefaultStudySetup(doc, dir.filePath(QStringLiteral("three.qxt"))));
  {
    QFile file(studyPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(before);
  }
  struct TCase {
    const char* parameter;  // nullptr: none varied
    TDistribution::TKind kind;
    const char* field;
    const char* text;
    const char* message;  // the start of what the user is told
    bool focused = true;  // the field typed in takes the focus
  };
  const TCase cases[] = {
      {nullptr, {}, "Samples", "0", "Число расчетов должно быть целым числом от 1 до 1000000"},
      {nullptr, {}, "Samples", "2.5", "Число расчетов должно быть целым"},
      {nullptr, {}, "Seed", "", "Не заполнено поле \"Начальное число\""},
      {"Qn", TDistribution::dkFixed, "Qn.value", "1e",
       "Поле \"Низшая теплота сгорания материала (Q), МДж/кг: Значение\" содержит не число: \"1e\""},
      {"Qn", TDistribution::dkFixed, "Qn.value", "-1",
       "Параметр \"Низшая теплота сгорания материала (Q), МДж/кг\", поле \"Значение\": должно быть больше 0"},
      {"Vlin", TDistribution::dkUniform, "Vlin.max", "0",
       "Параметр \"Линейная скорость распространения пламени (vл), м/с\", поле \"Макс.\": должно быть больше "
       "минимума"},
      {"PSIud_orig", TDistribution::dkTriangular, "PSIud_orig.mode", "1",
       "Параметр \"Удельная массовая скорость выгорания горючей нагрузки (yF), кг/(м2·с)\", поле \"Мода\": "
       "должно быть от минимума до максимума"},
      {"D", TDistribution::dkNormal, "D.sd", "0",
       "Параметр \"Дымообразующая способность горящего материала (Dm), Hn·м2/кг\", поле \"Ст. откл.\": "
       "должно "
       "быть больше 0"},
      {"Lo2", TDistribution::dkLogNormal, "Lo2.min", "-0.5",
       "Параметр \"Удельное потребление кислорода на сгорание 1 кг горючей нагрузки (LO2), кг/кг\", поле "
       "\"Мин.\": не может быть меньше 0"},
      {"mf", TDistribution::dkLogNormal, "mf.mean", "0",
       "Параметр \"Количество горючей нагрузки на единицу площади (mf), кг/м2\", поле \"Среднее\": должно "
       "быть "
       "больше 0"},
      {"evac.StartDelay", TDistribution::dkUniform, "evac.StartDelay.max", "4000",
       "Параметр \"Время начала эвакуации, с\", поле \"Макс.\": не может быть больше 3600"},
      {"evac.PersonArea", TDistribution::dkFixed, "evac.PersonArea.value", "0",
       "Параметр \"Площадь проекции человека, м²\", поле \"Значение\": должно быть больше 0"},
      // The interval and the mean together: no one field is wrong.
      {"Qn", TDistribution::dkNormal, "Qn.mean", "1",
       "Параметр \"Низшая теплота сгорания материала (Q), МДж/кг\": интервал от минимума до максимума лежит "
       "дальше 8 стандартных отклонений от среднего",
       false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " = " + c.text);
    ScriptedPrompts prompts;
    TStudySetupDialog dialog(DefaultStudySetup(doc, dir.filePath(QStringLiteral("three.qxt"))), doc,
                             studyPath, prompts);
    if (c.parameter) Vary(dialog, c.parameter, c.kind);
    SetCell(dialog, QString::fromLatin1(c.field), QString::fromUtf8(c.text));
    dialog.show();
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(prompts.informed.size(), 1);
    EXPECT_TRUE(prompts.informed[0].startsWith(QString::fromUtf8(c.message)))
        << prompts.informed[0].toStdString();
    if (c.focused) {
      EXPECT_EQ(dialog.focusWidget(), dialog.findChild<QLineEdit*>(QString::fromLatin1(c.field)));
    }
    EXPECT_EQ(FileBytes(studyPath), before);
  }

  ScriptedPrompts prompts;
  TStudySetupDialog dialog(DefaultStudySetup(doc, dir.filePath(QStringLiteral("three.qxt"))), doc, studyPath,
                           prompts);
  dialog.findChild<QRadioButton*>(QStringLiteral("rbListedRooms"))->setChecked(true);
  dialog.accept();
  ASSERT_EQ(prompts.informed.size(), 1);
  EXPECT_EQ(prompts.informed[0], QStringLiteral("Отметьте хотя бы одно помещение с очагом."));
  EXPECT_EQ(FileBytes(studyPath), before);
}

TEST_F(MainWindowTest, StudyCommandFollowsTheSweepAndAsksToSaveANewProjectFirst) {
  Tf_main& w = Start();
  QAction* study = w.Action(QStringLiteral("tbxiStudy"));
  ASSERT_NE(study, nullptr);
  EXPECT_EQ(study->text(), QStringLiteral("Вероятностный расчет"));
  const QList<QAction*> menu = w.findChild<QMenu*>(QStringLiteral("CalcMenu"))->actions();
  const qsizetype at = menu.indexOf(study);
  ASSERT_GT(at, 0);
  EXPECT_EQ(menu[at - 1]->objectName(), QStringLiteral("tbxiSweep"));

  w.Plan().ModelParams.Nu = 1;
  prompts.answers.push_back(QMessageBox::Cancel);
  int setups = 0;
  ModalWatch watch(std::function<void(TStudySetupDialog&)>([&](TStudySetupDialog&) { ++setups; }));
  study->trigger();
  ASSERT_EQ(prompts.asked.size(), 1u);
  EXPECT_EQ(prompts.asked[0].caption, QStringLiteral("Вероятностный расчет"));
  EXPECT_TRUE(prompts.asked[0].text.endsWith(QStringLiteral("Сохранить проект?")));
  EXPECT_EQ(setups, 0);
  EXPECT_EQ(prompts.saveDialogs, 0);
}

// A damaged study file is said to be so; the setup starts from the defaults and the file stays
// as it is when the user does not run.
TEST_F(MainWindowTest, DamagedStudyFileStartsFromTheDefaultsAndIsKeptUntilARun) {
  const QString project = SaveRowProject(Path(QStringLiteral("row.qxt")), 5);
  const QString studyPath = Path(QStringLiteral("row.study.json"));
  EXPECT_EQ(StudyFilePath(project), studyPath);
  {
    QFile file(studyPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\"samples\": -3");
  }
  Tf_main& w = Start(project);
  std::optional<TStudySetup> shown;
  ModalWatch watch(std::function<void(TStudySetupDialog&)>([&](TStudySetupDialog& d) {
    shown = d.Entered();
    d.reject();
  }));
  w.Action(QStringLiteral("tbxiStudy"))->trigger();
  ASSERT_EQ(watch.Seen(), 1);
  ASSERT_EQ(prompts.informed.size(), 1);
  EXPECT_TRUE(prompts.informed[0].startsWith(QStringLiteral("Файл вероятностного расчета")))
      << prompts.informed[0].toStdString();
  EXPECT_TRUE(prompts.informed[0].contains(QStringLiteral("не прочитан")));
  ASSERT_TRUE(shown);
  EXPECT_EQ(*shown, DefaultStudySetup(w.Plan(), project));
  EXPECT_EQ(FileBytes(studyPath), QByteArray("{\"samples\": -3"));
}

// Through the window: the study set up last time comes back, runs on all cores, and the table
// shows the statistics of the samples the library computes for the same study.
TEST_F(MainWindowTest, StudyRunShowsTheStatisticsOfTheSamplesComputedDirectly) {
  const QString project = SaveRowProject(Path(QStringLiteral("row.qxt")), 8);
  const TStudySetup setup = TinyStudy(QStringLiteral("row.qxt"), 6);
  const QString studyPath = StudyFilePath(project);
  {
    QFile file(studyPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(WriteStudySetup(setup));
  }
  FakeSeams fakes;
  TGraphicQX doc(nullptr, fakes.seams());
  LoadProject2File(doc, project);
  const TStudyInput input(setup, doc);
  std::vector<int> numbers;
  for (int n = 1; n <= setup.Samples; ++n) numbers.push_back(n);
  const std::vector<TStudySampleResult> direct = RunStudySamples(input, numbers, 1);
  ASSERT_EQ(direct.size(), 6u);

  Tf_main& w = Start(project);
  ModalWatch setupWatch(std::function<void(TStudySetupDialog&)>([&](TStudySetupDialog& d) {
    EXPECT_EQ(d.Entered(), std::optional<TStudySetup>(setup)) << "the study file's setup comes back";
    Press(d, "btnAccept");
  }));
  bool looked = false;
  ModalWatch resultWatch(std::function<void(TStudyResultDialog&)>([&](TStudyResultDialog& d) {
    looked = true;
    EXPECT_FALSE(d.Summary().contains(QStringLiteral("прерван")));
    ExpectTableOf(d, input.Places(), direct, std::nullopt);
    // Each place's chart: a step per distinct blocking time, flat to the modelled time.
    for (int place = 0; place < int(input.Places().size()); ++place) {
      d.ShowPlace(place);
      std::set<double> distinct;
      int blocked = 0;
      for (const TStudySampleResult& s : direct)
        if (s.Times[std::size_t(place)]) distinct.insert(*s.Times[std::size_t(place)]), ++blocked;
      EXPECT_EQ(d.Chart().Line().count(), 2 + 2 * int(distinct.size())) << "place " << place;
      EXPECT_EQ(d.Chart().Line().at(d.Chart().Line().count() - 1), QPointF(8, blocked / 6.0));
    }
    d.EvacuationTime().setText(QStringLiteral("4"));
    ASSERT_TRUE(d.ApplyEvacuationTime());
    ExpectTableOf(d, input.Places(), direct, 4.0);
    d.EvacuationTime().setText(QStringLiteral("0"));
    EXPECT_FALSE(d.ApplyEvacuationTime());
    EXPECT_EQ(d.ShownEvacuationTime(), std::optional<double>(4.0));
  }));
  w.Action(QStringLiteral("tbxiStudy"))->trigger();
  EXPECT_EQ(setupWatch.Seen(), 1);
  EXPECT_TRUE(looked);
  // The evacuation time applied last is kept for the next run; the samples stay as set up.
  TStudySetup kept = setup;
  kept.EvacuationTime = 4;
  EXPECT_EQ(ReadStudySetup(FileBytes(studyPath)), kept);
  EXPECT_EQ(prompts.informed, QStringList{QStringLiteral("Время эвакуации должно быть больше 0.")});
  EXPECT_TRUE(w.isEnabled());
}

// "Прервать" keeps the samples finished: each the one the library computes, and the results say
// they are incomplete.
TEST(StudyProgressDialog, StopKeepsTheFinishedSamplesAndTheResultsSayTheyAreIncomplete) {
  EnsureApplication();
  QTemporaryDir dir;
  const QString project = SaveRowProject(dir.filePath(QStringLiteral("row.qxt")), 4);
  FakeSeams fakes;
  TGraphicQX doc(nullptr, fakes.seams());
  LoadProject2File(doc, project);
  const TStudySetup setup = TinyStudy(QStringLiteral("row.qxt"), 5);
  const TStudyInput input(setup, doc);

  TStudyProgressDialog progress(input, 1);
  QTimer::singleShot(0, &progress, [&] { progress.close(); });  // the close box, like Esc
  const std::vector<TStudySampleResult> kept = progress.Run();
  EXPECT_TRUE(progress.StopRequested());
  ASSERT_GE(kept.size(), 1u);
  ASSERT_LT(kept.size(), 5u);
  for (const TStudySampleResult& s : kept) EXPECT_EQ(s, input.RunSample(s.Number)) << "sample " << s.Number;

  ScriptedPrompts prompts;
  TStudyResultDialog results(input.Places(), {}, kept, setup.Samples, input.Tmodel(), std::nullopt, prompts);
  EXPECT_TRUE(results.Summary().contains(
      QStringLiteral("Расчет прерван: выполнено %1 из 5 расчетов, результаты неполные.").arg(kept.size())))
      << results.Summary().toStdString();
  ExpectTableOf(results, input.Places(), kept, std::nullopt);

  prompts.saveNames.push_back(dir.filePath(QStringLiteral("places.csv")));
  ASSERT_TRUE(results.SaveCsv());
  EXPECT_EQ(FileBytes(dir.filePath(QStringLiteral("places.csv"))),
            StudyPlacesCsv(SummarisePlaces(input.Places(), kept), std::nullopt));
  results.ShowPlace(1);
  prompts.saveNames.push_back(dir.filePath(QStringLiteral("cdf.csv")));
  ASSERT_TRUE(results.SaveChartCsv());
  EXPECT_EQ(FileBytes(dir.filePath(QStringLiteral("cdf.csv"))), StudyCdfCsv(SortedPlaceTimes(kept, 1)));
  prompts.saveNames.push_back(dir.filePath(QStringLiteral("cdf.png")));
  ASSERT_TRUE(results.SaveChartPng());
  EXPECT_TRUE(FileBytes(dir.filePath(QStringLiteral("cdf.png"))).startsWith("\x89PNG"));
  prompts.saveNames.push_back(dir.filePath(QStringLiteral("no/such/folder/cdf.png")));
  EXPECT_FALSE(results.SaveChartPng());
  ASSERT_EQ(prompts.informed.size(), 1);
  EXPECT_TRUE(prompts.informed[0].startsWith(QStringLiteral("Не удалось сохранить файл")))
      << prompts.informed[0].toStdString();
}

// The setup names every value as the parameters dialog does, with its unit, and shows the heat
// of combustion in MJ/kg; the evacuation's values as the evacuation settings name them.
TEST(StudySetupDialog, NamesTheValuesAsTheParametersDialogWithTheirUnits) {
  EnsureApplication();
  FakeSeams fakes;
  TGraphicQX doc(nullptr, fakes.seams());
  BuildThreeRooms(doc);
  doc.ModelParams.Qn = 13.8e6;
  doc.EvacParams.StartDelay = 45;
  ScriptedPrompts prompts;
  TStudySetupDialog dialog(DefaultStudySetup(doc, QStringLiteral("/tmp/p.qxt")), doc,
                           QStringLiteral("/tmp/x"), prompts);
  auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("StudyParameters"));
  ASSERT_EQ(table->rowCount(), StudyParameterCount());
  const struct {
    const char* parameter;
    const char* caption;
    double shown;
  } cases[] = {
      {"Qn", "Низшая теплота сгорания материала (Q), МДж/кг", 13.8},
      {"Li[0]", "Удельное выделение угарного газа с 1 кг горючей нагрузки (LСO), кг/кг",
       doc.ModelParams.Li[0]},
      {"Nu", "Коэффициент полноты сгорания (η)", doc.ModelParams.Nu},
      {"evac.PeopleFactor", "Множитель числа людей", 1},
      {"evac.StartDelay", "Время начала эвакуации, с", 45},
      {"evac.PersonArea", "Площадь проекции человека, м²", doc.EvacParams.PersonArea},
  };
  for (const auto& c : cases) {
    const int row = StudyParameterIndex(QString::fromLatin1(c.parameter));
    EXPECT_EQ(table->item(row, 0)->text(), QString::fromUtf8(c.caption)) << c.parameter;
    EXPECT_EQ(table->item(row, 1)->text(), NumberFieldText(c.shown)) << c.parameter;
  }
  for (int row = 0; row < table->rowCount(); ++row)
    EXPECT_FALSE(table->item(row, 0)->text().startsWith(QString::fromLatin1(StudyParameterName(row))))
        << "no code names: " << table->item(row, 0)->text().toStdString();
  // Typed in MJ/kg, written in J/kg.
  Vary(dialog, "Qn", TDistribution::dkUniform);
  SetCell(dialog, QStringLiteral("Qn.min"), QStringLiteral("12"));
  SetCell(dialog, QStringLiteral("Qn.max"), QStringLiteral("15,5"));
  const std::optional<TStudySetup> setup = dialog.Entered();
  ASSERT_TRUE(setup);
  EXPECT_EQ(setup->Parameters.at(0).Dist.Min, 12e6);
  EXPECT_EQ(setup->Parameters.at(0).Dist.Max, 15.5e6);
}

// The results of a study of a project with people: shares in percent, the failure of the
// evacuation with its exact interval in the summary and per room in a column of its own, an
// empty interval said why, and the evacuation time's column brought into view.
TEST(StudyResultDialog, ShowsSharesInPercentAndTheFailureOfTheEvacuation) {
  EnsureApplication();
  const std::vector<TStudyPlace> places = {
      {QStringLiteral("А"), 0, 0}, {QStringLiteral("А / Т1"), 0, 1}, {QStringLiteral("Б"), 1, 0}};
  const std::vector<TStudyEvacRoom> evacRooms = {{0, QStringLiteral("А")}, {1, QStringLiteral("Б")}};
  std::vector<TStudySampleResult> samples(3);
  const std::optional<double> times[3][3] = {
      {5, 4, std::nullopt}, {7, 6, 20}, {std::nullopt, 9, std::nullopt}};
  const TStudyEvacOutcome outcomes[] = {{true, 0, {}}, {false, 12, {0, 1}}, {false, 4, {0}}};
  for (int i = 0; i < 3; ++i) {
    samples[std::size_t(i)].Number = i + 1;
    samples[std::size_t(i)].Times.assign(std::begin(times[i]), std::end(times[i]));
    samples[std::size_t(i)].Evac = outcomes[i];
  }
  EXPECT_EQ(StudyShareText(0.42149), QStringLiteral("42,1 %"));
  EXPECT_EQ(StudyShareText(1), QStringLiteral("100,0 %"));

  ScriptedPrompts prompts;
  TStudyResultDialog dialog(places, evacRooms, samples, 3, 30, std::nullopt, prompts);
  const TProbabilityInterval interval = ClopperPearsonInterval(2, 3, 0.95);
  EXPECT_TRUE(dialog.Summary().contains(
      QStringLiteral("Вероятность того, что эвакуация не обеспечена: 66,7 % (2 из 3 расчетов), доверительный "
                     "интервал 95 %: от %1 до %2.")
          .arg(StudyShareText(interval.Low), StudyShareText(interval.High))))
      << dialog.Summary().toStdString();
  EXPECT_EQ(StudyShareText(interval.High), QStringLiteral("99,2 %"));  // 0.975^(1/3)
  const QTableWidget& table = dialog.Table();
  const int last = table.columnCount() - 1;
  EXPECT_EQ(table.horizontalHeaderItem(last)->text(), QStringLiteral("Эвакуация не обеспечена"));
  EXPECT_EQ(RowCells(table, 0)[3], QStringLiteral("66,7 %"));  // А blocked in 2 of 3
  EXPECT_EQ(table.item(0, last)->text(), QStringLiteral("66,7 %"));
  EXPECT_EQ(table.item(1, last)->text(), QString()) << "a calculation point has no people of its own";
  EXPECT_EQ(table.item(2, last)->text(), QStringLiteral("33,3 %"));
  // With 3 samples the 5 % percentile has no lower end: 72 samples are the fewest that give one.
  EXPECT_EQ(table.item(0, 5)->text(), QStringLiteral("—"));
  EXPECT_EQ(table.item(0, 5)->toolTip(), QStringLiteral("интервал не определен: менее 72 выборок"));

  dialog.show();
  std::optional<double> kept;
  dialog.EvacuationTimeApplied = [&](std::optional<double> t) { kept = t; };
  dialog.EvacuationTime().setText(QStringLiteral("6,5"));
  ASSERT_TRUE(dialog.ApplyEvacuationTime());
  EXPECT_EQ(kept, 6.5);
  const int column = table.columnCount() - 2;
  EXPECT_EQ(table.item(0, column)->text(), QStringLiteral("33,3 %"));  // 5 < 6.5; 7 is not
  QApplication::processEvents();
  EXPECT_TRUE(table.viewport()->rect().intersects(table.visualItemRect(table.item(0, column))));
}

// A study stopped in the window continues from its result file beside the project: "Продолжить"
// computes only the samples it lacks (sample 1, planted with its own times, is kept as it is)
// and the file becomes the whole study.
TEST_F(MainWindowTest, StoppedStudyContinuesFromItsResultFile) {
  const QString project = SaveRowProject(Path(QStringLiteral("row.qxt")), 8);
  const TStudySetup setup = TinyStudy(QStringLiteral("row.qxt"), 5);
  {
    QFile file(StudyFilePath(project));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(WriteStudySetup(setup));
  }
  FakeSeams fakes;
  TGraphicQX doc(nullptr, fakes.seams());
  LoadProject2File(doc, project);
  const TStudyInput input(setup, doc);
  TStudyRunInfo info = StudyRunInfoOf(input);
  info.ProjectSha256 =
      QString::fromLatin1(QCryptographicHash::hash(FileBytes(project), QCryptographicHash::Sha256).toHex());
  std::vector<TStudySampleResult> all = RunStudySamples(input, {1, 2, 3, 4, 5}, 1);
  std::vector<TStudySampleResult> stopped = {all[0], all[2]};
  for (auto& t : stopped[0].Times) t = 0.5;
  all[0] = stopped[0];
  const QString resultPath = StudyResultFilePath(project);
  EXPECT_EQ(resultPath, Path(QStringLiteral("row.study.result.json")));
  {
    QFile file(resultPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(StudyResultJson(info, stopped, std::nullopt));
  }

  Tf_main& w = Start(project);
  {
    ModalWatch setupWatch(std::function<void(TStudySetupDialog&)>([&](TStudySetupDialog& d) {
      auto* resume = d.findChild<QPushButton*>(QStringLiteral("btnResume"));
      ASSERT_NE(resume, nullptr);
      EXPECT_EQ(resume->text(), QStringLiteral("Продолжить"));
      resume->click();
    }));
    std::optional<QString> summary;
    ModalWatch resultWatch(std::function<void(TStudyResultDialog&)>([&](TStudyResultDialog& d) {
      summary = d.Summary();
      ExpectTableOf(d, input.Places(), all, std::nullopt);
    }));
    w.Action(QStringLiteral("tbxiStudy"))->trigger();
    ASSERT_EQ(setupWatch.Seen(), 1);
    ASSERT_TRUE(summary);
    EXPECT_FALSE(summary->contains(QStringLiteral("прерван"))) << summary->toStdString();
    EXPECT_EQ(FileBytes(resultPath), StudyResultJson(info, all, std::nullopt));
  }

  // The whole study has nothing to continue.
  ModalWatch again(std::function<void(TStudySetupDialog&)>([&](TStudySetupDialog& d) {
    EXPECT_EQ(d.findChild<QPushButton*>(QStringLiteral("btnResume")), nullptr);
  }));
  w.Action(QStringLiteral("tbxiStudy"))->trigger();
  EXPECT_EQ(again.Seen(), 1);
}
