#pragma once

#include "engine/EngineInput.h"

namespace qx {

class TGraphicQX;

// The input of a calculation of the document with the fire in `fireRoom`, in the order a
// calculation needs: the fire room, a copy of the parameters, the literature source of the
// typical fire load (which may remember the load's key in the document), every room and then
// every opening.
TEngineInput EngineInputFromDocument(TGraphicQX& document, int fireRoom);

}  // namespace qx
