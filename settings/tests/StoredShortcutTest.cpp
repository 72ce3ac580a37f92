#include <gtest/gtest.h>

#include <QKeySequence>

#include "settings/StoredShortcut.h"

using namespace qx;

namespace {

std::string Text(QKeyCombination k) { return QKeySequence(k).toString().toStdString(); }

}  // namespace

TEST(StoredShortcut, KeysAndModifiersMapToVirtualKeyCodesBothWays) {
  struct Case {
    QKeyCombination shortcut;
    int stored;
  };
  const Case cases[] = {
      {Qt::CTRL | Qt::Key_S, 16467},
      {Qt::CTRL | Qt::Key_R, 0x4000 + 'R'},
      {QKeyCombination(Qt::Key_Escape), 27},
      {QKeyCombination(Qt::Key_Delete), 46},
      {QKeyCombination(Qt::Key_F1), 112},
      {QKeyCombination(Qt::Key_F24), 135},
      {Qt::ALT | Qt::Key_F4, 0x8000 + 0x73},
      {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, 0x6000 + 'Z'},
      {Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_7, 0xE000 + '7'},
      {Qt::KeypadModifier | Qt::Key_5, 0x65},
      {Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Plus, 0x4000 + 0x6B},
      {Qt::CTRL | Qt::Key_Equal, 0x4000 + 0xBB},
      {Qt::CTRL | Qt::Key_Minus, 0x4000 + 0xBD},
      {QKeyCombination(Qt::Key_BracketRight), 0xDD},
      {QKeyCombination(Qt::Key_Left), 0x25},
      {QKeyCombination(Qt::Key_Return), 0x0D},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShortcutToStored(c.shortcut), c.stored) << Text(c.shortcut);
    EXPECT_EQ(StoredToShortcut(c.stored), c.shortcut) << c.stored;
  }
  // Keys sharing a code read back as the unshifted key of that code.
  EXPECT_EQ(ShortcutToStored(Qt::SHIFT | Qt::Key_Plus), 0x2000 + 0xBB);
  EXPECT_EQ(StoredToShortcut(0x2000 + 0xBB), Qt::SHIFT | Qt::Key_Equal);
  EXPECT_EQ(ShortcutToStored(Qt::KeypadModifier | Qt::Key_Left), 0x25);
}

TEST(StoredShortcut, NoShortcutAndUnknownValuesGiveNone) {
  for (int stored : {0, -1, 0x07, 0x4000, 0x4000 + 0xFF, 0x1000 + 'S', 0x10000 + 'S', 0x88})
    EXPECT_EQ(StoredToShortcut(stored).key(), Qt::Key_unknown) << stored;
  EXPECT_EQ(ShortcutToStored(QKeyCombination(Qt::Key_unknown)), 0);
  EXPECT_EQ(ShortcutToStored(QKeyCombination(Qt::ControlModifier, Qt::Key(0x0410))), 0);  // Cyrillic A
  EXPECT_EQ(ShortcutToStored(QKeyCombination(Qt::Key_Control)), 0);
}
