#include <QSignalSpy>

#include "download/downloadmanagermessage.h"
#include "managers/exceptionmanager.h"
#include "managers/exceptionmanagermessage.h"
#include "testenv.h"
#include "upload/networkmanagermessage.h"

using Info = ExceptionManager::ExceptionInfo;
// Lets the enum be used as a test data column and in QVariant. The macro specialises a Qt
// template, so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Info::ExceptionInfoType)

namespace {

// Stands for any manager: publishes what it is given and records what it takes.
class Mailbox : public PublishSubscribe {
 public:
  // Filled together with errors, so the same index in both lists means the same message.
  QList<ExceptionManagerMessage::ExceptionManagerMessageType> kinds;
  QList<Error> errors;

  void network(NetworkManagerMessage::Type kind, Error::ErrorType error) {
    publish(new Message(Message::NetworkManager, new NetworkManagerMessage(kind, Error(error, QString()))));
  }
  void download(DownloadManagerMessage::Type kind, Error::ErrorType error) {
    publish(new Message(Message::Downloader, new DownloadManagerMessage(kind, Error(error, QString()))));
  }

 protected:
  void processMessages() override {
    while (Message* m = sub()->nextMessage()) {
      // The mailboxes also subscribe to each other and so receive contents of other classes;
      // without this check the cast below would be wrong.
      if (m->type != Message::ExceptionManager) continue;
      auto* content = static_cast<ExceptionManagerMessage*>(m->content);
      kinds << content->kind();
      // Stored by value, because the message may be purged after it has been read.
      errors << content->error();
    }
  }
};

// Answers every lock message with a message of its own, and only then looks at the lock
// message again, as a manager that reports what it did would.
class Answering : public PublishSubscribe {
 public:
  QList<bool> stillHeld;
  QList<ExceptionManagerMessage::ExceptionManagerMessageType> kinds;

 protected:
  void processMessages() override {
    while (Message* m = sub()->nextMessage()) {
      if (m->type != Message::ExceptionManager) continue;
      // This publication makes the exception manager process and purge before it returns, while m
      // is still being read here.
      publish(
          new Message(Message::NetworkManager, new NetworkManagerMessage(NetworkManagerMessage::Created)));
      // Looks the message up by id in its publisher's store, to see whether it survived the nested
      // purge.
      stillHeld << m->source->pub()->messages.contains(m->id);
      kinds << static_cast<ExceptionManagerMessage*>(m->content)->kind();
    }
  }
};

// Type of the info sent with emission i. The index is not checked, so callers compare the spy's
// count first.
Info::ExceptionInfoType typeAt(const QSignalSpy& spy, int i) { return spy.at(i).at(0).value<Info>().type; }

}  // namespace

class TestExceptionManager : public QObject {
  Q_OBJECT

  ExceptionManager* em = nullptr;
  Mailbox* network = nullptr;
  Mailbox* downloads = nullptr;

 private slots:
  void init() {
    em = new ExceptionManager;
    network = new Mailbox;
    downloads = new Mailbox;
    // Wired as the backup coordinator wires them: each way between the managers and us.
    for (Mailbox* m : {network, downloads}) {
      // Needed both ways: the first line lets the mailbox read lock messages, the second lets the
      // exception manager read what the mailbox reports.
      m->subscribe(em);
      em->subscribe(m);
    }
    // Gives each report a second reader besides the exception manager, as among real managers.
    network->subscribe(downloads);
    downloads->subscribe(network);
  }
  void cleanup() {
    delete network;
    delete downloads;
    delete em;
  }

  void connectionErrorsStopOnceUntilStart() {
    QSignalSpy stops(em, &ExceptionManager::stopManagers);
    network->network(NetworkManagerMessage::NetworkError, Error::ConnectionError);
    network->network(NetworkManagerMessage::NetworkError, Error::ConnectionError);
    // The second, equal error is swallowed because the first is still pending; start() clears
    // that, and the next one stops again.
    QCOMPARE(stops.count(), 1);
    QCOMPARE(typeAt(stops, 0), Info::ExceptionInfoNetworkDownError);

    em->start();
    network->network(NetworkManagerMessage::NetworkError, Error::ConnectionError);
    QCOMPARE(stops.count(), 2);
  }

