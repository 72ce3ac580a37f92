#pragma once

#include <QKeyCombination>

// Keyboard shortcuts as the [SHORTCUTS] section stores them: the key's virtual-key code
// (Windows numbering, so files move between machines) in the low byte plus 0x2000 for Shift,
// 0x4000 for Ctrl and 0x8000 for Alt; 0 means no shortcut. Ctrl+S is 16467.

namespace qx {

inline constexpr int kStoredShift = 0x2000;
inline constexpr int kStoredCtrl = 0x4000;
inline constexpr int kStoredAlt = 0x8000;

// 0 for no shortcut and for keys that have no virtual-key code.
int ShortcutToStored(QKeyCombination shortcut);
// An empty combination (Qt::Key_unknown) for 0 and for values that name no known key.
QKeyCombination StoredToShortcut(int stored);

}  // namespace qx
