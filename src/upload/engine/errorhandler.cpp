/*
 * Holds failed uploads in memory until their delay has passed, then hands them back for another
 * try. A claimed request sits in mDelayed; ready() releases it with retry set, while abort() and
 * abortall() move it to mAborted, from where the next ready() returns it with Cancelled. No timer
 * runs here, so the owner has to keep calling ready().
 */
#include "upload/engine/errorhandler.h"

#include "common/util.h"

namespace mupl {

error_handler::~error_handler() = default;

delay_error_handler::delay_error_handler(Clock clock) : m_clock(std::move(clock)) {
  if (!m_clock) m_clock = [] { return Util::getmolvotimeofdayms(); };
}

// The engine counts the failure before it asks, so the first one arrives with attempts at 1: a
// first changed file waits 10 s, a third timeout 15 s. At 50 attempts a request is still held, at
// 51 it is left to the caller.
handle_result delay_error_handler::handle(std::shared_ptr<uploadrequest> request, Error error) {
  if (!request || request->attempts > MaxAttempts) return {};
  if (error.type() == Error::DataChanged) return delay(request, qint64(request->attempts) * 10000);
  if (error.type() == Error::Timeout) return delay(request, qint64(request->attempts) * 5000);
  return {};
}

handle_result delay_error_handler::delay(const std::shared_ptr<uploadrequest>& request, qint64 ms) {
  auto d = std::make_shared<delayed>();
  d->request = request;
  d->due = m_clock() + ms;
  mDelayed.push_back(d);
  return {true, ChecksumBlock};
}

std::vector<std::shared_ptr<handled_error>> delay_error_handler::ready() {
  std::vector<std::shared_ptr<handled_error>> out;
  out.swap(mAborted);
  const qint64 now = m_clock();
  for (auto it = mDelayed.begin(); it != mDelayed.end();) {
    // Strictly later: a request due at exactly this millisecond waits for the next pass.
    if ((*it)->due < now) {
      auto h = std::make_shared<handled_error>();
      h->retry = true;
      h->request = (*it)->request;
      out.push_back(h);
      it = mDelayed.erase(it);
    } else {
      ++it;
    }
  }
  return out;
}

bool delay_error_handler::abort(upload_id_t id) {
  for (auto it = mDelayed.begin(); it != mDelayed.end(); ++it) {
    if ((*it)->request->id != id) continue;
    auto h = std::make_shared<handled_error>();
    h->error = Error(Error::Cancelled, QString());
    h->request = (*it)->request;
    mAborted.push_back(h);
    mDelayed.erase(it);
    return true;
  }
  return false;
}

int delay_error_handler::abortall(tag_t tag) {
  int n = 0;
  for (auto it = mDelayed.begin(); it != mDelayed.end();) {
    if ((*it)->request->data->tag == tag) {
      auto h = std::make_shared<handled_error>();
      h->error = Error(Error::Cancelled, QString());
      h->request = (*it)->request;
      mAborted.push_back(h);
      it = mDelayed.erase(it);
      ++n;
    } else {
      ++it;
    }
  }
  return n;
}

QString delay_error_handler::toString() const { return QStringLiteral("delay_error_handler"); }

}  // namespace mupl
