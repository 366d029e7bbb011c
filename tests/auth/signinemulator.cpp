/*
 * Starts the emulator for a test, points the client's provider settings at it and searches the
 * captured log for secrets at the end. The destructor stops the emulator before it searches, so
 * lines logged during the shutdown are covered too.
 */
#include "signinemulator.h"

#include <QtTest>

#include "auth/providersettings.h"
#include "common/tlsconfig.h"

SignInEmulator::SignInEmulator() {
  // The client trusts the compiled-in bundle only; a development build's holds the test CA.
  static TLSConfig* tls = [] {
    // Built once by the first emulator and never deleted, so the TLS set-up outlasts any single
    // emulator.
    auto* t = new TLSConfig(TLSConfig::compiledBundle());
    if (!t->isValid()) qFatal("the compiled-in CA bundle is not valid");
    return t;
  }();
  Q_UNUSED(tls);
  if (!m_emu.start()) qFatal("emulator: %s", qPrintable(m_emu.errorString()));
}

SignInEmulator::~SignInEmulator() {
  m_emu.stop();
  const QStringList leaks = leakedLines();
  if (!leaks.isEmpty()) {
    QTest::qFail(qPrintable(QStringLiteral("secrets in the log:\n") + leaks.join(QLatin1Char('\n'))), __FILE__,
                 __LINE__);
  }
}

QStringList SignInEmulator::leakedLines() {
  return m_watch.linesWithAny(provider().secrets());
}

QString SignInEmulator::apiBase() const {
  return m_emu.url(emu::Role::Api).toString(QUrl::StripTrailingSlash);
}

void SignInEmulator::useForClient() {
  mauth::providersettings s = mauth::providersettings::defaults();
  s.apihost = apiBase();
  s.sessionapihost = apiBase();
  s.identityhost = base();
  s.devidentityhost = base();
  mauth::providersettings::set(s);
}
