#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "plan/GraphicQX.h"
#include "results/XmlReport.h"
#include "results/tests/ReportFakes.h"
#include "results/tests/ResultsFixture.h"
#include "results/tests/XmlTestSupport.h"
#include "testsupport/QtPrinters.h"
#include "testsupport/plan/PlanFakes.h"

using namespace qx;
using namespace qx::test;

TEST(XmlFloat, NumberFormatCases) {
  struct Case {
    double x;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},
      {0.5, ".5"},
      {293.15, "293.15"},
      {0.0099, "9.9E-3"},
      {1.5e8, "1.50000E8"},
      {-0.25, "-.25"},
      {0.01, ".01"},
      {0.001, "1E-3"},
      {-0.005, "-5E-3"},
      {123456.7, "123457"},
      {12345678, "12345700"},
      {1234565, "1234560"},
      {99999999.9, "1.00000E8"},
      {20, "20"},
      {1.0 / 3, ".333333"},
      {600, "600"},
  };
  for (const Case& c : cases) EXPECT_EQ(XmlFloat(c.x), QString::fromLatin1(c.text)) << c.x;
}

TEST(XmlDocumentLayout, DeclarationTabsCrLfAndEscapes) {
  TXmlDocument xml;
  TXmlElement& a = xml.Root().AddChild("A");
  a.SetAttribute("Note", "x & \"y\" <z>");
  a.Text = QStringLiteral("1 < 2 & Этаж");
  a.AddChild("Deep").SetAttribute("Value", "");
  xml.Root().AddChild("B");
  const QByteArray bytes = xml.ToUtf8();
  EXPECT_EQ(bytes, QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<Root>\r\n"
                                  "\t<A Note=\"x &amp; &quot;y&quot; &lt;z&gt;\">1 &lt; 2 &amp; Этаж\r\n"
                                  "\t\t<Deep Value=\"\"/>\r\n\t</A>\r\n\t<B/>\r\n</Root>\r\n")
                       .toUtf8());
  const auto parsed = ParseXml(bytes);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->Find("A")->Attribute("Note"), "x & \"y\" <z>");
  EXPECT_EQ(parsed->Find("A")->Text.trimmed(), QStringLiteral("1 < 2 & Этаж"));
}

namespace {

// Two floors; "Зал" spans both, "Очаг" and "Склад" lie on floor 0 and 1; an opening from
// Очаг into Зал and one from Склад to the outside.
struct TwoFloorProject {
  FakeSeams fakes;
  TGraphicQX doc{nullptr, fakes.seams()};
  HandMadeRun run{1, 21, 600};

  TwoFloorProject() {
    doc.addFloor();
    doc.FloorList()[0]->Name = QStringLiteral("Первый этаж");
    doc.FloorList()[1]->Name = QStringLiteral("Второй {последний}");
    doc.SetGorNagruzkaId(7);
    AddRectRoom(doc, QRect(0, 0, 100, 100), 0);
    AddRectRoom(doc, QRect(100, 0, 100, 100), 0, 2);
    AddRectRoom(doc, QRect(0, 0, 100, 100), 1);
    run.AddRoom(QStringLiteral("Очаг"), 1, 0.5);
    run.AddRoom(QStringLiteral("Зал"));
    run.AddRoom(QStringLiteral("Склад"));
    run.Data(2).floor = 1;
    run.SetFireRoom(0);
    run.zm->ModelParams.T0 = 293.15;
    run.zm->ModelParams.GorNagruzkaText = QStringLiteral("Мебель");
    run.zm->GorNagruzkaLiteratura = QStringLiteral("Справочник");
    run.Data(0).t_OFP_T = 90;
    run.AddProem(0, 1, 0.9, 2, 100);
    run.AddProem(2, 2, 1.5, 1.2, 50);
  }
};

std::unique_ptr<TXmlElement> generate(TwoFloorProject& p, bool isShort, const TReportParams& options,
                                      IFloorPictures* floors, IChartPictures* charts) {
  TQxXmlReport report(*p.run.zm, p.doc, isShort);
  report.Floors = floors;
  report.Charts = charts;
  TXmlDocument xml;
  report.GenerateReport(xml, options);
  QString error;
  auto parsed = ParseXml(xml.ToUtf8(), &error);
  EXPECT_TRUE(parsed) << error.toStdString();
  return parsed;
}

QStringList floorBlocks(const QString& rtf) {
  // Text of each floor's block, from its name paragraph to the next one.
  QStringList blocks = rtf.split(QStringLiteral("{\\pard\\keepn\\qc\\b\\fs24\\f1 "));
  blocks.removeFirst();
  return blocks;
}

}  // namespace

