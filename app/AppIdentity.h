#pragma once

#include <QString>

namespace qx {

// "Qalvex: расчет времени блокировки": the application title and the main window's caption.
QString ApplicationTitle();

// Gives the application its organisation, name, version and title, so that the desktop (task
// bar, window lists, about boxes of other tools) shows who is running.
void SetApplicationIdentity();

}  // namespace qx