  void authenticationFailureFromEitherManagerCountsOnce() {
    QSignalSpy stops(em, &ExceptionManager::stopManagers);
    network->network(NetworkManagerMessage::NetworkError, Error::AuthenticationError);
    downloads->download(DownloadManagerMessage::Failure, Error::AuthenticationError);
    // The third source is a direct slot call. All three mean the same condition, so they add up to
    // one stop.
    em->credentialsRequested();
    QCOMPARE(stops.count(), 1);
    QCOMPARE(typeAt(stops, 0), Info::ExceptionInfoAuthenticationError);

    em->start();
    downloads->download(DownloadManagerMessage::Failure, Error::AuthenticationError);
    QCOMPARE(stops.count(), 2);
  }

  void messagesWithoutARuleChangeNothing() {
    QSignalSpy stops(em, &ExceptionManager::stopManagers);
    // A connection error stops the managers when it comes as a NetworkError, but not as a download
    // failure. The other cases are near misses too: a fitting error with the wrong kind, the right
    // kind with an unrelated error, and a proper failure sent under the wrong message type.
    downloads->download(DownloadManagerMessage::Failure, Error::ConnectionError);
    downloads->download(DownloadManagerMessage::Downloaded, Error::AuthenticationError);
    network->network(NetworkManagerMessage::Removed, Error::ConnectionError);
    network->network(NetworkManagerMessage::NetworkError, Error::CapacityError);
    network->publish(new Message(
        Message::ScanManager,
        new DownloadManagerMessage(DownloadManagerMessage::Failure, Error(Error::AuthenticationError, ""))));
    QCOMPARE(stops.count(), 0);
    // Everything it took is freed once every subscriber has read it.
    network->purge();
    downloads->purge();
    QCOMPARE(network->pub()->messages.size(), 0);
    QCOMPARE(downloads->pub()->messages.size(), 0);
  }

  void handleErrorByType_data() {
    QTest::addColumn<int>("error");
    // Stops expected after the same error has been handled twice: 1 means the repeat is held back,
    // 2 means it is not.
    QTest::addColumn<int>("stopsAfterTwo");
    QTest::addColumn<int>("lockMessages");
    QTest::newRow("authentication") << int(Error::AuthenticationError) << 1 << 0;
    QTest::newRow("connection") << int(Error::ConnectionError) << 1 << 0;
    QTest::newRow("read lock stops every time") << int(Error::ReadExpireLock) << 2 << 0;
    QTest::newRow("read breach lock") << int(Error::ReadBrechLock) << 2 << 0;
    // A write lock does not stop anything but sets the lock state. The second call finds it
    // already locked, so one message goes out for two errors.
    QTest::newRow("write lock locks once") << int(Error::WritePaymentLock) << 0 << 1;
    QTest::newRow("write breach lock") << int(Error::WriteBreachLock) << 0 << 1;
    QTest::newRow("termination lock") << int(Error::TerminationPaymentLock) << 0 << 0;
    QTest::newRow("capacity") << int(Error::CapacityError) << 0 << 0;
    QTest::newRow("no error") << int(Error::NoError) << 0 << 0;
  }
  void handleErrorByType() {
    QFETCH(int, error);
    QFETCH(int, stopsAfterTwo);
    QFETCH(int, lockMessages);
    QSignalSpy stops(em, &ExceptionManager::stopManagers);
    em->handleError(Error(Error::ErrorType(error), QString()));
    em->handleError(Error(Error::ErrorType(error), QString()));
    QCOMPARE(stops.count(), stopsAfterTwo);
    // The mailbox records nothing but messages of the exception manager, so this size is the
    // number of lock messages.
    QCOMPARE(network->kinds.size(), lockMessages);
  }

