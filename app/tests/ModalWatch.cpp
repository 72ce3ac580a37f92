#include "app/tests/ModalWatch.h"

#include <QElapsedTimer>
#include <QTest>

namespace qx::test {

bool WaitFor(const std::function<bool()>& done, int ms) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > ms) return false;
    QTest::qWait(10);
  }
  return true;
}

}  // namespace qx::test