TEST(XmlReport, FullReportReadsBackWithSourceDataResultsAndPictures) {
  QLocale::setDefault(QLocale::c());
  TwoFloorProject p;
  FakeFloors floors;
  floors.names = QStringList{QStringLiteral("Первый этаж"), QStringLiteral("Второй")};
  FakeCharts charts;
  TReportParams options;
  options.TbUnits = tbuMinutes;
  options.ShowOFPInTables = true;
  const auto root = generate(p, false, options, &floors, &charts);
  ASSERT_TRUE(root);
  EXPECT_EQ(root->Name(), "Root");
  EXPECT_EQ(ChildNames(*root),
            QStringList({"SourceData", "RoomProemSizeRtf", "RoomProemSizeRtfNoPersonCountColumn",
                         "TableResult", "FloorImages", "ZoneReport3"}));

  const TXmlElement& source = *root->Find("SourceData");
  EXPECT_EQ(ChildNames(source), QStringList({"ModelParams.Tmodel", "ModelParams.T0", "OchagRoomName",
                                             "RoomSize", "ProemSize", "Gor"}))
      << "no AutoPAvl element without extinguishing in the fire room";
  EXPECT_EQ(source.Find("ModelParams.T0")->Text, "293.15");
  EXPECT_EQ(source.Find("ModelParams.Tmodel")->Attribute("Note"), QStringLiteral("Время моделирования"));
  EXPECT_EQ(source.Find("OchagRoomName")->Text, QStringLiteral("Очаг"));
  const TXmlElement& firstRoom = *source.Find("RoomSize")->Children().front();
  EXPECT_EQ(firstRoom.Find("S")->Text, ".5");
  EXPECT_EQ(firstRoom.Find("AutoPAvl")->Text, "false");
  EXPECT_EQ(source.Find("RoomSize")->Children().back()->Find("Floor")->Text, "1");
  const TXmlElement& proems = *source.Find("ProemSize");
  ASSERT_EQ(proems.Children().size(), 2u);
  const QChar nb(0x00A0);
  EXPECT_EQ(proems.Children()[0]->Find("Name")->Text,
            QStringLiteral("из") + nb + "\"Очаг\"" + nb + "в" + nb + "\"Зал\"");
  EXPECT_EQ(proems.Children()[1]->Find("OpenPercent")->Text, "50");
  const TXmlElement& gor = *source.Find("Gor");
  EXPECT_EQ(gor.Find("GorNagruzkaId")->Text, "7");
  EXPECT_EQ(gor.Find("GorNagruzka")->Text, QStringLiteral("Мебель (Справочник)"));
  EXPECT_EQ(gor.Find("GorTable")->Attribute("FZoneMath.ModelParams.GorNagruzka"), "gnHard");
  EXPECT_EQ(gor.Find("GorTable")->Children().size(), 9u);

  const TXmlElement& table = *root->Find("TableResult");
  ASSERT_EQ(table.Children().size(), 4u);  // every result set, in the report or not
  const TXmlElement& fire = *table.Children().front();
  QStringList attributeNames;
  for (const auto& [name, value] : fire.Attributes()) attributeNames << name;
  EXPECT_EQ(attributeNames,
            QStringList({"RoomIndex", "CpIdx", "Name", "FullName", "CalcPointName", "IsOchag", "Square",
                         "FullNameWithOchag", "GetMinOFP_T", "GetMinOFP_T_Need", "t_OFP_T", "t_OFP_L",
                         "t_OFP_RoO2", "t_OFP_Roi2", "t_OFP_Roi1", "t_OFP_Roi3", "t_OFP_q"}));
  EXPECT_EQ(fire.Attribute("IsOchag"), "true");
  EXPECT_EQ(fire.Attribute("GetMinOFP_T_Need"), "72");
  EXPECT_EQ(table.Children()[1]->Attribute("CpIdx"), "1");

  const TXmlElement& images = *root->Find("FloorImages");
  ASSERT_EQ(images.Children().size(), 2u);
  EXPECT_EQ(images.Children()[0]->Attribute("IsFloorWithOchag"), "true");
  EXPECT_EQ(images.Children()[1]->Attribute("IsFloorWithOchag"), "false");
  EXPECT_EQ(images.Children()[1]->Attribute("FloorName"), QStringLiteral("Второй"));
  QImage png;
  EXPECT_TRUE(png.loadFromData(QByteArray::fromBase64(images.Children()[0]->Text.toLatin1()), "PNG"));
  EXPECT_EQ(png.size(), QSize(70, 50));

  const QString results = root->Find("ZoneReport3")->Text;
  EXPECT_TRUE(results.startsWith("{\\rtf1\\ansi\\ansicpg1251"));
  EXPECT_TRUE(results.contains("{\\b 1.5} \\cell 1.2\\cell 1.5\\cell"));  // minutes, the required time too
  EXPECT_TRUE(results.contains(QStringLiteral("Таблицы значений ОФП")));
  EXPECT_FALSE(results.contains(QStringLiteral("Таблицы среднеобъемных значений")));
  EXPECT_FALSE(results.contains(QStringLiteral("Исходные данные")));
  EXPECT_FALSE(charts.requests.empty());
}

