#include "results/XmlReport.h"

#include <QBuffer>
#include <QGuiApplication>
#include <optional>

#include "engine/EngineResult.h"
#include "plan/GraphicQX.h"
#include "results/PlanFloorPictures.h"
#include "results/ProemList.h"
#include "results/ReportSections.h"
#include "results/ReportTables.h"
#include "results/RtfWriter.h"
#include "results/SizeTables.h"

namespace qx {

namespace {

TXmlElement& WriteNote(TXmlElement& element, const QString& text) {
  return element.SetAttribute("Note", text);
}

TXmlElement& addValue(TXmlElement& parent, const QString& name, const QString& value,
                      const QString& note = {}) {
  TXmlElement& child = parent.AddChild(name);
  child.Text = value;
  if (!note.isEmpty()) WriteNote(child, note);
  return child;
}

QString roomProemSizeName(bool withPersonCountColumn) {
  return withPersonCountColumn ? QStringLiteral("RoomProemSizeRtf")
                               : QStringLiteral("RoomProemSizeRtfNoPersonCountColumn");
}

const TRoomData& ownSet(const TEngineResult& zm, int r) { return zm.Room[std::size_t(r)]->GetItem(0); }

}  // namespace

TQxXmlReport::TQxXmlReport(const TEngineResult& AResult, const TGraphicQX& AGraphicQX, bool AIsShort)
    : FResult(AResult), FGraphicQx(AGraphicQX), FIsShort(AIsShort) {}

void TQxXmlReport::GenerateReport(const QString& FileName, const TReportParams& ReportParams) {
  TXmlDocument xml;
  GenerateReport(xml, ReportParams);
  xml.SaveToFile(FileName);
}

void TQxXmlReport::GenerateReport(TXmlDocument& Xml, const TReportParams& ReportParams) {
  TXmlElement& root = Xml.Root();
  if (!FIsShort) WriteSourceData(root);
  WriteRoomProemSizeRtf(root, true);
  WriteRoomProemSizeRtf(root, false);
  if (FIsShort) return;
  WriteTableResult(root);
  WriteFloorImages(root);
  WriteReportRtf(root, ReportParams);
}

void TQxXmlReport::WriteSourceData(TXmlElement& root) {
  const TModelParams& mp = FResult.ModelParams;
  const bool hasFireRoom = FResult.ochag_room >= 0 && FResult.ochag_room < FResult.RoomCount();
  const bool autoPAvl = hasFireRoom && FResult.Room[std::size_t(FResult.ochag_room)]->AutoPAvl;
  TXmlElement& source = WriteNote(root.FindOrCreate("SourceData"), QStringLiteral("Исходные данные"));
  addValue(source, "ModelParams.Tmodel", QString::number(mp.Tmodel), QStringLiteral("Время моделирования"));
  addValue(source, "ModelParams.T0", XmlFloat(mp.T0), QStringLiteral("Начальная температура"));
  addValue(source, "OchagRoomName", hasFireRoom ? ownSet(FResult, FResult.ochag_room).name : QString(),
           QStringLiteral("Название комнаты с очагом пожара"));

  TXmlElement& rooms = WriteNote(source.FindOrCreate("RoomSize"), QStringLiteral("Размеры помещений"));
  for (int r = 0; r < FResult.RoomCount(); ++r) {
    const TRoomData& d = ownSet(FResult, r);
    TXmlElement& room = rooms.AddChild("Room");
    addValue(room, "Index", QString::number(r));
    addValue(room, "Name", d.name, QStringLiteral("Помещение №"));
    addValue(room, "Floor", QString::number(d.floor), QStringLiteral("Индекс этажа"));
    addValue(room, "S", XmlFloat(d.S()), QStringLiteral("Площадь, м"));
    addValue(room, "P", XmlFloat(d.P()), QStringLiteral("Периметр, м."));
    addValue(room, "Height", XmlFloat(d.Height), QStringLiteral("Высота, м."));
    addValue(
        room, "AutoPAvl", XmlBool(autoPAvl),
        QStringLiteral("в помещении очага пожара имеется установка автоматического пожаротушения, PSIud_orig "
                       "принимаем уменьшенным в 2 раза"));
  }
  if (autoPAvl) source.FindOrCreate("AutoPAvl").Text = XmlBool(true);

  TXmlElement& proems = WriteNote(source.AddChild("ProemSize"), QStringLiteral("Размеры проемов"));
  ForEachProem(FResult.Proems, [&](int i, int j, const TProem& p) {
    TXmlElement& proem = proems.AddChild("Proem");
    addValue(proem, "Name", ProemName(ownSet(FResult, i).name, ownSet(FResult, j).name, i == j),
             QStringLiteral("Проем"));
    addValue(proem, "Width", XmlFloat(p.Width()), QStringLiteral("Ширина, м"));
    addValue(proem, "Height", XmlFloat(p.Height), QStringLiteral("Высота, м"));
    addValue(proem, "OpenPercent", QString::number(p.OpenPercent), QStringLiteral("Процент открытия"));
  });

  TXmlElement& gor = WriteNote(source.AddChild("Gor"), QStringLiteral("Поверхность горения"));
  addValue(gor, "GorNagruzkaId", QString::number(FGraphicQx.GorNagruzkaId()));
  addValue(gor, "GorNagruzkaText", mp.GorNagruzkaText);
  addValue(gor, "GorNagruzkaLiteratura", FResult.GorNagruzkaLiteratura);
  addValue(gor, "GorNagruzka", mp.GorNagruzkaText + " (" + FResult.GorNagruzkaLiteratura + ")",
           QStringLiteral("Поверхность горения"));
  TXmlElement& table =
      WriteNote(gor.AddChild("GorTable"), QStringLiteral("Параметр\\Единица измерения\\Значение"));
  const bool liquid = mp.GorNagruzka == gnAqua;
  table.SetAttribute("FZoneMath.ModelParams.GorNagruzka",
                     liquid ? QStringLiteral("gnAqua") : QStringLiteral("gnHard"));
  struct Item {
    QString note, unit;
    double value;
  };
  const Item items[] = {
      {QStringLiteral("η - Коэффициент полноты горения"), QStringLiteral("-"), mp.Nu},
      {QStringLiteral("Q - Низшая теплота сгорания"), QStringLiteral("Дж/кг"), mp.Qn},
      {QStringLiteral("ψ - Удельная массовая скорость выгорания"), QStringLiteral("кг/(м2•с)"),
       mp.PSIud_orig},
      liquid ? Item{QStringLiteral("ρ - Плотность жидкости"), QStringLiteral("кг/м3"), mp.RoJid}
             : Item{QStringLiteral("v - Линейная скорость распространения пламени"), QStringLiteral("м/с"),
                    mp.Vlin},
      {QStringLiteral("LO2 - Удельный расход кислорода"), QStringLiteral("кг/кг"), mp.Lo2},
      {QStringLiteral("Dm - Дымообразующая способность горящего материала"), QStringLiteral("Нп•м2/кг"),
       mp.D},
      {QStringLiteral("LCO2 - Максимальный выход CO2"), QStringLiteral("кг/кг"), mp.Li[1]},
      {QStringLiteral("LCO - Максимальный выход CO"), QStringLiteral("кг/кг"), mp.Li[0]},
      {QStringLiteral("LHCl - Максимальный выход HCl"), QStringLiteral("кг/кг"), mp.Li[2]},
  };
  for (const auto& item : items)
    table.AddChild("Item")
        .SetAttribute("Note", item.note)
        .SetAttribute("Ed", item.unit)
        .SetAttribute("Value", XmlFloat(item.value));
}

void TQxXmlReport::WriteRoomProemSizeRtf(TXmlElement& root, bool withPersonCountColumn) {
  TSizeTables tables;
  tables.FloorCount = FGraphicQx.FloorList().Count();
  tables.FloorName = [this](int f) { return FGraphicQx.FloorList().GetFloorName(f); };
  tables.Floors = Floors;
  for (int r = 0; r < FResult.RoomCount(); ++r) {
    const TRoomData& d = ownSet(FResult, r);
    const TGraphicRoom* planRoom =
        r < int(FGraphicQx.Rooms.size()) ? FGraphicQx.Rooms[std::size_t(r)].get() : nullptr;
    tables.Rooms.push_back({d.name, d.S(), d.Height,
                            [planRoom](int f) { return planRoom && planRoom->InFloor(f); },
                            [floor = d.floor](int f) { return floor == f; }});
  }
  ForEachProem(FResult.Proems, [&](int i, int j, const TProem& p) {
    tables.Proems.push_back(
        {i, ProemName(RtfEscape(ownSet(FResult, i).name), RtfEscape(ownSet(FResult, j).name), i == j),
         p.Width(), p.Height});
  });
  root.AddChild(roomProemSizeName(withPersonCountColumn)).Text =
      qx::WriteRoomProemSizeRtf(tables, withPersonCountColumn);
}

void TQxXmlReport::WriteTableResult(TXmlElement& root) {
  TXmlElement& table = WriteNote(root.FindOrCreate("TableResult"), QStringLiteral("Таблица результатов"));
  table.SetAttribute(
      "Columns",
      QStringLiteral("RoomIndex; CheckPointIndex; room.Name; room.FullName; IsOchag; Помещение № / "
                     "Высота раб. зоны; Время блоки- рования, c.; Необхо- димое время, c.; По темпе- "
                     "ратуре, c.; По потере види- мости, c.; По недостатку кислорода, c.; По содержанию "
                     "углекислого газа, c.; По содержанию угарного газа, c.; По содержанию хлоро- "
                     "водорода, c.; По тепло- вому потоку, c.; "));
  // The gas columns carry their position counted from 1 in the name; brackets would make
  // the file unreadable to XML parsers, so the number follows the name directly.
  for (int r = 0; r < FResult.RoomCount(); ++r) {
    const TRoom& room = *FResult.Room[std::size_t(r)];
    for (int k = 0; k < room.DataListCount(); ++k) {
      const TRoomData& d = room.GetItem(k);
      table.AddChild("Item")
          .SetAttribute("RoomIndex", QString::number(r))
          .SetAttribute("CpIdx", QString::number(k))
          .SetAttribute("Name", d.name)
          .SetAttribute("FullName", d.FullName())
          .SetAttribute("CalcPointName", d.CalcPointName)
          .SetAttribute("IsOchag", XmlBool(d.IsOchag))
          .SetAttribute("Square", XmlFloat(d.S()))
          .SetAttribute("FullNameWithOchag", d.FullNameWithOchag())
          .SetAttribute("GetMinOFP_T", XmlFloat(d.GetMinOFP_T()))
          .SetAttribute("GetMinOFP_T_Need", XmlFloat(d.GetMinOFP_T_Need()))
          .SetAttribute("t_OFP_T", XmlFloat(d.t_OFP_T))
          .SetAttribute("t_OFP_L", XmlFloat(d.t_OFP_L))
          .SetAttribute("t_OFP_RoO2", XmlFloat(d.t_OFP_RoO2))
          .SetAttribute("t_OFP_Roi2", XmlFloat(d.t_OFP_Roi[1]))
          .SetAttribute("t_OFP_Roi1", XmlFloat(d.t_OFP_Roi[0]))
          .SetAttribute("t_OFP_Roi3", XmlFloat(d.t_OFP_Roi[2]))
          .SetAttribute("t_OFP_q", XmlFloat(d.t_OFP_q));
    }
  }
}

void TQxXmlReport::WriteFloorImages(TXmlElement& root) {
  TXmlElement& images = root.FindOrCreate("FloorImages");
  if (!Floors) return;
  const bool hasFireRoom = FResult.ochag_room >= 0 && FResult.ochag_room < FResult.RoomCount();
  for (int f = 0; f < Floors->FloorCount(); ++f) {
    QByteArray png = EncodePng(Floors->FloorPicture(f, true));
    QBuffer buffer(&png);
    buffer.open(QIODevice::ReadOnly);
    TXmlElement& item = images.AddChild("Item");
    item.SetAttribute("FloorIndex", QString::number(f))
        .SetAttribute("IsFloorWithOchag",
                      XmlBool(hasFireRoom && ownSet(FResult, FResult.ochag_room).floor == f))
        .SetAttribute("FloorName", Floors->FloorName(f));
    item.Text = StreamToBase64(buffer);
  }
}

void TQxXmlReport::WriteReportRtf(TXmlElement& root, const TReportParams& options) {
  RtfStream s;
  WriteRtfHeader(s, QStringLiteral("1"));
  if (options.IncludeRooms || options.IncludeCalcPoints)
    WriteResultTable(FResult, s, options.IncludeRooms, options.IncludeCalcPoints, options.TbUnits);
  if (options.ShowOFPInChart && Charts)
    WriteChartSections(options.ShowOFPInChart, options.ShowChartsOfAverageVolumeValues, AllGraphicInOneChart,
                       s, FResult, options.IncludeRooms, *Charts);
  if (options.ShowOFPInTables) {
    if (options.ShowTablesOfAverageVolumeValues) WriteAvgTables(FResult, s, options.ShowResStep);
    WriteOfpTables(FResult, s, options.ShowResStep);
  }
  WriteRtfEnd(s);
  root.AddChild("ZoneReport3").Text = s.Text();
}

void TQxXmlSouceReport::GenerateReport(const QString& FileName) {
  TXmlDocument xml;
  GenerateReport(xml);
  xml.SaveToFile(FileName);
}

void TQxXmlSouceReport::GenerateReport(TXmlDocument& Xml) {
  TableRoomProemSizeRtf(Xml.Root(), true);
  TableRoomProemSizeRtf(Xml.Root(), false);
}

void TQxXmlSouceReport::TableRoomProemSizeRtf(TXmlElement& AParentNode, bool AIsShowPersonCountColumn) {
  const TGraphicQX& doc = FGraphicQX;
  TSizeTables tables;
  tables.FloorCount = doc.FloorList().Count();
  tables.FloorName = [&doc](int f) { return doc.FloorList().GetFloorName(f); };
  tables.Floors = Floors;
  for (std::size_t i = 0; i < doc.Rooms.size(); ++i) {
    const TGraphicRoom* room = doc.Rooms[i].get();
    const auto onFloor = [room](int f) { return room->InFloor(f); };
    tables.Rooms.push_back({doc.GetRoomName(int(i)), room->GetS(), room->Height, onFloor, onFloor});
  }
  TArrayOfArrayOfProems proems(doc.Rooms.size());
  doc.DoorToQalvexProems(proems);
  ForEachProem(proems, [&](int i, int j, const TProem& p) {
    tables.Proems.push_back({i,
                             ProemName(RtfEscape(doc.Rooms[std::size_t(i)]->GetName()),
                                       RtfEscape(doc.Rooms[std::size_t(j)]->GetName()), i == j),
                             p.Width(), p.Height});
  });
  AParentNode.AddChild(roomProemSizeName(AIsShowPersonCountColumn)).Text =
      WriteRoomProemSizeRtf(tables, AIsShowPersonCountColumn);
}

bool CanDrawFloorPictures() {
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

void WriteXmlReport(const TEngineResult& result, TGraphicQX& plan, const QString& fileName,
                    const TXmlReportOptions& options, IChartPictures* charts) {
  std::optional<TPlanFloorPictures> floors;
  TQxXmlReport report(result, plan, options.IsShort);
  if (CanDrawFloorPictures()) report.Floors = &floors.emplace(plan);
  report.Charts = charts;
  report.AllGraphicInOneChart = options.AllGraphicInOneChart;
  report.GenerateReport(fileName, options.Params);
}

void WriteXmlSourceReport(TGraphicQX& plan, const QString& fileName) {
  std::optional<TPlanFloorPictures> floors;
  TQxXmlSouceReport report(plan);
  if (CanDrawFloorPictures()) report.Floors = &floors.emplace(plan);
  report.GenerateReport(fileName);
}

}  // namespace qx
