// Reading a DXF or DWG drawing through GDAL/OGR. The file's bytes are handed to OGR in memory,
// so the program's one reader of outside files (common/RegularFile.h) stays the only one.

#include "drawing/VectorDrawing.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <cpl_vsi.h>
#include <gdal.h>
#include <ogr_api.h>

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <atomic>
#include <map>
#include <mutex>

#include "drawing/DxfStructure.h"

namespace qx {

namespace {

void RegisterDrivers() {
  static std::once_flag once;
  std::call_once(once, [] { GDALAllRegister(); });
}

// What OGR says while a file is read: its errors, and the kinds of objects its DXF reader
// skips (which it tells only as debug messages).
struct TOgrMessages {
  QStringList errors;
  QStringList skippedKinds;
};

void CPL_STDCALL CollectMessage(CPLErr level, CPLErrorNum, const char* text) {
  auto* messages = static_cast<TOgrMessages*>(CPLGetErrorHandlerUserData());
  const QString message = QString::fromUtf8(text).trimmed();
  if (level == CE_Failure || level == CE_Fatal) {
    messages->errors << message;
    return;
  }
  static const QRegularExpression kSkipped(QStringLiteral("Ignoring one or more of entity '([^']+)'"));
  const QRegularExpressionMatch skipped = kSkipped.match(message);
  if (skipped.hasMatch() && !messages->skippedKinds.contains(skipped.captured(1)))
    messages->skippedKinds << skipped.captured(1);
}

// A GDAL option of this thread for as long as a file is read.
class TThreadOption {
 public:
  TThreadOption(const char* key, const char* value) : FKey(key) { CPLSetThreadLocalConfigOption(key, value); }
  ~TThreadOption() { CPLSetThreadLocalConfigOption(FKey, nullptr); }
  TThreadOption(const TThreadOption&) = delete;
  TThreadOption& operator=(const TThreadOption&) = delete;

 private:
  const char* FKey;
};

// Every OGR message of one reading goes to `messages`, debug ones included; restored after.
class TMessageCapture {
 public:
  explicit TMessageCapture(TOgrMessages& messages) { CPLPushErrorHandlerEx(&CollectMessage, &messages); }
  ~TMessageCapture() { CPLPopErrorHandler(); }
  TMessageCapture(const TMessageCapture&) = delete;
  TMessageCapture& operator=(const TMessageCapture&) = delete;

 private:
  TThreadOption FDebug{"CPL_DEBUG", "ON"};
};

// The bytes as an OGR file in memory for as long as it is read.
class TMemoryFile {
 public:
  TMemoryFile(const QByteArray& bytes, const QString& suffix) {
    static std::atomic<int> counter{0};
    FPath = QStringLiteral("/vsimem/qx-drawing-%1.%2").arg(++counter).arg(suffix).toUtf8();
    // OGR only reads it: the file opens read-only and the buffer stays ours.
    VSIFCloseL(VSIFileFromMemBuffer(FPath.constData(),
                                    reinterpret_cast<GByte*>(const_cast<char*>(bytes.constData())),
                                    vsi_l_offset(bytes.size()), FALSE));
  }
  ~TMemoryFile() { VSIUnlink(FPath.constData()); }
  TMemoryFile(const TMemoryFile&) = delete;
  TMemoryFile& operator=(const TMemoryFile&) = delete;
  const char* Path() const { return FPath.constData(); }

