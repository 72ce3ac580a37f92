#include "app/ColorChooser.h"

#include <QAbstractItemView>
#include <QColorDialog>
#include <QPainter>
#include <QPixmap>
#include <array>

namespace qx {

namespace {

struct TNamedColor {
  TColor color;
  const char16_t* name;
};

// Standard and extended colours (0x00BBGGRR).
constexpr std::array kNamedColors = {
    TNamedColor{0x000000, u"Черный"},         TNamedColor{0x000080, u"Бордовый"},
    TNamedColor{0x008000, u"Зеленый"},        TNamedColor{0x008080, u"Оливковый"},
    TNamedColor{0x800000, u"Темно-синий"},    TNamedColor{0x800080, u"Пурпурный"},
    TNamedColor{0x808000, u"Сине-зеленый"},   TNamedColor{0x808080, u"Серый"},
    TNamedColor{0xC0C0C0, u"Серебристый"},    TNamedColor{0x0000FF, u"Красный"},
    TNamedColor{0x00FF00, u"Ярко-зеленый"},   TNamedColor{0x00FFFF, u"Желтый"},
    TNamedColor{0xFF0000, u"Синий"},          TNamedColor{0xFF00FF, u"Фуксия"},
    TNamedColor{0xFFFF00, u"Голубой"},        TNamedColor{0xFFFFFF, u"Белый"},
    TNamedColor{0xC0DCC0, u"Зеленые деньги"}, TNamedColor{0xF0CAA6, u"Небесно-голубой"},
    TNamedColor{0xF0FBFF, u"Кремовый"},       TNamedColor{0xA4A0A0, u"Средне-серый"},
};

// System colours by index (see settings/Color.h).
constexpr std::array<const char16_t*, kSystemColorCount> kSystemColorNames = {
    u"Полоса прокрутки",
    u"Рабочий стол",
    u"Заголовок активного окна",
    u"Заголовок неактивного окна",
    u"Меню",
    u"Окно",
    u"Рамка окна",
    u"Текст меню",
    u"Текст окна",
    u"Текст заголовка",
    u"Граница активного окна",
    u"Граница неактивного окна",
    u"Рабочая область приложения",
    u"Выделение",
    u"Выделенный текст",
    u"Кнопка",
    u"Тень кнопки",
    u"Недоступный текст",
    u"Текст кнопки",
    u"Текст неактивного заголовка",
    u"Подсветка кнопки",
    u"Темная тень",
    u"Светлая грань",
    u"Текст подсказки",
    u"Фон подсказки",
    u"Системный цвет 25",
    u"Отслеживаемый элемент",
    u"Градиент активного заголовка",
    u"Градиент неактивного заголовка",
    u"Выделенный пункт меню",
    u"Полоса меню",
};

const QString kCustomEntry = QStringLiteral("Другой цвет...");

QIcon Swatch(TColor color) {
  QPixmap pixmap(16, 12);
  pixmap.fill(ColorToQColor(color));
  QPainter painter(&pixmap);
  painter.setPen(Qt::black);
  painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
  return QIcon(pixmap);
}

QString HexName(TColor color) { return ColorToQColor(color).name(QColor::HexRgb).toUpper(); }

}  // namespace

TColorChooser::TColorChooser(bool withSystemColors, QWidget* parent)
    : QComboBox(parent), FPicker([](TColor current, QWidget* owner) -> std::optional<TColor> {
        const QColor chosen = QColorDialog::getColor(ColorToQColor(current), owner);
        if (!chosen.isValid()) return std::nullopt;
        return QColorToColor(chosen);
      }) {
  for (const TNamedColor& named : kNamedColors) AddColor(named.color, QString::fromUtf16(named.name));
  if (withSystemColors)
    for (int i = 0; i < kSystemColorCount; ++i)
      AddColor(SystemColor(i), QString::fromUtf16(kSystemColorNames[i]));
  addItem(kCustomEntry);
  FCustomIndex = count() - 1;
  setMaxVisibleItems(20);
  // The drop-down shows whole names even where the field itself is narrow.
  view()->setMinimumWidth(view()->sizeHintForColumn(0) + 8);
  connect(this, qOverload<int>(&QComboBox::activated), this, &TColorChooser::EntryActivated);
  SetColor(0);
}

void TColorChooser::AddColor(TColor color, const QString& name) {
  addItem(Swatch(color), name, QVariant::fromValue(color));
}

TColor TColorChooser::Color() const { return FLastColor; }

void TColorChooser::SetColor(TColor color) {
  FLastColor = color;
  int index = findData(QVariant::fromValue(color));
  if (index < 0) {
    // An unnamed colour gets its own entry just above "Другой цвет...".
    insertItem(FCustomIndex, Swatch(color), HexName(color), QVariant::fromValue(color));
    index = FCustomIndex++;
  }
  setCurrentIndex(index);
}

void TColorChooser::EntryActivated(int index) {
  if (index != FCustomIndex) {
    FLastColor = itemData(index).value<TColor>();
    return;
  }
  const std::optional<TColor> chosen = FPicker(FLastColor, this);
  SetColor(chosen.value_or(FLastColor));
}

}  // namespace qx