  void lockStateReachesEveryManagerOncePerChange() {
    QSignalSpy locked(em, &ExceptionManager::locked);
    const Error lockError(Error::WriteExpireLock, "expired");
    em->setLockState(ExceptionManager::Unlocked, Error());  // starts unlocked: no message
    QCOMPARE(locked.count(), 0);

    em->setLockState(ExceptionManager::Locked, lockError);
    // A repeat of the current state, which must not send a second message or signal.
    em->setLockState(ExceptionManager::Locked, lockError);
    for (Mailbox* m : {network, downloads}) {
      QCOMPARE(m->kinds, QList<ExceptionManagerMessage::ExceptionManagerMessageType>{
                             ExceptionManagerMessage::AccountLocked});
      QCOMPARE(m->errors.at(0).type(), Error::WriteExpireLock);
    }
    QCOMPARE(locked.count(), 1);

    const Error cleared(Error::NoError, "cleared");
    em->setLockState(ExceptionManager::LockState(7), cleared);  // anything but 1 is unlocked
    QCOMPARE(downloads->kinds.last(), ExceptionManagerMessage::AccountUnlocked);
    QCOMPARE(downloads->errors.last().message(), QStringLiteral("cleared"));
    // The signal reports both directions: once for locking and once for unlocking, each with its
    // error.
    QCOMPARE(locked.count(), 2);
    QCOMPARE(locked.at(1).at(0).value<Error>().message(), QStringLiteral("cleared"));
    QCOMPARE(em->lockState(), ExceptionManager::Unlocked);

    // Read by everyone, so freed the next time the exception manager processes.
    QCOMPARE(em->pub()->messages.size(), 2);
    // No rule applies to this message, yet taking it makes the exception manager process, and that
    // frees the two.
    network->network(NetworkManagerMessage::Created, Error::NoError);
    QCOMPARE(em->pub()->messages.size(), 0);
  }

  // The answer makes the exception manager process and purge while the lock message's last
  // reader is still busy with it: the message must stay alive until that reader is done.
  void aMessageOutlivesANestedPurgeByItsPublisher() {
    // A pair of its own instead of the fixture's, so that the answering subscriber is the only and
    // therefore the last reader.
    ExceptionManager own;
    Answering answering;
    own.subscribe(&answering);
    answering.subscribe(&own);
    // All nested in this one call: the lock message is published, the reader answers, and the
    // exception manager processes the answer and purges before the reader goes on.
    own.setLockState(ExceptionManager::Locked, Error(Error::WritePaymentLock, "locked"));
    QCOMPARE(answering.stillHeld, QList<bool>{true});
    QCOMPARE(answering.kinds, QList<ExceptionManagerMessage::ExceptionManagerMessageType>{
                                  ExceptionManagerMessage::AccountLocked});
    // Freed at the next processing that runs outside the publication.
    answering.publish(
        new Message(Message::NetworkManager, new NetworkManagerMessage(NetworkManagerMessage::Created)));
    QCOMPARE(own.pub()->messages.size(), 0);
  }

  void slotsReportOnce_data() {
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<Info::ExceptionInfoType>("type");
    QTest::newRow("connection lost") << QByteArray("connectionStateChanged(false)")
                                     << Info::ExceptionInfoNetworkDownError;
    QTest::newRow("device deleted") << QByteArray("deviceDeleted()") << Info::ExceptionInfoDeviceDeleted;
    QTest::newRow("account locked") << QByteArray("accountLocked()") << Info::ExceptionInfoAccountLocked;
    QTest::newRow("credentials") << QByteArray("credentialsRequested()")
                                 << Info::ExceptionInfoAuthenticationError;
  }
  void slotsReportOnce() {
    QFETCH(QByteArray, slot);
    QFETCH(Info::ExceptionInfoType, type);
    QSignalSpy stops(em, &ExceptionManager::stopManagers);
    auto call = [&] {
      if (slot.startsWith("connection")) {
        // A connection that is up must not be reported; only the false that follows counts.
        em->connectionStateChanged(true);
        em->connectionStateChanged(false);
      } else {
        // invokeMethod() wants the bare name, so "deviceDeleted()" is cut at the bracket to
        // "deviceDeleted".
        QVERIFY(QMetaObject::invokeMethod(em, slot.left(slot.indexOf('(')).constData()));
      }
    };
    call();
    // The repeat must be held back, so two calls still give one stop; after start() a further call
    // gives the second.
    call();
    QCOMPARE(stops.count(), 1);
    QCOMPARE(typeAt(stops, 0), type);
    em->start();
    call();
    QCOMPARE(stops.count(), 2);
  }

