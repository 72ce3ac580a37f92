#pragma once

#include <QString>

namespace qx {

// Messages for the user that need an acknowledgement (plan check, load errors). The program
// shows a message box, the command line prints to standard error, tests record them.
class IUserMessages {
 public:
  virtual ~IUserMessages() = default;
  virtual void ShowMessage(const QString& text) = 0;
};

}  // namespace qx