 private:
  QByteArray FPath;
};

struct TDatasetCloser {
  void operator()(void* dataset) const { GDALClose(dataset); }
};
struct TFeatureDestroyer {
  void operator()(void* feature) const { OGR_F_Destroy(feature); }
};
struct TGeometryDestroyer {
  void operator()(void* geometry) const { OGR_G_DestroyGeometry(geometry); }
};

// The lines of a geometry as paths; false when it holds none (a point, an empty one).
bool AddLines(OGRGeometryH geometry, int layer, std::vector<TDrawingPath>& paths) {
  if (!geometry || OGR_G_IsEmpty(geometry)) return false;
  if (OGR_G_HasCurveGeometry(geometry, TRUE)) {
    const std::unique_ptr<void, TGeometryDestroyer> linear(OGR_G_GetLinearGeometry(geometry, 0, nullptr));
    return AddLines(linear.get(), layer, paths);
  }
  switch (wkbFlatten(OGR_G_GetGeometryType(geometry))) {
    case wkbLineString:
    case wkbLinearRing: {
      TDrawingPath path{layer, {}};
      const int count = OGR_G_GetPointCount(geometry);
      path.Points.reserve(std::size_t(count));
      for (int i = 0; i < count; ++i)
        path.Points.emplace_back(OGR_G_GetX(geometry, i), OGR_G_GetY(geometry, i));
      if (path.Points.size() < 2) return false;
      paths.push_back(std::move(path));
      return true;
    }
    case wkbPoint:
    case wkbMultiPoint:
      return false;
    default: {
      // Polygons (their rings), collections, surfaces of faces: their parts.
      bool added = false;
      for (int i = 0; i < OGR_G_GetGeometryCount(geometry); ++i)
        added = AddLines(OGR_G_GetGeometryRef(geometry, i), layer, paths) || added;
      return added;
    }
  }
}

// The text height OGR's DXF reader gives in a label's style ("LABEL(...,s:2.5g,...)"), drawing
// units; 0 when it gives none.
double LabelHeight(OGRFeatureH feature) {
  const char* style = OGR_F_GetStyleString(feature);
  if (!style) return 0;
  static const QRegularExpression kSize(QStringLiteral("[(,]s:([0-9.eE+-]+)g"));
  const QRegularExpressionMatch size = kSize.match(QString::fromUtf8(style));
  return size.hasMatch() ? size.captured(1).toDouble() : 0;
}

QString NamedFile(const QString& fileName) { return QFileInfo(fileName).fileName(); }

}  // namespace

std::optional<QRectF> TVectorDrawing::Extent(const std::vector<bool>& layers) const {
  const auto taken = [&](int layer) {
    return layers.empty() || (layer < int(layers.size()) && layers[std::size_t(layer)]);
  };
  double left = 0, top = 0, right = 0, bottom = 0;
  bool any = false;
  const auto add = [&](QPointF p) {
    if (!any) {
      left = right = p.x();
      top = bottom = p.y();
      any = true;
    }
    left = std::min(left, p.x());
    right = std::max(right, p.x());
    top = std::min(top, p.y());
    bottom = std::max(bottom, p.y());
  };
  for (const TDrawingPath& path : Paths)
    if (taken(path.Layer))
      for (const QPointF& p : path.Points) add(p);
  for (const TDrawingText& text : Texts)
    if (taken(text.Layer)) add(text.At);
  if (!any) return std::nullopt;
  return QRectF(QPointF(left, top), QPointF(right, bottom));
}

TVectorDrawing ReadVectorDrawing(const QByteArray& bytes, const QString& fileName,
                                 const TReadProgress& progress) {
  RegisterDrivers();
  const QString suffix = QFileInfo(fileName).suffix().toLower();
  if (suffix != QLatin1String("dxf") && suffix != QLatin1String("dwg"))
    throw EDrawingError(
        QStringLiteral("Файл \"%1\" не является чертежом DXF, DWG или PDF.").arg(NamedFile(fileName)));
  const QString damaged = QStringLiteral("Файл \"%1\" поврежден или не читается как чертеж %2")
                              .arg(NamedFile(fileName), suffix.toUpper());
  if (suffix == QLatin1String("dxf") && IsBinaryDxf(bytes))
    throw EDrawingError(
        QStringLiteral("Файл \"%1\" — двоичный DXF, он не читается: сохраните чертеж как текстовый DXF.")
            .arg(NamedFile(fileName)));
  if (suffix == QLatin1String("dxf") && !IsWellFormedDxfText(bytes))
    throw EDrawingError(damaged + QStringLiteral(": строки файла не составляют пар код группы — значение."));
  TOgrMessages messages;
  const TMessageCapture capture(messages);
  // Files of AutoCAD 2007 and later hold their texts in UTF-8 whatever code page they name.
  const bool utf8 = suffix == QLatin1String("dxf") && DxfHeaderValue(bytes, "$ACADVER") >= "AC1021";
  const TThreadOption encoding("DXF_ENCODING", utf8 ? "UTF-8" : nullptr);
  const TMemoryFile file(bytes, suffix);
  static const char* const kDrivers[] = {"DXF", "CAD", nullptr};
  const std::unique_ptr<void, TDatasetCloser> dataset(
      GDALOpenEx(file.Path(), GDAL_OF_VECTOR | GDAL_OF_READONLY, kDrivers, nullptr, nullptr));
  if (!dataset) {
    const QString reason =
        messages.errors.isEmpty() ? QString() : QStringLiteral(": ") + messages.errors.last();
    throw EDrawingError(damaged + reason + '.');
  }
  TVectorDrawing drawing;
  if (suffix == QLatin1String("dxf")) drawing.HeaderUnit = DxfHeaderUnit(bytes);
  QHash<QString, int> layerIndex;
  std::map<int, int> withoutGeometry;  // layer -> objects
  qint64 read = 0;
  for (int l = 0; l < GDALDatasetGetLayerCount(dataset.get()); ++l) {
    OGRLayerH layer = GDALDatasetGetLayer(dataset.get(), l);
    OGR_L_ResetReading(layer);
    const OGRFeatureDefnH definition = OGR_L_GetLayerDefn(layer);
    const int layerField = OGR_FD_GetFieldIndex(definition, "Layer");
    const int textField = OGR_FD_GetFieldIndex(definition, "Text");
    while (true) {
      const std::unique_ptr<void, TFeatureDestroyer> feature(OGR_L_GetNextFeature(layer));
      if (!feature) break;
      if (++read % 1000 == 0 && progress && !progress(read))
        throw EDrawingError(QStringLiteral("Чтение чертежа прервано."));
      // A CAD layer of each feature; a reader without that field puts all in OGR's layer.
      const QString layerName = layerField >= 0
                                    ? QString::fromUtf8(OGR_F_GetFieldAsString(feature.get(), layerField))
                                    : QString::fromUtf8(OGR_L_GetName(layer));
      auto found = layerIndex.find(layerName);
      if (found == layerIndex.end()) {
        found = layerIndex.insert(layerName, int(drawing.Layers.size()));
        drawing.Layers << layerName;
      }
      const int index = found.value();
      OGRGeometryH geometry = OGR_F_GetGeometryRef(feature.get());
      const QString text = textField >= 0 && OGR_F_IsFieldSetAndNotNull(feature.get(), textField)
                               ? QString::fromUtf8(OGR_F_GetFieldAsString(feature.get(), textField)).trimmed()
                               : QString();
      if (!text.isEmpty() && geometry && wkbFlatten(OGR_G_GetGeometryType(geometry)) == wkbPoint) {
        drawing.Texts.push_back({index, QPointF(OGR_G_GetX(geometry, 0), OGR_G_GetY(geometry, 0)),
                                 LabelHeight(feature.get()), text});
        continue;
      }
      if (!AddLines(geometry, index, drawing.Paths)) ++withoutGeometry[index];
    }
  }
  if (!messages.errors.isEmpty())
    throw EDrawingError(damaged + QStringLiteral(": ") + messages.errors.first() + '.');
  if (drawing.Paths.empty() && drawing.Texts.empty())
    throw EDrawingError(
        QStringLiteral("В чертеже \"%1\" нет ни линий, ни текстов.").arg(NamedFile(fileName)));
  for (const QString& kind : messages.skippedKinds) drawing.Unread << QStringLiteral("объекты %1").arg(kind);
  for (const auto& [layer, count] : withoutGeometry)
    drawing.Unread
        << QStringLiteral("слой \"%1\": объектов без линий: %2").arg(drawing.Layers[layer]).arg(count);
  return drawing;
}

}  // namespace qx
