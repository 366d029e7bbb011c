/*
 * Holds one process-wide payload reader behind a mutex; kindOf copies it under the lock and calls
 * the copy unlocked, so a reader may itself call setReader.
 */
#include "download/mountpointswitch.h"

#include <mutex>

namespace MountpointSwitch {

namespace {
std::mutex& lock() {
  static std::mutex m;
  return m;
}
Reader& reader() {
  static Reader r;
  return r;
}
}  // namespace

void setReader(Reader r) {
  std::lock_guard<std::mutex> l(lock());
  reader() = std::move(r);
}

int kindOf(const MessageContent* content) {
  Reader r;
  {
    std::lock_guard<std::mutex> l(lock());
    r = reader();
  }
  return (r && content) ? r(content) : 0;
}

}  // namespace MountpointSwitch
