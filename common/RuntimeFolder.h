#pragma once

#include <QTemporaryDir>
#include <memory>

namespace qx {

// Qt looks up the per-user runtime folder (XDG_RUNTIME_DIR) while it starts. Outside a desktop
// session (as root over ssh, from cron, in a file manager's thumbnailer sandbox) the variable is
// not set and Qt warns about it on every run, although the programs keep nothing there. For such
// a run the program names a private folder of its own, made before the application object and
// removed when the run ends. A folder the session set is left as it is.
class TRuntimeFolder {
 public:
  TRuntimeFolder();

 private:
  std::unique_ptr<QTemporaryDir> FFolder;
};

}  // namespace qx