  void stopManagersTravelsQueued() {
    // The info travels as a registered meta-type, also through a queued connection.
    QObject receiver;
    Info got;
    connect(
        em, &ExceptionManager::stopManagers, &receiver, [&](const Info& i) { got = i; },
        Qt::QueuedConnection);
    // The slot has not run when this returns. The queued copy of the info arrives only when the
    // waiting macro below runs the event loop.
    em->deviceDeleted();
    QTRY_COMPARE(got.type, Info::ExceptionInfoDeviceDeleted);
  }

  void infoEquality_data() {
    QTest::addColumn<Info>("a");
    QTest::addColumn<Info>("b");
    QTest::addColumn<bool>("equal");
    Info t1(Info::ExceptionInfoSpuriousTransition), t2(Info::ExceptionInfoSpuriousTransition);
    t1.from = 1;
    t1.states = {2, 3};
    t2.from = 1;
    // The same states as t1 in another order; the two infos are expected to be equal all the same.
    t2.states = {3, 2};
    Info t3 = t2;
    // The only difference from t2, and enough to make the infos unequal.
    t3.to = 5;
    // The flag differs here and is ignored: it counts only for server connection errors, as the
    // rows below show.
    QTest::newRow("same type") << Info(Info::ExceptionInfoDeviceDeleted)
                               << Info(Info::ExceptionInfoDeviceDeleted, true) << true;
    QTest::newRow("other type") << Info(Info::ExceptionInfoAccountLocked)
                                << Info(Info::ExceptionInfoAccountWriteLocked) << false;
    QTest::newRow("server, same detail") << Info(Info::ExceptionInfoServerConnectionError, true)
                                         << Info(Info::ExceptionInfoServerConnectionError, true) << true;
    QTest::newRow("server, other detail") << Info(Info::ExceptionInfoServerConnectionError, true)
                                          << Info(Info::ExceptionInfoServerConnectionError, false) << false;
    // Leaving the flag out equals passing false.
    QTest::newRow("server, no detail is false")
        << Info(Info::ExceptionInfoServerConnectionError)
        << Info(Info::ExceptionInfoServerConnectionError, false) << true;
    QTest::newRow("transition, same") << t1 << t2 << true;
    QTest::newRow("transition, other") << t1 << t3 << false;
    // An unknown type is not equal even to itself, so such infos are never taken for duplicates.
    QTest::newRow("unknown type") << Info(Info::ExceptionInfoType(7)) << Info(Info::ExceptionInfoType(7))
                                  << false;
  }
  void infoEquality() {
    QFETCH(Info, a);
    QFETCH(Info, b);
    QFETCH(bool, equal);
    QCOMPARE(a == b, equal);
    QVERIFY(em->enqueueException(a));
    // The queue refuses an info equal to one it already holds, so the second is accepted exactly
    // when the two differ.
    QCOMPARE(em->enqueueException(b), !equal);
  }

  void infoTexts() {
    QCOMPARE(Info::toString(Info::ExceptionInfoAuthenticationError),
             QStringLiteral("ExceptionInfoAuthenticationError"));
    QCOMPARE(Info::toString(Info::ExceptionInfoServerConnectionError),
             QStringLiteral("ExceptionInfoServerConnectionError"));
    QCOMPARE(Info::toString(Info::ExceptionInfoSpuriousTransition),
             QStringLiteral("ExceptionInfoSpuriousTransition"));
    // Neither 0 nor 7 has a text of its own, so both get the fallback.
    QCOMPARE(Info::toString(Info::ExceptionInfoType(0)), QStringLiteral("ExceptionInfoUnknown"));
    QCOMPARE(Info::toString(Info::ExceptionInfoType(7)), QStringLiteral("ExceptionInfoUnknown"));
  }
};

MOLVO_TEST_MAIN(TestExceptionManager)
#include "tst_exceptionmanager.moc"
