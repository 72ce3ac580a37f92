#pragma once

// Section names of the settings file, shared by everyone who opens it: the settings store, the
// main window (window placement in [VIEW], toolbar layout in the "PANEL_" sections) and the
// shortcut editor.

namespace qx {

inline constexpr char kSectionView[] = "VIEW";
inline constexpr char kSectionCommon[] = "COMMON";
inline constexpr char kSectionReport[] = "REPORT";
inline constexpr char kSectionRoomNameFont[] = "ROOMNAMEFONT";
inline constexpr char kSectionCalcPointFont[] = "CALCPOINTFONT";
inline constexpr char kSectionPath[] = "PATH";
inline constexpr char kSectionShortcuts[] = "SHORTCUTS";
// Followed by the toolbar's internal name, e.g. "PANEL_TBXToolbarFile".
inline constexpr char kSectionPanelPrefix[] = "PANEL_";

}  // namespace qx
