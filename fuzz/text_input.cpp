// Text the user types into number fields and the fire-load look-ups over any UTF-8 input: the
// number parsers agree with each other and the look-ups stay inside the tables.

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "common/FloatUtils.h"
#include "fuzz/FuzzSupport.h"
#include "params/DataModule_FireParams.h"
#include "params/ReferenceTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the locale, so that both decimal separators are tried.
  QLocale::setDefault(data[0] & 1 ? QLocale(QLocale::Russian) : QLocale::c());
  const QString text = QString::fromUtf8(qx::fuzz::Bytes(data + 1, size - 1));

  const bool isNumber = qx::IsFloatText(text);
  QX_FUZZ_CHECK(qx::TextToFloatDef(text, 42) == 42 || isNumber);
  if (isNumber) {
    const double value = qx::TextToFloat(text);  // must not throw
    QX_FUZZ_CHECK(qx::TextToFloatDef(text, 42) == value);
    // The short text keeps 15 decimals or 15 significant digits, so it reads back within that
    // precision; at the very top of the range those digits round beyond the largest double.
    if (std::abs(value) < 1e308) {
      const double back = qx::TextToFloat(qx::FloatToShortText(value));
      QX_FUZZ_CHECK(std::abs(back - value) <= std::max(1e-14 * std::abs(value), 5.1e-16));
    }
  } else {
    bool threw = false;
    try {
      qx::TextToFloat(text);
    } catch (const qx::EConvertError&) {
      threw = true;
    }
    QX_FUZZ_CHECK(threw);
  }
  (void)qx::TextToFloatDef(qx::NormalizeNumberText(text), 0);
  for (int caret = 0; caret <= text.size() && caret < 4; ++caret)
    (void)qx::FilterFloatKey(text.isEmpty() ? QChar(u'1') : text.back(), text, int(size % 5), caret);

  static qx::TDataModule_FireParams fireParams;
  const int id = fireParams.TavrinIDByGorNagruzkaText(text);
  QX_FUZZ_CHECK(id == -1 || (id >= 1 && id <= fireParams.DSTavrin().RecordCount()));
  for (int row : fireParams.TavrinRowsWithNameContaining(text))
    QX_FUZZ_CHECK(row >= 0 && row < fireParams.DSTavrin().RecordCount());
  int cachedId = 0;
  (void)fireParams.GorNagruzkaLiteraturaText(text, cachedId);
  QX_FUZZ_CHECK(cachedId <= 0 || cachedId <= fireParams.DSTavrin().RecordCount());
  QX_FUZZ_CHECK(fireParams.TableByDataSource(text) == nullptr ||
                fireParams.TableByDataSource(text)->DataSourceName().compare(text, Qt::CaseInsensitive) == 0);
  return 0;
}
