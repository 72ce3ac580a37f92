#pragma once

#include <pthread.h>

#include <cstddef>

namespace qx::test {

// While it lives, no new thread of this process starts, as when the system has run out of
// memory or of threads: a thread's stack is made larger than any address space by default.
class TRefusedThreads {
 public:
  TRefusedThreads() {
    pthread_getattr_default_np(&FSaved);
    pthread_attr_t huge;
    pthread_attr_init(&huge);
    pthread_attr_setstacksize(&huge, std::size_t(1) << 50);
    pthread_setattr_default_np(&huge);
    pthread_attr_destroy(&huge);
  }
  ~TRefusedThreads() {
    pthread_setattr_default_np(&FSaved);
    pthread_attr_destroy(&FSaved);
  }
  TRefusedThreads(const TRefusedThreads&) = delete;
  TRefusedThreads& operator=(const TRefusedThreads&) = delete;

 private:
  pthread_attr_t FSaved;
};

}  // namespace qx::test
