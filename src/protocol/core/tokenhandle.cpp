#include "protocol/core/tokenhandle.h"

#include <QMutex>
#include <QMutexLocker>
#include <QTimer>

#include "auth/error.h"
#include "auth/manager.h"
#include "auth/mauth.h"
#include "auth/store.h"
#include "auth/token.h"

namespace Mftp {

namespace {

struct FactoryState {
  QMutex lock;
  TokenHandle::Factory factory;
};

FactoryState& factoryState() {
  static FactoryState* s = new FactoryState;
  return *s;
}

class MauthHandle : public TokenHandle {
 public:
  explicit MauthHandle(std::shared_ptr<mauth::manager> manager) : m_manager(std::move(manager)) {}
  bool get(Callback callback) override {
    // A token that is still fresh is read where the request is made: asking the authentication
    // thread for it costs two thread hops per request, and its answer goes to every handle
    // that waits. The manager holds the current token, so a refreshed one is taken as soon as
    // it is there; an expired or missing one goes to the manager, which refreshes it.
    const std::shared_ptr<mauth::token> held = m_manager->current_token();
    if (held && held->isValid() && !held->expired()) {
      TokenAnswer answer;
      answer.success = true;
      answer.writeHeader = [held](QNetworkRequest* request) { held->writeHeader(request); };
      // Later, as every answer comes, so callers finish setting up before it arrives; and bound
      // to the handle, so a handle dropped before then hears nothing, as with the store's answers.
      // A queued call rather than a zero timer, which would register a timer for every request.
      QMetaObject::invokeMethod(
          answers(), [callback, answer] { callback(answer); }, Qt::QueuedConnection);
      return true;
    }
    store()->get([callback](std::shared_ptr<mauth::token> token, std::shared_ptr<mauth::error> error) {
      TokenAnswer answer;
      answer.success = error && error->success() && token;
      if (!answer.success) {
        answer.message = error ? error->message() : QStringLiteral("No token");
      } else {
        answer.writeHeader = [token](QNetworkRequest* request) { token->writeHeader(request); };
      }
      callback(answer);
    });
    return false;
  }
  // The manager knows the name; a store made only to ask it would connect to the manager's
  // signals across threads, and disconnect again, for every request.
  QString username() override { return m_store ? m_store->username() : m_manager->username(); }

 private:
  // Made on first need, in the asking thread: most requests never need one.
  mauth::store* store() {
    if (!m_store) m_store = std::make_shared<mauth::store>(m_manager, m_manager->username());
    return m_store.get();
  }

  // The context of the answers given here, made in the asking thread on first need.
  QObject* answers() {
    if (!m_answers) m_answers = std::make_unique<QObject>();
    return m_answers.get();
  }

  std::shared_ptr<mauth::manager> m_manager;
  std::shared_ptr<mauth::store> m_store;
  std::unique_ptr<QObject> m_answers;
};

// Without a token service every request for a token fails (later, as a real answer would).
class NoTokenHandle : public TokenHandle {
 public:
  bool get(Callback callback) override {
    QTimer::singleShot(0, [callback] {
      TokenAnswer answer;
      answer.message = QStringLiteral("The token service is not initialised");
      callback(answer);
    });
    return true;
  }
  QString username() override { return QString(); }
};

}  // namespace

TokenHandle::~TokenHandle() = default;

std::shared_ptr<TokenHandle> TokenHandle::create() {
  Factory factory;
  {
    QMutexLocker l(&factoryState().lock);
    factory = factoryState().factory;
  }
  if (factory) return factory();
  if (std::shared_ptr<mauth::manager> manager = mauth::instance()) return std::make_shared<MauthHandle>(manager);
  return std::make_shared<NoTokenHandle>();
}

void TokenHandle::setFactory(Factory factory) {
  QMutexLocker l(&factoryState().lock);
  factoryState().factory = std::move(factory);
}

}  // namespace Mftp
