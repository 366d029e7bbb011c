/*
 * Signs one user in against the service emulator, using two token clients in turn. A short-lived
 * worker first trades the user name and password for a token, whose serialized form goes into an
 * in-memory store. The token module is then initialized over that store and started, and the
 * constructor returns once the module reports the token loaded; a timeout on the way ends the
 * program. Both clients find the emulator through config().
 */
#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QtTest>
#include <memory>

#include "../auth/signinemulator.h"
#include "auth/mauth.h"
#include "auth/networkthread.h"
#include "auth/store.h"
#include "auth/token.h"

// The service emulator over HTTPS with the token module signed in as one user, for tests of the
// protocol tasks. One per test program: the token module is set up once per process.
class SignedInService {
 public:
  explicit SignedInService(const QString& username = QStringLiteral("alice"),
                           const QString& password = QStringLiteral("alice-pass")) {
    m_emu.useForClient();
    m_emu.provider().addAccount({username, password, QStringLiteral("CUST"), false});
    m_values.insert(QStringLiteral("mauth.token"), issuedToken(username, password));
    // Both accessors take m_lock, which keeps the store whole if they are called from different
    // threads. An unknown key yields an empty array.
    auto load = [this](const QString& key) {
      QMutexLocker lock(&m_lock);
      return m_values.value(key);
    };
    auto save = [this](const QString& key, const QByteArray& value) {
      QMutexLocker lock(&m_lock);
      m_values.insert(key, value);
    };
    auto creds = [username] {
      auto c = std::make_shared<mauth::credentials>();
      c->username = username;
      return c;
    };
    m_manager = mauth::initialize(load, save, creds, config(), [] { return false; });
    bool loaded = false;
    // Connected before start(), so that an early signal is not missed.
    QObject::connect(m_manager.get(), &mauth::manager::initial_token_loaded,
                     [&loaded](bool ok) { loaded = ok; });
    mauth::start();
    QElapsedTimer timer;
    timer.start();
    while (!loaded && timer.elapsed() < 10000) QTest::qWait(5);
    if (!loaded) qFatal("the token module did not load the signed-in token");
  }

  ~SignedInService() { mauth::shutdown(); }

  emu::Emulator& emulator() { return m_emu.emulator(); }
  // "https://127.0.0.1:<port>" of a role.
  QString base(emu::Role role) const {
    return const_cast<SignInEmulator&>(m_emu).emulator().url(role).toString(QUrl::StripTrailingSlash);
  }

 private:
  mauth::mauthconfig config() {
    mauth::mauthconfig c;
    c.useragent = "tst";
    c.apihost = m_emu.apiBase();
    c.customergroup = QStringLiteral("CUST");
    return c;
  }

  QByteArray issuedToken(const QString& username, const QString& password) {
    mauth::networkthread worker(config());
    worker.init();
    std::shared_ptr<mauth::openidcconfig> cfg;
    worker.load_config(QStringLiteral("CUST"),
                       [&](std::shared_ptr<mauth::openidcconfig> c, bool) { cfg = c; });
    QElapsedTimer timer;
    // One timer covers both waits: if the configuration takes 4 s, 6 s are left for the token.
    timer.start();
    while (!cfg && timer.elapsed() < 10000) QTest::qWait(5);
    std::shared_ptr<mauth::token> out;
    QObject::connect(&worker, &mauth::networkthread::token_ready,
                     [&](std::shared_ptr<mauth::token> t, std::shared_ptr<mauth::error>) { out = t; });
    worker.setup_from_mfstoken(username, password, cfg);
    while (!out && timer.elapsed() < 10000) QTest::qWait(5);
    if (!out) qFatal("the emulator issued no token");
    return out->toData();
  }

  // Declared first and so destroyed last, after the manager and the store that the load and save
  // callbacks use.
  SignInEmulator m_emu;
  QMutex m_lock;
  QHash<QString, QByteArray> m_values;
  std::shared_ptr<mauth::manager> m_manager;
};
