#include "setup/autosetup.h"
#include "testenv.h"

class TestAutoSetup : public QObject {
  Q_OBJECT

 private slots:
  void readableData_data() {
    QTest::addColumn<QByteArray>("argument");
    QTest::addColumn<bool>("readable");
    QTest::newRow("base64 of an object") << QByteArray(R"({"user":"u"})").toBase64() << true;
    QTest::newRow("base64 of an array") << QByteArray("[1]").toBase64() << false;
    QTest::newRow("not base64") << QByteArray("{\"user\":\"u\"}") << false;
    QTest::newRow("base64 of no JSON") << QByteArray("hello").toBase64() << false;
    QTest::newRow("empty") << QByteArray() << false;
  }
  void readableData() {
    QFETCH(QByteArray, argument);
    QFETCH(bool, readable);
    QCOMPARE(autosetup::readable(argument), readable);
  }

  // A command line without set-up data is refused with 8, before anything is touched.
  void missingDataIsRefused() {
    QCOMPARE(autosetup().startcreatetoken(*QCoreApplication::instance()), 8);  // no data at all
    QVERIFY(!autosetup().prevent_startup());
  }
};

MOLVO_TEST_MAIN(TestAutoSetup)
#include "tst_autosetup.moc"
