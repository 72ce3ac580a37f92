#pragma once

namespace qx {

// Editing state of the plan document: which tool the mouse drives.
enum TState {
  stDraw,
  stAddNewRoom,
  stAddNewRoomRect,
  stAddNewDoor,
  stAddNewDoorRect,
  stAddNewWindow,
  stAddNewWindowRect,
  stAddNewCalcPoint,
  stBkg,
  stSetScale,
  stEditPosition,
};

}  // namespace qx
