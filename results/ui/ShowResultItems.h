/*
 * Pairs the quantity codes of the two result pages with the captions of their radio buttons. The
 * link is position alone: the item chosen in a page's group is meant to index that page's array,
 * so an array and its text list must keep the same length and order.
 */
#pragma once

#include <QStringList>
#include <array>

#include "engine/RoomData.h"

// The quantity choices of the viewer's two result pages, item by item.
namespace qx {

// Index 4, for example, is prT2 here and the smoke zone temperature in ResultItemTexts.
inline constexpr std::array<TParameters, 7> kResultParameters{prFp, prGk, prYk, prRo2, prT2, prGm, prGd};
inline constexpr std::array<TParameters, 7> kOfpParameters{prOFP_T,    prOFP_RoO2, prOFP_L, prOFP_Roi1,
                                                           prOFP_Roi2, prOFP_Roi3, prOFP_q};

inline QStringList ResultItemTexts() {
  return {QStringLiteral("Площадь очага пожара"),
          QStringLiteral("Производительность конвективной колонки"),
          QStringLiteral("Координата задымленной зоны"),
          QStringLiteral("Плотность газовой среды в зоне задымления"),
          QStringLiteral("Температура газовой среды в зоне задымления"),
          QStringLiteral("Расход газов через проемы"),
          QStringLiteral("Расход через систему дымоудаления")};
}

// Item 2 of the parameter list for a room that is not the fire room.
inline QString InflowItemText() { return QStringLiteral("Поступление газа через проемы"); }

// Follows kOfpParameters entry by entry; a caption moved here alone would label another quantity's
// curve.
inline QStringList OfpItemTexts() {
  return {QStringLiteral("По повышенной температуре"),
          QStringLiteral("По недостатку кислорода"),
          QStringLiteral("По потере видимости в дыму"),
          QStringLiteral("По критическому содержанию оксида углерода"),
          QStringLiteral("По критическому содержанию диоксида углерода"),
          QStringLiteral("По критическому содержанию хлороводорода"),
          QStringLiteral("По критической величине теплового излучения")};
}

}  // namespace qx
