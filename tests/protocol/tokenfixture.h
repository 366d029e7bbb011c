#pragma once

// A token service for protocol tests: answers later on the asking thread, as the real one does,
// with a fixed bearer token, a failure, or never.

#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <atomic>
#include <memory>

#include "protocol/core/tokenhandle.h"

struct TokenFixture {
  enum Mode { Grant, Fail, Silent };
  static TokenFixture& get() {
    static TokenFixture f;
    return f;
  }
  std::atomic<int> mode{Grant};
  std::atomic<int> asked{0};
  QByteArray token = "test-access-token";
  QString user = QStringLiteral("tester");

  void install() {
    Mftp::TokenHandle::setFactory([] { return std::make_shared<Handle>(); });
  }

  class Handle : public Mftp::TokenHandle {
   public:
    bool get(Callback callback) override {
      TokenFixture& f = TokenFixture::get();
      ++f.asked;
      const int m = f.mode;
      if (m == Silent) return false;
      const QByteArray token = f.token;
      // As the client's own handle answers a fresh token: on the thread's next turn, bound to
      // the handle, so a handle dropped before then hears nothing.
      if (!m_alive) m_alive = std::make_shared<char>();
      answerSoon(m_alive, [callback, m, token] {
        Mftp::TokenAnswer a;
        if (m == Grant) {
          a.success = true;
          a.writeHeader = [token](QNetworkRequest* r) {
            r->setRawHeader("Authorization", "Bearer " + token);
          };
        } else {
          a.message = QStringLiteral("token service says no");
        }
        callback(a);
      });
      return true;
    }
    QString username() override { return TokenFixture::get().user; }

   private:
    std::shared_ptr<char> m_alive;
  };
};
