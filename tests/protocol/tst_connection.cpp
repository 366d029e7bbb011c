/*
 * Checks that a connection built without a device name logs one warning but keeps its mountpoint,
 * and that updateRoot replaces all parts of the stored server path.
 */
#include "protocol/core/connection.h"
#include "testenv.h"

class TestConnection : public QObject {
  Q_OBJECT

 private slots:
  void emptyRootIsWarnedAboutOnce() {
    // Has to precede the constructor that logs; the test fails if the announced message never
    // comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Created empty connection")));
    Mftp::Connection empty(nullptr, Mftp::ServerPath(QString(), QStringLiteral("M"), QString()));
    QCOMPARE(empty.root().mountpoint, QStringLiteral("M"));
    Mftp::Connection named(nullptr, Mftp::ServerPath(QStringLiteral("Dev"), QString(), QString()));
    Q_UNUSED(named);  // no second warning: ignoreMessage would fail on an unexpected one
  }

  void updateRootReplacesEveryPart() {
    Mftp::Connection c(nullptr,
                       Mftp::ServerPath(QStringLiteral("Dev"), QStringLiteral("A"), QStringLiteral("/a")));
    Mftp::ServerPath next(QStringLiteral("Dev2"), QStringLiteral("B"), QStringLiteral("/b"));
    next.display_name = QStringLiteral("Shown");
    next.cid = QStringLiteral("cid");
    // A queued call runs only once the event loop turns, so the first comparison retries while
    // processing events. The path is replaced as a whole, so plain comparisons are enough after
    // that.
    QMetaObject::invokeMethod(&c, "updateRoot", Qt::QueuedConnection, Q_ARG(Mftp::ServerPath, next));
    QTRY_COMPARE(c.root().device, QStringLiteral("Dev2"));
    QCOMPARE(c.root().mountpoint, QStringLiteral("B"));
    QCOMPARE(c.root().local_root, QStringLiteral("/b"));
    QCOMPARE(c.root().display_name, QStringLiteral("Shown"));
    QCOMPARE(c.root().cid, QStringLiteral("cid"));
  }
};

MOLVO_TEST_MAIN(TestConnection)
#include "tst_connection.moc"
