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
  explicit MauthHandle(std::shared_ptr<mauth::store> store) : m_store(std::move(store)) {}
  void get(Callback callback) override {
    // A token that is held and not yet due for renewal is the answer the authentication
    // thread would give; it is given here, on this thread, through the store so that it is
    // dropped with the handle as the store's answers are. Asking that thread for it took two
    // hops for every request and woke every other store in the process with the answer.
    if (const auto manager = mauth::instance()) {
      const std::shared_ptr<mauth::token> held = manager->current_token();
      if (held && held->isValid() && !held->expired()) {
        QTimer::singleShot(0, m_store.get(), [callback, held] {
          TokenAnswer answer;
          answer.success = true;
          answer.writeHeader = [held](QNetworkRequest* request) { held->writeHeader(request); };
          callback(answer);
        });
        return;
      }
    }
    m_store->get([callback](std::shared_ptr<mauth::token> token, std::shared_ptr<mauth::error> error) {
      TokenAnswer answer;
      answer.success = error && error->success() && token;
      if (!answer.success) {
        answer.message = error ? error->message() : QStringLiteral("No token");
      } else {
        answer.writeHeader = [token](QNetworkRequest* request) { token->writeHeader(request); };
      }
      callback(answer);
    });
  }
  QString username() override { return m_store->username(); }

 private:
  std::shared_ptr<mauth::store> m_store;
};

// Without a token service every request for a token fails (later, as a real answer would).
class NoTokenHandle : public TokenHandle {
 public:
  void get(Callback callback) override {
    QTimer::singleShot(0, [callback] {
      TokenAnswer answer;
      answer.message = QStringLiteral("The token service is not initialised");
      callback(answer);
    });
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
  if (mauth::instance()) return std::make_shared<MauthHandle>(mauth::store::create());
  return std::make_shared<NoTokenHandle>();
}

void TokenHandle::setFactory(Factory factory) {
  QMutexLocker l(&factoryState().lock);
  factoryState().factory = std::move(factory);
}

}  // namespace Mftp
