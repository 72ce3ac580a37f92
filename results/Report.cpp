#include "results/Report.h"

#include <QDir>
#include <QFile>

#include "common/AtomicFile.h"
#include "common/ProgramFiles.h"
#include "common/RegularFile.h"
#include "engine/EngineResult.h"
#include "results/EvacReport.h"
#include "results/NumberText.h"
#include "results/ProemList.h"
#include "results/ReportSections.h"
#include "results/ReportTables.h"
#include "results/RtfWriter.h"

namespace qx {

namespace {

const QString kF1 = QStringLiteral("f1");

}  // namespace

TReport::TReport(const TEngineResult& AResult, const TReportParams& AParams)
    : FResult(AResult), FParams(AParams) {
  FParams.ShowChartsOfAverageVolumeValues = FParams.ShowOFPInChart && FParams.ShowChartsOfAverageVolumeValues;
  FParams.ShowTablesOfAverageVolumeValues =
      FParams.ShowOFPInTables && FParams.ShowTablesOfAverageVolumeValues;
}

QString TReport::TitleFileName(int proizvodKol) {
  switch (proizvodKol) {
    case mccefry:
      return QStringLiteral("header2");
    case NFPA92B:
      return QStringLiteral("header3");
    default:
      return QStringLiteral("header1");
  }
}

void TReport::GenerateReport() {
  RtfStream& s = Frtfsrc;
  WriteRtfHeader(s, QStringLiteral("1"));
  PasteTitle();
  WriteRtfEmptyLines(1, s);
  WriteSourceData();
  if (FParams.IncludeRooms || FParams.IncludeCalcPoints)
    WriteResultTable(FResult, s, FParams.IncludeRooms, FParams.IncludeCalcPoints, FParams.TbUnits);
  TReportProgressCount progress(Progress);
  const bool floors = FParams.InsertStageImages && Floors;
  if (floors) progress.AddToDo(Floors->FloorCount());
  if (BlockingMaps) progress.AddToDo(BlockingMaps->FloorCount());
  if (Evacuation) WriteEvacuationSection(*Evacuation, FResult, s, EvacuationRoutes, progress);
  if (Charts)
    WriteChartSections(FParams.ShowOFPInChart, FParams.ShowChartsOfAverageVolumeValues, AllGraphicInOneChart,
                       s, FResult, FParams.IncludeRooms, *Charts, &progress);
  if (FParams.ShowOFPInTables) {
    if (FParams.ShowTablesOfAverageVolumeValues) WriteAvgTables(FResult, s, FParams.ShowResStep);
    WriteOfpTables(FResult, s, FParams.ShowResStep);
  }
  if (floors) WriteFloorPictures(*Floors, QString(), progress);
  if (BlockingMaps)
    WriteFloorPictures(*BlockingMaps, QStringLiteral("Время блокирования помещений. "), progress);
  WriteRtfEnd(s);
}

void TReport::PasteTitle() {
  const QString name = TitleFileName(FResult.ModelParams.ProizvodKol);
  const QString path = TitleFolder.isEmpty() ? ProgramFile(name) : QDir(TitleFolder).filePath(name);
  const TFileReadResult title = ReadRegularFile(path, file_limits::kReportTitle);
  if (!title)
    throw EReportError(QStringLiteral("Не удалось прочитать заголовок отчета. %1").arg(title.error));
  Frtfsrc.WriteBytes(title.bytes);
  WriteRtfEmptyLines(1, Frtfsrc);
}

void TReport::WriteSourceData() {
  RtfStream& s = Frtfsrc;
  const TModelParams& mp = FResult.ModelParams;
  const auto P = [&s](const QString& text, const char* alignment, const char* size) {
    WriteRtfParagraph(text, QString::fromLatin1(alignment), kF1, QString::fromLatin1(size), s);
  };
  const auto C = [&s](const QString& text, const char* alignment) {
    WriteRtfTableCells(text, QString::fromLatin1(alignment), kF1, QStringLiteral("fs20"), s);
  };
  const auto R = [&s](int cells, int border) { WriteRtfTableRow(cells, border, s, QString(), 10000); };
  const auto F = [](double x) { return FormatGeneral(x); };
  const auto F2 = [](double x) { return FormatRounded(x, 2); };

  P(QStringLiteral("Исходные данные \\par"), "qc\\b", "fs28");
  WriteRtfEmptyLines(1, s);
  C(QStringLiteral("Параметр\\cell Единица измерения\\cell Значение\\cell"), "qc\\b");
  R(3, 30);
  C("Время моделирования\\cell c.\\cell " + F(mp.Tmodel) + "\\cell", "ql\\b0");
  R(3, 10);
  C("Начальная температура\\cell °K\\cell " + F(mp.T0) + "\\cell", "ql\\b0");
  R(3, 10);

  WriteRtfEmptyLines(1, s);
  P(QStringLiteral("Размеры помещений:  \\par"), "qc\\b", "fs24");
  C(QStringLiteral("Помещение №\\cell Площадь, м{\\super 2}.\\cell Периметр, м.\\cell Высота, м.\\cell"),
    "qc\\b");
  R(4, 30);
  for (const auto& room : FResult.Room) {
    const TRoomData& d = room->GetItem(0);
    C(RtfEscape(d.name) + "\\cell " + F2(d.S()) + "\\cell " + F2(d.P()) + "\\cell " + F2(d.Height) +
          "\\cell ",
      "ql\\b0");
    R(4, 10);
  }

  WriteRtfEmptyLines(1, s);
  P(QStringLiteral("Размеры проемов:  \\par"), "qc\\b", "fs24");
  C(QStringLiteral("Проем\\cell Ширина, м.\\cell Высота, м.\\cell Процент открытия\\cell"), "qc\\b");
  R(4, 30);
  ForEachProem(FResult.Proems, [&](int i, int j, const TProem& proem) {
    const QString name = ProemName(RtfEscape(FResult.Room[std::size_t(i)]->GetItem(0).name),
                                   RtfEscape(FResult.Room[std::size_t(j)]->GetItem(0).name), i == j);
    C(name + "\\cell " + F2(proem.Width()) + "\\cell " + F2(proem.Height) + "\\cell " +
          QString::number(proem.OpenPercent) + "\\cell",
      "ql\\b0");
    R(4, 10);
  });

  WriteRtfEmptyLines(1, s);
  P(QStringLiteral("Поверхность горения:  \\par"), "qc\\b", "fs24");
  P(QStringLiteral("Горючая нагрузка: "), "ql\\b", "fs24");
  P(RtfEscape(mp.GorNagruzkaText) + " (" + RtfEscape(FResult.GorNagruzkaLiteratura) + ")", "ql\\b0", "fs24");
  WriteRtfEmptyLines(1, s);

  C(QStringLiteral("Параметр\\cell Единица измерения\\cell Значение\\cell"), "ql\\b");
  R(3, 30);
  const bool halved = FResult.ochag_room >= 0 && FResult.ochag_room < FResult.RoomCount() &&
                      FResult.Room[std::size_t(FResult.ochag_room)]->AutoPAvl;
  QString psi = "\\u968\\'3f - Удельная массовая скорость выгорания\\cell кг/(м{\\super 2}·с)\\cell " +
                F(mp.PSIud_orig);
  if (halved)
    psi +=
        " (т.к. в помещении очага пожара имеется установка автоматического пожаротушения, принимаем "
        "уменьшенным "
        "в 2 раза, т.е. " +
        F(mp.PSIud_orig / 2) + ")";
  psi += "\\cell";
  const QString rows[] = {
      "\\u951\\'3f - Коэффициент полноты горения\\cell -\\cell " + F(mp.Nu) + "\\cell",
      "Q - Низшая теплота сгорания\\cell Дж/кг\\cell " + F(mp.Qn) + "\\cell",
      psi,
      mp.GorNagruzka == gnAqua
          ? "\\u961\\'3f{\\sub Ж} - Плотность жидкости\\cell кг/м{\\super 3}\\cell " + F(mp.RoJid) + "\\cell"
          : "v - Линейная скорость распространения пламени\\cell м/с\\cell " + F(mp.Vlin) + "\\cell",
      "L{\\sub O2} - Удельный расход кислорода\\cell кг/кг\\cell " + F(mp.Lo2) + "\\cell",
      "Dm - Дымообразующая способность горящего материала\\cell Нп·м{\\super 2}/кг\\cell " + F(mp.D) +
          "\\cell",
      "L{\\sub CO2} - Максимальный выход CO{\\sub 2}\\cell кг/кг\\cell " + F(mp.Li[1]) + "\\cell",
      "L{\\sub CO} - Максимальный выход CO\\cell кг/кг\\cell " + F(mp.Li[0]) + "\\cell",
      "L{\\sub HCl} - Максимальный выход HCl\\cell кг/кг\\cell " + F(mp.Li[2]) + "\\cell",
  };
  for (const QString& row : rows) {
    C(row, "ql\\b0");
    R(3, 10);
  }
  WriteRtfEmptyLines(2, s);
}

void TReport::WriteFloorPictures(IFloorPictures& floors, const QString& heading,
                                 TReportProgressCount& progress) {
  for (int f = 0; f < floors.FloorCount(); ++f) {
    const QImage picture = floors.FloorPicture(f, true);
    WriteRtfText(Frtfsrc, "\\page" +
                              RtfParagraph(RtfEscape(heading + floors.FloorName(f)), QStringLiteral("ql"),
                                           kF1, QStringLiteral("fs24")) +
                              "\\par");
    WritePngPicture(picture, Frtfsrc);
    progress.PictureDone();
  }
}

void TReport::SaveReport(const QString& fileName) const {
  if (const TFileWriteResult written = WriteFileAtomically(fileName, Frtfsrc.Bytes()); !written)
    throw EReportError(QStringLiteral("Не удалось сохранить отчет в файл \"%1\": %2")
                           .arg(QDir::toNativeSeparators(fileName), written.reason));
}

QString TReport::SaveTemporaryReport() const {
  QString name;
  const TFileWriteResult written = WriteNewUniqueFile(
      QDir(QDir::tempPath()).filePath(QStringLiteral("qalvex-report-XXXXXX.rtf")), Frtfsrc.Bytes(), name);
  if (!written)
    throw EReportError(QStringLiteral("Не удалось сохранить отчет во временный файл в папке \"%1\": %2")
                           .arg(QDir::toNativeSeparators(QDir::tempPath()), written.reason));
  return name;
}

}  // namespace qx
