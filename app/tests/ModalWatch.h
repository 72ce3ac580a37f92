#pragma once

// Modal dialogs under test: the code under test runs exec(), and the test acts on the dialog from
// inside that loop.

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace qx::test {

// Processes events until `done` holds or `ms` passed; says whether it held.
bool WaitFor(const std::function<bool()>& done, int ms = 10000);

// While it exists, runs `act` on every modal dialog of type T that appears and counts them. A
// dialog that `act` leaves open is rejected, so a failed check never hangs the test.
class ModalWatch {
 public:
  template <class T>
  static std::function<bool()> Matcher(std::function<void(T&)> act) {
    return [act = std::move(act)] {
      QPointer<T> dialog = qobject_cast<T*>(QApplication::activeModalWidget());
      if (!dialog || !dialog->isVisible()) return false;
      act(*dialog);
      if (dialog && dialog->isVisible()) dialog->reject();
      return true;
    };
  }

  template <class T>
  explicit ModalWatch(std::function<void(T&)> act) : FMatch(Matcher<T>(std::move(act))) {
    QObject::connect(&FTimer, &QTimer::timeout, [this] {
      if (FBusy) return;
      FBusy = true;
      if (FMatch()) ++FSeen;
      FBusy = false;
    });
    FTimer.start(10);
  }

  int Seen() const { return FSeen; }

 private:
  std::function<bool()> FMatch;
  QTimer FTimer;
  int FSeen = 0;
  bool FBusy = false;
};

}  // namespace qx::test
