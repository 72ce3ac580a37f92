#include "app/MainWindow.h"

// Stand-in until the calculation parameters dialog arrives.
bool qx::Tf_main::ShowModelParams() { return false; }
