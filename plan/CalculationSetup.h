#pragma once

namespace qx {

class TGraphicQX;
class TZoneMath;

// Fills a fresh engine from the document in the order a calculation needs: the fire room, a
// copy of the parameters, the literature source of the typical fire load (which may remember
// the load's key in the document), every room and then every opening.
void FillEngineFromDocument(TGraphicQX& document, TZoneMath& engine);

}  // namespace qx
