#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "common/error.h"
#include "upload/model/uploadrequest.h"

namespace mupl {

// What a handler gives back: the request, whether it goes back into the queue, and otherwise
// the error to end it with.
struct handled_error {
  Error error;
  bool retry = false;
  std::shared_ptr<uploadrequest> request;
};

struct handle_result {
  bool claimed = false;
  Action action = Invalid;
};

// A retry policy for failures before the transfer. The engine offers each such failure to its
// handlers in order until one claims it, and collects what they let go on every pass of its
// loop. All calls come from the upload thread.
class error_handler {
 public:
  virtual ~error_handler();
  virtual handle_result handle(std::shared_ptr<uploadrequest> request, Error error) = 0;
  virtual std::vector<std::shared_ptr<handled_error>> ready() = 0;
  virtual bool abort(upload_id_t id) = 0;
  virtual int abortall(tag_t tag) = 0;
  virtual QString toString() const = 0;
};

// Holds requests whose file changed (DataChanged) or whose step timed out for a delay that grows
// with the attempts (10 s or 5 s each), and gives up after 50 attempts.
class delay_error_handler : public error_handler {
 public:
  struct delayed {
    std::shared_ptr<uploadrequest> request;
    qint64 due = 0;
  };
  using Clock = std::function<qint64()>;

  // The clock gives wall-clock milliseconds; tests pass their own.
  explicit delay_error_handler(Clock clock = {});

  handle_result handle(std::shared_ptr<uploadrequest> request, Error error) override;
  std::vector<std::shared_ptr<handled_error>> ready() override;
  bool abort(upload_id_t id) override;
  int abortall(tag_t tag) override;
  QString toString() const override;

  static constexpr int MaxAttempts = 50;

 private:
  handle_result delay(const std::shared_ptr<uploadrequest>& request, qint64 ms);

  Clock m_clock;
  // In order of arrival; requests due at the same pass go back in that order.
  std::vector<std::shared_ptr<delayed>> mDelayed;
  std::vector<std::shared_ptr<handled_error>> mAborted;
};

}  // namespace mupl

Q_DECLARE_METATYPE(std::shared_ptr<mupl::error_handler>)
