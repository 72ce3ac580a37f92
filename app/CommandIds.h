#pragma once
// The names of the window's commands whose names came from the old toolbar library. Settings
// files keep each command's shortcut and toolbar place under these names, so the values never
// change; the constants say what each command is.

namespace qx::cmd {

inline constexpr char kDrawPolygonRoom[] = "TBXItem1";  // "Непрямоугольное помещение"
inline constexpr char kDrawPolygonDoor[] = "TBXItem2";  // "Дверной проем неправильной формы"
inline constexpr char kZoomOriginal[] = "TBXItem3";  // "Исходный масштаб"
inline constexpr char kZoomOut[] = "TBXItem4";       // "Уменьшить масштаб"
inline constexpr char kZoomIn[] = "TBXItem6";        // "Увеличить масштаб"
inline constexpr char kEditBackgroundPlace[] = "TBXItem7";  // "Редактировать положение подложки"
inline constexpr char kDrawRectDoor[] = "TBXItem8";  // "Прямоугольный дверной проем"
inline constexpr char kDrawRectRoom[] = "TBXItem9";  // "Прямоугольное помещение"
inline constexpr char kSave[] = "TBXItem10";         // "Сохранить"
inline constexpr char kNumberRooms[] = "TBXItem11";  // "Пронумеровать помещения"
inline constexpr char kAbout[] = "TBXItem12";        // "О программе..."
inline constexpr char kHelp[] = "TBXItem13";         // "Справка"
inline constexpr char kRunCalculation[] = "TBXItem14";  // "Выполнить расчет"
inline constexpr char kDrawRectWindow[] = "TBXItem15";  // "Прямоугольный оконный проем"
inline constexpr char kDrawPolygonWindow[] = "TBXItem16";  // "Оконный проем неправильной формы"
inline constexpr char kAddFloor[] = "TBXItem17";     // "Добавить этаж"
inline constexpr char kDeleteFloor[] = "TBXItem18";  // "Удалить этаж"

}  // namespace qx::cmd
