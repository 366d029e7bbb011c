/*
 * Checks how Error turns numeric types into names, fallback texts, lock predicates, JSON and
 * hashes, and how Credentials forms a login header. Slots with a matching _data slot run once per
 * row, while the others loop over the numeric range themselves. Types are made by casting plain
 * ints, so numbers without a name are covered too, and renumbering the enum fails here. The slots
 * share no state.
 */
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>

#include "common/credentials.h"
#include "common/error.h"
#include "testenv.h"

class TestError : public QObject {
  Q_OBJECT

 private slots:
  // The errorString column is what an Error without a message says, and toString is the name of
  // its type. They differ for 0, 9, 10, 15 and 31, the set that everyValueHasAName() repeats as
  // ownText.
  void texts_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("errorString");
    QTest::addColumn<QString>("toString");
    QTest::newRow("no error") << 0 << "Great success?"
                              << "Error::NoError";
    QTest::newRow("exit please") << 1 << "Error::ExitPlease"
                                 << "Error::ExitPlease";
    QTest::newRow("connection") << 8 << "Error::ConnectionError"
                                << "Error::ConnectionError";
    QTest::newRow("already exists") << 9 << "Already exists"
                                    << "Error::AlreadyExists";
    QTest::newRow("does not exist") << 10 << "Does not exist"
                                    << "Error::DoesNotExist";
    QTest::newRow("cancelled") << 15 << "Cancelled"
                               << "Error::Cancelled";
    QTest::newRow("not available") << 31 << "NotAvailiable"
                                   << "Error::NotAvailiable";
    QTest::newRow("not really") << 43 << "Error::NotReallyAnError ;)"
                                << "Error::NotReallyAnError ;)";
    QTest::newRow("brech") << 51 << "Error::ReadBrechLock"
                           << "Error::ReadBrechLock";
    QTest::newRow("locked") << 54 << "Error::Locked"
                            << "Error::Locked";
    // 55 and -1 lie just outside the named range 0 to 54. Both must give a text that carries the
    // number.
    QTest::newRow("55") << 55 << "Unknown error 55"
                        << "Unknown error 55";
    QTest::newRow("-1") << -1 << "Unknown error -1"
                        << "Unknown error -1";
  }
  void texts() {
    QFETCH(int, type);
    QFETCH(QString, errorString);
    QFETCH(QString, toString);
    const Error e{Error::ErrorType(type), QString()};
    QCOMPARE(e.errorString(), errorString);
    QCOMPARE(Error::toString(Error::ErrorType(type)), toString);
    // Runs for every row, so a given message wins over the fixed text even for type 0 and for
    // unnamed numbers.
    QCOMPARE(Error(Error::ErrorType(type), "detail").errorString(), QString("detail"));
  }

  void everyValueHasAName() {
    const QSet<int> ownText{0, 9, 10, 15, 31};
    const QRegularExpression plainName("^Error::[A-Za-z]+$");
    QSet<QString> seen;
    for (int t = 0; t <= 54; ++t) {
      const Error::ErrorType type = Error::ErrorType(t);
      const QString s = Error::toString(type);
      // 43 is exempt because its name ends in " ;)", which the letters-only pattern rejects. It
      // must still be unique.
      if (t != 43) QVERIFY2(plainName.match(s).hasMatch(), qPrintable(s));
      QVERIFY2(!seen.contains(s), qPrintable(s));
      seen.insert(s);
      // Without a message, only five types describe themselves differently from their name.
      const QString fallback = Error(type, QString()).errorString();
      // Holds in both directions: 9 says "Already exists" instead of its name and must be in
      // ownText, while 8 repeats its name and must not be.
      QCOMPARE(fallback == s, !ownText.contains(t));
    }
  }

  void lockPredicates() {
    // Starts below 0 and ends above 54, so a predicate with an open end, such as t >= 44 alone,
    // fails at 54.
    for (int t = -1; t <= 56; ++t) {
      const Error e{Error::ErrorType(t), QString()};
      const bool lock = t >= 44 && t <= 53;
      const bool read = t >= 48 && t <= 53;
      // 52 and 53 count as read and write locks at once. The breach values stay within their
      // groups: 47 is a write lock, 51 a read lock.
      const bool write = (t >= 44 && t <= 47) || t == 52 || t == 53;
      const bool breach = t == 47 || t == 51;
      QCOMPARE(e.is_lock(), lock);
      QCOMPARE(e.is_read_locked(), read);
      QCOMPARE(e.is_write_locked(), write);
      QCOMPARE(e.is_breach_locked(), breach);
    }
  }

  void constructors() {
    const Error def;
    QCOMPARE(def.type(), Error::NoError);
    // The bytes can be compared directly because QJsonObject keeps its keys sorted, so "message"
    // comes before "type".
    QCOMPARE(QJsonDocument(def.toJSON()).toJson(QJsonDocument::Compact),
             QByteArray(R"({"message":"Great success?","type":0})"));
    QCOMPARE(Error("boom").type(), Error::UnkownError);
    Error e(Error::Cancelled, "x");
    e.clear();
    QCOMPARE(e.type(), Error::NoError);
    // Shows that clear() drops the message as well, since a leftover "x" would be returned here.
    QCOMPARE(e.errorString(), QString("Great success?"));
  }

  void json_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("message");
    QTest::newRow("no type") << QByteArray(R"({"message":"m"})") << 0 << "m";
    QTest::newRow("out of range kept") << QByteArray(R"({"message":"m","type":99})") << 99 << "m";
    QTest::newRow("not whole") << QByteArray(R"({"type":3.5})") << 0 << "";
    QTest::newRow("string type") << QByteArray(R"({"type":"5"})") << 0 << "";
    QTest::newRow("message not string") << QByteArray(R"({"message":5,"type":15})") << 15 << "";
  }
  void json() {
    QFETCH(QByteArray, json);
    QFETCH(int, type);
    QFETCH(QString, message);
    const Error e(QJsonDocument::fromJson(json).object());
    QCOMPARE(int(e.type()), type);
    QCOMPARE(e.message(), message);
  }

  void jsonRoundTripFillsFixedText() {
    // toJSON() writes the fixed text where the message is empty, so "Cancelled" comes back as a
    // real message.
    const Error back(Error(Error::Cancelled, QString()).toJSON());
    QCOMPARE(back.type(), Error::Cancelled);
    QCOMPARE(back.message(), QString("Cancelled"));
    const Error withMessage(Error(Error::Timeout, "slow").toJSON());
    QCOMPARE(withMessage.type(), Error::Timeout);
    QCOMPARE(withMessage.message(), QString("slow"));
  }

  void hashAndDebug() {
    QCOMPARE(qHash(Error::NoError), 0x9E3779B9u);
    // The two hashes differ by 0xF, which is 15, the number of Cancelled.
    QCOMPARE(qHash(Error::Cancelled), 0x9E3779C8u);
    QString out;
    QDebug(&out).nospace().noquote() << Error(Error::Cancelled, QString());
    QCOMPARE(out, QString("Error::Cancelled : Cancelled"));
  }

  void credentials() {
    const Credentials c("Alice@Example.COM", "");
    QCOMPARE(c.username(), QString("alice@example.com"));
    QVERIFY(!c.isValid());
    // username() is lower-cased, but the header keeps the name in the case it was given.
    QCOMPARE(c.headerData(), QByteArray("Basic ") + QByteArray("Alice@Example.COM:").toBase64());
    QVERIFY(Credentials("u", "p").isValid());
    QVERIFY(!Credentials().isValid());
  }
};

MOLVO_TEST_MAIN(TestError)
#include "tst_error.moc"
