#pragma once

#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "common/mnetworkaccessmanager.h"
#include "common/tlsconfig.h"
#include "emulator/emulator.h"
#include "emulator/mfsconventions.h"
#include "protocol/core/mftp.h"
#include "protocol/core/networkrequest.h"
#include "tokenfixture.h"

// The service emulator over HTTPS with the file protocol's hosts pointed at it and the test token
// service installed, for tests of request tasks. Build it in initTestCase (it needs the
// application object).
struct TaskEmulator {
  emu::Emulator emu;
  std::unique_ptr<TLSConfig> tls;
  std::unique_ptr<MNetworkAccessManager> manager;

  bool start() {
    if (!emu.start()) return false;
    tls = std::make_unique<TLSConfig>(emu::Emulator::caCertificate().toPem());
    manager = std::make_unique<MNetworkAccessManager>();
    TokenFixture::get().install();
    emu::mfs::acceptBearer(emu, TokenFixture::get().token);
    Mftp::UrlTable t;
    t[QStringLiteral("default")][QStringLiteral("default")] = base(emu::Role::FileSystem);
    t[QStringLiteral("mode")][QStringLiteral("bin")] = base(emu::Role::Download);
    t[QStringLiteral("umode")][QStringLiteral("nomultipart")] = base(emu::Role::Upload);
    t[QStringLiteral("tasks")][QStringLiteral("tasks")] = base(emu::Role::Tasks);
    t[QStringLiteral("brand")][QStringLiteral("default")] = base(emu::Role::Api);
    Mftp::set_base_url(t);
    Mftp::set_useragent("Task tests");
    Mftp::set_default_device("Test PC");
    return tls->isValid();
  }

  // Between tests: no faults, an empty log, a granting token service for `user`.
  void reset(const QString& user = QStringLiteral("tester")) {
    emu.clearFaults();
    emu.clearRequests();
    TokenFixture::get().mode = TokenFixture::Grant;
    TokenFixture::get().user = user;
    emu.account().user.username = user;
  }

  QString base(emu::Role role) const { return emu.url(role).toString(QUrl::StripTrailingSlash); }

  // Waits for the task's one finished(id); false when it did not come, came twice or with another id.
  static bool finishes(Mftp::NetworkRequest* task, int timeoutMs = 10000) {
    QSignalSpy spy(task, &Mftp::NetworkRequest::finished);
    if (!spy.wait(timeoutMs)) return false;
    QTest::qWait(20);
    return spy.count() == 1 && spy.at(0).at(0).toInt() == task->id();
  }
};
