/*
 * Checks the JSON form of the intercom data and the pusher that posts it from a worker thread to
 * an emulated endpoint, which records each hook it receives. The pusher's worker is shared static
 * state and the slots run in declaration order: the second test starts it and leaves it running,
 * and the third shuts it down, starts it again and ends it. Hooks also add up across tests, so the
 * last test compares with a count taken beforehand.
 */
#include <QJsonDocument>
#include <QJsonObject>

#include "../servertestenv.h"
#include "emulator/customerapi.h"
#include "server/customer/intercom.h"
#include "testenv.h"

using emu::CustomerApi;

class TestIntercom : public QObject {
  Q_OBJECT

  emu::Emulator emu;
  std::unique_ptr<TLSConfig> tls;

  static intercom::data someone() {
    intercom::data d;
    d.user_id = QStringLiteral("ann");
    d.desktop_version = QStringLiteral("1.2.3.4");
    d.desktop_os = QStringLiteral("Linux x86_64");
    d.desktop_update_channel = QStringLiteral("release");
    return d;
  }

 private slots:
  void initTestCase() {
    QVERIFY2(emu.start(), qPrintable(emu.errorString()));
    tls = ServerTest::connect(emu);
  }

  void serializeCarriesTheAttributes() {
    const QJsonObject o = QJsonDocument::fromJson(someone().serialize()).object();
    QCOMPARE(o.value(QStringLiteral("user_id")).toString(), QStringLiteral("ann"));
    const QJsonObject a = o.value(QStringLiteral("custom_attributes")).toObject();
    QCOMPARE(a.value(QStringLiteral("desktop_os")).toString(), QStringLiteral("Linux x86_64"));
    // Both times must come from a single reading of the clock, or they could differ by a second.
    QCOMPARE(a.value(QStringLiteral("desktop_last_seen_at")).toVariant().toLongLong(),
             o.value(QStringLiteral("last_request_at")).toVariant().toLongLong());
  }

  void pushesPostWithTheBearerAndInvalidDataSendsNothing() {
    intercom::pusher::initialize();
    intercom::pusher::initialize();  // the thread runs: one worker
    auto p = intercom::pusher::create();
    // A default record has no user id and is dropped. It goes first, so the two hooks counted
    // below must be the valid ones.
    p->push(intercom::data());
    p->push(someone());
    p->push(someone());
    p->notify(QStringLiteral("warningwidget.presented"), someone());  // only logged
    QTRY_COMPARE(CustomerApi::of(emu).hooks.size(), 2);
    // Gives a wrongly sent third hook time to arrive before the count is checked again.
    QTest::qWait(200);
    QCOMPARE(CustomerApi::of(emu).hooks.size(), 2);
    for (const emu::Request& r : CustomerApi::of(emu).hooks) {
      QCOMPARE(r.header("Authorization"), QByteArray("Bearer ") + TokenFixture::get().token);
      QCOMPARE(r.header("Content-Type"), QByteArray("application/json"));
      QCOMPARE(QJsonDocument::fromJson(r.body).object().value(QStringLiteral("user_id")).toString(),
               QStringLiteral("ann"));
    }
  }

  void aPushAfterShutdownIsNeverSent() {
    // Created before the shutdown on purpose: a handle that outlives the worker must still accept
    // a push and drop it.
    auto p = intercom::pusher::create();
    intercom::pusher::shutdown();
    const int before = CustomerApi::of(emu).hooks.size();
    p->push(someone());
    QTest::qWait(300);
    QCOMPARE(CustomerApi::of(emu).hooks.size(), before);
    // A new initialize starts afresh with a new worker.
    intercom::pusher::initialize();
    intercom::pusher::create()->push(someone());
    QTRY_COMPARE(CustomerApi::of(emu).hooks.size(), before + 1);
    intercom::pusher::shutdown(2000);
  }
};

MOLVO_TEST_MAIN(TestIntercom)
#include "tst_intercom.moc"
