#pragma once

namespace qx {

// Gives the application its organisation, name and version, so that the desktop (window lists,
// task bars, session tools) knows who is running. The title the user reads is the main window's
// caption.
void SetApplicationIdentity();

}  // namespace qx
