#include "protocol/transfer/uplstats.h"

#include <atomic>

#include "common/util.h"

namespace uplr {

namespace {
std::atomic<uplstats::Sink> s_sink{nullptr};
}

std::shared_ptr<report> report::create() { return std::make_shared<report>(); }

void report::status(qint64 sofar, qint64 total) {
  Q_UNUSED(total)
  if (sofar <= last_status_bytes) return;
  const qint64 now = Util::getmolvotimeofdayms();
  if (last_status_ms > 0 && now - last_status_ms > longest_pause_ms) {
    longest_pause_ms = now - last_status_ms;
    longest_pause_at = sofar;
  }
  last_status_ms = now;
  last_status_bytes = sofar;
}

void report::poke() {
  if (last_status_bytes > m_bytesAtLastTick) {
    ++active_ticks;
  } else {
    ++idle_ticks;
  }
  m_bytesAtLastTick = last_status_bytes;
}

std::shared_ptr<uplstats> uplstats::create() { return std::make_shared<uplstats>(); }

void uplstats::report(std::shared_ptr<uplr::report> report) {
  if (Sink sink = s_sink.load()) sink(std::move(report));
}

void uplstats::setSink(Sink sink) { s_sink.store(sink); }

}  // namespace uplr