TEST(XmlReport, SizeTablesListSpanningRoomsOnEveryFloorAndOpeningsUnderTheirOwnFloor) {
  QLocale::setDefault(QLocale::c());
  TwoFloorProject p;
  FakeFloors floors;
  floors.names = QStringList{"a", "b"};
  const auto root = generate(p, true, TReportParams{}, &floors, nullptr);
  ASSERT_TRUE(root);
  EXPECT_EQ(ChildNames(*root), QStringList({"RoomProemSizeRtf", "RoomProemSizeRtfNoPersonCountColumn"}));
  EXPECT_EQ(floors.requests,
            (std::vector<std::pair<int, bool>>{{0, false}, {1, false}, {0, false}, {1, false}}));

  const QString withCount = root->Find("RoomProemSizeRtf")->Text;
  const QStringList blocks = floorBlocks(withCount);
  ASSERT_EQ(blocks.size(), 2);
  EXPECT_TRUE(blocks[0].startsWith(QStringLiteral("Первый этаж\\par}{\\pict\\pngblip\\picw70")));
  EXPECT_TRUE(blocks[1].startsWith(QStringLiteral("Второй \\{последний\\}\\par}")));
  EXPECT_TRUE(
      blocks[0].contains(QStringLiteral("{\\pard\\intbl\\qc\\b\\fs20\\f1 Помещение №\\cell Площадь, "
                                        "м{\\super 2}.\\cell Высота, м \\cell Количество людей\\cell}"
                                        "{\\trowd\\trqc\\trbrdrt\\brdrs\\brdrw30")));
  EXPECT_TRUE(blocks[0].contains(
      QStringLiteral("{\\pard\\intbl\\qc\\b0\\fs20\\f1 Очаг\\cell 0.5\\cell 3\\cell \\cell}")));
  for (const QString& block : blocks)
    EXPECT_TRUE(block.contains(QStringLiteral("f1 Зал\\cell 20\\cell 3\\cell \\cell}")));
  EXPECT_FALSE(blocks[1].contains(QStringLiteral("Очаг\\cell")));
  EXPECT_TRUE(blocks[0].contains(QStringLiteral("\"Зал\"\\cell 0.9\\cell 2\\cell}")));
  EXPECT_FALSE(blocks[1].contains(QStringLiteral("\"Зал\"\\cell")));
  EXPECT_TRUE(blocks[1].contains(QStringLiteral("\"Склад\"") + QChar(0x00A0) +
                                 QStringLiteral("наружу\\cell 1.5\\cell 1.2\\cell}")));
  EXPECT_TRUE(
      withCount.endsWith(QStringLiteral("{\\pard\\qc\\b\\fs24\\f1 \\{Var_RoomProemSizeRtf\\}\\par}}")));
  EXPECT_GT(withCount.count("\\trqc"), 0);

  const QString without = root->Find("RoomProemSizeRtfNoPersonCountColumn")->Text;
  EXPECT_FALSE(without.contains(QStringLiteral("Количество людей")));
  EXPECT_TRUE(without.contains(QStringLiteral("f1 Зал\\cell 20\\cell 3\\cell}")));
}

