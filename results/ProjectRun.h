#pragma once

#include <QString>
#include <memory>

#include "engine/EngineInput.h"

namespace qx {

class TGraphicQX;
class TZoneMath;

// A calculation of an opened project made for a report without the window: the engine gets
// the fire room, the parameters, the literature source of the fire load, every room and then
// every opening, and runs. A run that fails part way keeps what it computed; Error then holds
// the message with the step it stopped at.
struct TProjectRun {
  std::unique_ptr<TZoneMath> ZoneMath;
  QString Error;  // empty when the run finished
};

// Throws std::exception when the engine cannot even be set up (Error is for the time loop).
TProjectRun RunProjectCalculation(const TEngineInput& input);
// The same with the document's input, the fire in its fire room.
TProjectRun RunProjectCalculation(TGraphicQX& document);

}  // namespace qx
