#pragma once

// What the push tests share: an emulator reached over wss with the test CA, tokens issued by
// its sign-in provider, and a credentials source that hands them out in order.

#include <QMutex>
#include <QStringList>
#include <QUrl>
#include <memory>

#include "common/tlsconfig.h"
#include "emulator/emulator.h"
#include "emulator/oidcprovider.h"
#include "emulator/push.h"
#include "server/push/mnote.h"

namespace PushTest {

// Short intervals: a tick of 10 ms, retries after 50 and 500 ms. A handshake is given up after
// a few retry ticks and the link when the server has been silent for 5 s, so that a loaded
// machine's late answer is not taken for a dead link (which would add a reconnect, a token and
// a subscription to what a test counts).
inline MNote::Timing fastTiming() {
  MNote::Timing t;
  t.setupRetryMs = 50;
  t.retryMs = 500;
  t.credentialsMs = 2000;
  t.keepAliveTickMs = 10;
  t.pingEveryMs = 1000;
  t.pongTimeoutMs = 5000;
  return t;
}

// For the keep-alive itself: pings every 150 ms, the link dropped 450 ms after the last answer.
inline MNote::Timing keepAliveTiming() {
  MNote::Timing t = fastTiming();
  t.pingEveryMs = 150;
  t.pongTimeoutMs = 450;
  return t;
}

// Hands out the given (user, token) pairs in order, the last one for ever; asked in the push
// thread, read by the test.
struct Tokens {
  QMutex lock;
  QString user;
  QStringList tokens;
  int asked = 0;
  QList<bool> refused;

  MNote::CredentialsSource source() {
    return [this](MNote::CredentialsReply reply, bool wasRefused) {
      QMutexLocker l(&lock);
      refused << wasRefused;
      const QString t = tokens.isEmpty() ? QString() : tokens.at(qMin(asked, tokens.size() - 1));
      ++asked;
      reply(user, t, !t.isEmpty());
    };
  }
  int count() {
    QMutexLocker l(&lock);
    return asked;
  }
  QList<bool> refusals() {
    QMutexLocker l(&lock);
    return refused;
  }
};

struct Fixture {
  std::unique_ptr<TLSConfig> tls;
  std::unique_ptr<emu::Emulator> emu;
  std::unique_ptr<Tokens> tokens;

  bool start() {
    if (!tls) {
      tls = std::make_unique<TLSConfig>(emu::Emulator::caCertificate().toPem());
      if (!tls->isValid()) return false;
    }
    emu = std::make_unique<emu::Emulator>();
    tokens = std::make_unique<Tokens>();
    return emu->start();
  }
  void stop() {
    MNote::mnote::shutdown();
    emu.reset();
    tokens.reset();
  }
  emu::Push& push() { return emu::Push::of(*emu); }
  QString issue(const QString& user) { return emu::OidcProvider::of(*emu).issueLegacyToken(user); }
  QUrl wss() const {
    QUrl u = emu->url(emu::Role::Push);
    u.setScheme(QStringLiteral("wss"));
    return u;
  }
  // Opens the channel for `user` with the given tokens (by default one the provider issued).
  void open(const QString& user = QStringLiteral("alice"), QStringList list = {}, bool setupDone = true,
            MNote::Timing timing = fastTiming(), const QString& base = QString()) {
    if (list.isEmpty()) list << issue(user);
    tokens->user = user;
    tokens->tokens = list;
    MNote::mnote::intialize(QStringLiteral("Desktop_Test 1.0 x86_64"), base.isEmpty() ? wss().toString() : base,
                            setupDone, tokens->source(), timing);
  }
};

}  // namespace PushTest