TEST(XmlReport, ExtinguishingInTheFireRoomIsNotedAndSavingReplacesTheFile) {
  TwoFloorProject p;
  p.run.zm->Room[0]->AutoPAvl = true;
  QTemporaryDir dir;
  const QString path = dir.filePath("result.qxrep");
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(100000, 'x'));
  }
  TQxXmlReport report(*p.run.zm, p.doc, false);
  report.GenerateReport(path, TReportParams{});
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(
      bytes.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<Root>\r\n\t<SourceData Note="));
  const auto root = ParseXml(bytes);
  ASSERT_TRUE(root);
  const TXmlElement& source = *root->Find("SourceData");
  EXPECT_EQ(ChildNames(source).indexOf("AutoPAvl"), ChildNames(source).indexOf("RoomSize") + 1);
  EXPECT_EQ(source.Find("AutoPAvl")->Text, "true");
  EXPECT_EQ(source.Find("RoomSize")->Children().back()->Find("AutoPAvl")->Text, "true");

  EXPECT_THROW(report.GenerateReport(dir.filePath("missing/result.qxrep"), TReportParams{}), EReportError);
}

// A program without a QGuiApplication cannot draw plans: the reports are written without them.
TEST(XmlReport, WrittenWithoutFloorPlansWhereNoneCanBeDrawn) {
  ASSERT_FALSE(CanDrawFloorPictures());
  TwoFloorProject p;
  QTemporaryDir dir;
  WriteXmlReport(*p.run.zm, p.doc, dir.filePath("short.qxrepsrc"), {true, TReportParams{}, false}, nullptr);
  WriteXmlSourceReport(p.doc, dir.filePath("plan.qxrepsrc"));
  for (const char* name : {"short.qxrepsrc", "plan.qxrepsrc"}) {
    QFile file(dir.filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    const QByteArray bytes = file.readAll();
    const auto root = ParseXml(bytes);
    ASSERT_TRUE(root) << name;
    EXPECT_EQ(ChildNames(*root), QStringList({"RoomProemSizeRtf", "RoomProemSizeRtfNoPersonCountColumn"}))
        << name;
    EXPECT_EQ(floorBlocks(root->Find("RoomProemSizeRtf")->Text).size(), 2) << name;
    EXPECT_FALSE(bytes.contains("pngblip")) << name;
  }
}

TEST(XmlSourceReport, TablesComeFromThePlanAndUnnamedRoomsGoByIndex) {
  QLocale::setDefault(QLocale::c());
  FakeSeams fakes;
  TGraphicQX doc(nullptr, fakes.seams());
  doc.addFloor();
  AddRectRoom(doc, QRect(100, 0, 100, 100), 0, 2);  // no name, spans both floors
  AddRectRoom(doc, QRect(0, 0, 100, 100), 0).SetName(QStringLiteral("Холл"));
  doc.Rooms[0]->SetS(7);
  doc.Rooms[1]->SetS(12.346);
  TQxXmlSouceReport report(doc);

  TXmlDocument bare;
  report.GenerateReport(bare);
  auto root = ParseXml(bare.ToUtf8());
  ASSERT_TRUE(root);
  EXPECT_EQ(ChildNames(*root), QStringList({"RoomProemSizeRtf", "RoomProemSizeRtfNoPersonCountColumn"}));
  QStringList blocks = floorBlocks(root->Find("RoomProemSizeRtfNoPersonCountColumn")->Text);
  ASSERT_EQ(blocks.size(), 2);
  EXPECT_TRUE(blocks[0].contains(QStringLiteral("f1 Холл\\cell 12.35\\cell 3\\cell}")));
  const QRegularExpression noOpeningRows(QStringLiteral(
      "Проем\\\\cell Ширина, м.\\\\cell Высота, м.\\\\cell}\\{\\\\trowd\\\\trqc[^}]*\\\\row}\\{\\\\lang1"));
  for (const QString& block : blocks) {
    EXPECT_TRUE(block.contains(QStringLiteral("f1 0\\cell 7\\cell 3\\cell}")));
    EXPECT_TRUE(block.contains(noOpeningRows)) << "a plan without openings has only the header row";
  }

  AddRectDoor(doc, QRect(95, 40, 10, 20), 0);
  TXmlDocument withDoor;
  report.GenerateReport(withDoor);
  root = ParseXml(withDoor.ToUtf8());
  ASSERT_TRUE(root);
  blocks = floorBlocks(root->Find("RoomProemSizeRtf")->Text);
  ASSERT_EQ(blocks.size(), 2);
  const QChar nb(0x00A0);
  const QString opening =
      QStringLiteral("из") + nb + "\"\"" + nb + "в" + nb + "\"Холл\"\\cell 0.8\\cell 2\\cell}";
  for (const QString& block : blocks)
    EXPECT_TRUE(block.contains(opening)) << "listed with the spanning room on each floor";
}
