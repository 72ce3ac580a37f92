/*
 * Converts shortcuts between Qt key combinations and the integers kept in the settings file.
 * ShortcutToStored gets the code from VirtualKey and adds the modifier bits; StoredToShortcut
 * checks the bits and turns the low byte back through QtKey. Both directions use the same ranges
 * and the same key table, so a new key has to fit both lookups. Where several keys share a code, a
 * round trip returns the first of them.
 */
#include "settings/StoredShortcut.h"

#include <array>

namespace qx {

namespace {

// One code may stand in several entries: Ctrl with the main block's Plus is stored as 0x40BB and
// comes back as Ctrl with Equal.
struct KeyCode {
  Qt::Key key;
  bool keypad;
  int code;  // virtual-key code
};

// Keys whose virtual-key code is not simply their Latin letter or digit. The first entry of a
// code is the key it reads back as.
constexpr std::array kKeyCodes = {
    KeyCode{Qt::Key_Backspace, false, 0x08},  KeyCode{Qt::Key_Tab, false, 0x09},
    KeyCode{Qt::Key_Return, false, 0x0D},     KeyCode{Qt::Key_Enter, true, 0x0D},
    KeyCode{Qt::Key_Pause, false, 0x13},      KeyCode{Qt::Key_Escape, false, 0x1B},
    KeyCode{Qt::Key_Space, false, 0x20},      KeyCode{Qt::Key_PageUp, false, 0x21},
    KeyCode{Qt::Key_PageDown, false, 0x22},   KeyCode{Qt::Key_End, false, 0x23},
    KeyCode{Qt::Key_Home, false, 0x24},       KeyCode{Qt::Key_Left, false, 0x25},
    KeyCode{Qt::Key_Up, false, 0x26},         KeyCode{Qt::Key_Right, false, 0x27},
    KeyCode{Qt::Key_Down, false, 0x28},       KeyCode{Qt::Key_Insert, false, 0x2D},
    KeyCode{Qt::Key_Delete, false, 0x2E},     KeyCode{Qt::Key_Asterisk, true, 0x6A},
    KeyCode{Qt::Key_Plus, true, 0x6B},        KeyCode{Qt::Key_Minus, true, 0x6D},
    KeyCode{Qt::Key_Period, true, 0x6E},      KeyCode{Qt::Key_Slash, true, 0x6F},
    KeyCode{Qt::Key_Semicolon, false, 0xBA},  KeyCode{Qt::Key_Equal, false, 0xBB},
    KeyCode{Qt::Key_Plus, false, 0xBB},       KeyCode{Qt::Key_Comma, false, 0xBC},
    KeyCode{Qt::Key_Minus, false, 0xBD},      KeyCode{Qt::Key_Underscore, false, 0xBD},
    KeyCode{Qt::Key_Period, false, 0xBE},     KeyCode{Qt::Key_Slash, false, 0xBF},
    KeyCode{Qt::Key_QuoteLeft, false, 0xC0},  KeyCode{Qt::Key_BracketLeft, false, 0xDB},
    KeyCode{Qt::Key_Backslash, false, 0xDC},  KeyCode{Qt::Key_BracketRight, false, 0xDD},
    KeyCode{Qt::Key_Apostrophe, false, 0xDE},
};

// Keypad digits take 0x60 to 0x69 and F1 to F24 take 0x70 to 0x87; the keypad operators in the
// table lie between these runs.
constexpr int kNumpad0 = 0x60;
constexpr int kF1 = 0x70;
constexpr int kFunctionKeys = 24;

// Tries the computed ranges first, then the table; 0 means the key has no code. The fallback for
// keypad keys calls itself with keypad false, so it recurses once at most.
int VirtualKey(Qt::Key key, bool keypad) {
  // Digit 5 gives 0x65 on the keypad and 0x35 on the main block.
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return keypad ? kNumpad0 + (key - Qt::Key_0) : int(key);
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return int(key);
  if (key >= Qt::Key_F1 && key < Qt::Key_F1 + kFunctionKeys) return kF1 + (key - Qt::Key_F1);
  for (const KeyCode& k : kKeyCodes)
    if (k.key == key && k.keypad == keypad) return k.code;
  // A keypad key without a code of its own (e.g. the keypad arrows) is the plain key.
  return keypad ? VirtualKey(key, false) : 0;
}

// Inverse of VirtualKey. Keypad codes come back with KeypadModifier set, so that storing them
// again gives the same code.
QKeyCombination QtKey(int code) {
  if (code >= '0' && code <= '9') return Qt::Key(code);
  if (code >= 'A' && code <= 'Z') return Qt::Key(code);
  if (code >= kNumpad0 && code <= kNumpad0 + 9)
    return Qt::KeypadModifier | Qt::Key(Qt::Key_0 + (code - kNumpad0));
  if (code >= kF1 && code < kF1 + kFunctionKeys) return Qt::Key(Qt::Key_F1 + (code - kF1));
  for (const KeyCode& k : kKeyCodes)
    if (k.code == code) return k.keypad ? (Qt::KeypadModifier | k.key) : QKeyCombination(k.key);
  return QKeyCombination(Qt::Key_unknown);
}

}  // namespace

int ShortcutToStored(QKeyCombination shortcut) {
  const Qt::KeyboardModifiers mods = shortcut.keyboardModifiers();
  const int code = VirtualKey(shortcut.key(), mods.testFlag(Qt::KeypadModifier));
  // Must come before the modifiers are added, or Ctrl with an unknown key would be stored as a
  // bare 0x4000 instead of 0.
  if (code == 0) return 0;
  int stored = code;
  if (mods.testFlag(Qt::ShiftModifier)) stored += kStoredShift;
  if (mods.testFlag(Qt::ControlModifier)) stored += kStoredCtrl;
  if (mods.testFlag(Qt::AltModifier)) stored += kStoredAlt;
  return stored;
}

QKeyCombination StoredToShortcut(int stored) {
  const int modifierBits = kStoredShift | kStoredCtrl | kStoredAlt;
  // Any bit outside 0xE0FF rejects the whole number, so 0x0153 is not read as the letter S.
  if (stored <= 0 || (stored & ~(modifierBits | 0xFF)) != 0) return QKeyCombination(Qt::Key_unknown);
  const QKeyCombination key = QtKey(stored & 0xFF);
  // Returns before the modifiers are applied, so 0x4000 alone yields the empty combination and not
  // Ctrl with an unknown key.
  if (key.key() == Qt::Key_unknown) return key;
  // Starts from the key's own modifiers to keep the keypad flag.
  Qt::KeyboardModifiers mods = key.keyboardModifiers();
  if (stored & kStoredShift) mods |= Qt::ShiftModifier;
  if (stored & kStoredCtrl) mods |= Qt::ControlModifier;
  if (stored & kStoredAlt) mods |= Qt::AltModifier;
  return QKeyCombination(mods, key.key());
}

}  // namespace qx
