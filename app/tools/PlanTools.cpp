/*
 * Owns the editing tools and switches between them: a state is matched against each tool's
 * State(), and the match becomes the active one.
 */
#include "app/tools/PlanTools.h"

#include <stdexcept>
#include <string>

#include "app/tools/BackgroundFrameTool.h"
#include "app/tools/CalcPointTool.h"
#include "app/tools/DrawingTools.h"
#include "app/tools/ScaleTool.h"
#include "app/tools/SelectTool.h"

namespace qx {

TPlanTools::TPlanTools(IPlanToolHost& host) {
  auto select = std::make_unique<TSelectTool>(host, false);
  FActive = select.get();
  // Takes a reference to the select tool, so it comes before the move below; moving the unique_ptr
  // leaves the tool at the same address, and FActive stays valid too.
  FTools.push_back(std::make_unique<TBackgroundFrameTool>(host, *select));
  FTools.push_back(std::move(select));
  FTools.push_back(std::make_unique<TSelectTool>(host, true));
  for (const TDrawnKind kind : {TDrawnKind::Room, TDrawnKind::Door, TDrawnKind::Window}) {
    FTools.push_back(std::make_unique<TPolygonTool>(host, kind));
    FTools.push_back(std::make_unique<TRectangleTool>(host, kind));
  }
  FTools.push_back(std::make_unique<TCalcPointTool>(host));
  FTools.push_back(std::make_unique<TScaleTool>(host));
}

TPlanTools::~TPlanTools() = default;

IPlanTool& TPlanTools::For(TState state) const {
  for (const auto& tool : FTools)
    if (tool->State() == state) return *tool;
  throw std::logic_error("plan tools: no tool for editing state " + std::to_string(int(state)));
}

void TPlanTools::Enter(TState state) {
  // Looked up first, so a state without a tool throws before the active one is cancelled.
  IPlanTool& next = For(state);
  if (&next != FActive) {
    FActive->Cancel();
    FActive = &next;
  }
  next.Activate();
}

}  // namespace qx
