#include "protocol/core/tokenhandle.h"

#include <QMutex>
#include <QMutexLocker>
#include <QThreadStorage>
#include <QTimer>
#include <utility>
#include <vector>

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

// The answers of one thread that wait for its next turn. One queued call tells all that were
// given in a turn (a queue takes in several requests at once), instead of a call, and an event
// loop wake-up, for each; and no handle needs an object of its own as the calls' context.
class Answers : public QObject {
 public:
  static Answers* ofThisThread() {
    static QThreadStorage<Answers*> answers;
    if (!answers.hasLocalData()) answers.setLocalData(new Answers);
    return answers.localData();
  }

  void add(std::weak_ptr<void> alive, std::function<void()> tell) {
    m_pending.emplace_back(std::move(alive), std::move(tell));
    if (m_pending.size() == 1) QMetaObject::invokeMethod(this, [this] { tellAll(); }, Qt::QueuedConnection);
  }

 private:
  void tellAll() {
    // What is answered while these are told waits for the next turn.
    std::vector<std::pair<std::weak_ptr<void>, std::function<void()>>> now;
    now.swap(m_pending);
    for (auto& answer : now) {
      if (!answer.first.expired()) answer.second();
    }
  }

  std::vector<std::pair<std::weak_ptr<void>, std::function<void()>>> m_pending;
};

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
      if (!m_alive) m_alive = std::make_shared<char>();
      answerSoon(m_alive, [callback, answer] { callback(answer); });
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

  std::shared_ptr<mauth::manager> m_manager;
  std::shared_ptr<mauth::store> m_store;
  // Expires with the handle: what was answered for it is no longer told.
  std::shared_ptr<char> m_alive;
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

void TokenHandle::answerSoon(std::weak_ptr<void> alive, std::function<void()> tell) {
  Answers::ofThisThread()->add(std::move(alive), std::move(tell));
}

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
