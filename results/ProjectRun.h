#pragma once

#include <QString>

#include "engine/EngineInput.h"
#include "engine/EngineResult.h"

namespace qx {

class TGraphicQX;

// A calculation of an opened project made for a report without the window: a prepared input
// (PrepareRun), run once. A run that fails part way keeps what it computed;
// Error then holds the message with the step it stopped at.
struct TProjectRun {
  TEngineResult Result;
  QString Error;  // empty when the run finished
};

// Throws std::exception when the engine cannot even be set up (Error is for the time loop).
TProjectRun RunProjectCalculation(const TEngineInput& input);
// The same with the document's input, the fire in its fire room.
TProjectRun RunProjectCalculation(TGraphicQX& document);

}  // namespace qx
