#pragma once

namespace qx {

// The kinds of way people walk, each with its own row of the flow table.
enum class TEvacPathType { Horizontal, Doorway, StairsDown, StairsUp };

// The flow of people by its density D (m²/m²): speed v and intensity q, both m/min, linear
// between the table's columns, the first column below 0.01 and the last from 0.9 on.
// A doorway has no speed row: its speed is never asked.
double FlowSpeed(TEvacPathType type, double density);      // V(type, D)
double FlowIntensity(TEvacPathType type, double density);  // Q(type, D)

// The largest intensity of the type's row; a flow above it congests.
double MaxIntensity(TEvacPathType type);
// The free speed of a flow that arrives with intensity q (q ≤ MaxIntensity): the density on the
// rising part of the row that carries q, then its speed. Below the first column, its speed.
double FreeSpeed(TEvacPathType type, double intensity);  // Vq(type, q)
// The intensity and speed of a congested flow; a doorway's intensity depends on its width (m).
double CongestedIntensity(TEvacPathType type, double width);  // qc(type, δ)
double CongestedSpeed(TEvacPathType type);                    // vc(type)

}  // namespace qx
