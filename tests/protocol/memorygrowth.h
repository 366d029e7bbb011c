#pragma once

// How much the process's resident memory grew across a test step. It says nothing (-1) where
// the system does not tell, and under the address sanitizer, whose quarantine keeps freed
// memory resident on purpose.

#include <QtGlobal>

#include "platform/residentmemory.h"

// A sanitizer build compiles test code plain and says so with MOLVO_TEST_UNDER_ASAN.
#if defined(MOLVO_TEST_UNDER_ASAN)
#elif defined(__SANITIZE_ADDRESS__)
#define MOLVO_TEST_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MOLVO_TEST_UNDER_ASAN 1
#endif
#endif

class MemoryGrowth {
 public:
  MemoryGrowth() : m_before(Platform::residentMemoryBytes()) {}
  qint64 bytes() const {
#ifdef MOLVO_TEST_UNDER_ASAN
    return -1;
#else
    const qint64 now = Platform::residentMemoryBytes();
    return m_before < 0 || now < 0 ? -1 : now - m_before;
#endif
  }
  // True when the growth is known to be below `limit`, or not known at all.
  bool below(qint64 limit) const { return bytes() < limit; }

 private:
  qint64 m_before;
};
