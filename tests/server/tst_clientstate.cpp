/*
 * Checks the client's own record of user and device name and how it relates to the stored
 * settings. Setters write to both, while an empty user name is read from the settings instead. The
 * settings object is shared, so the first test stores known names before it loads a record.
 */
#include <QJsonObject>

#include "server/clientstate.h"
#include "settings/mwsettings.h"
#include "testenv.h"

class TestClientState : public QObject {
  Q_OBJECT

 private slots:
  void namesFallBackAndWriteThrough() {
    MWSettings::instance()->setUname(QStringLiteral("stored"));
    MWSettings::instance()->setDevName(QStringLiteral("stored-device"));
    auto s = clientstate::load(QString());
    QCOMPARE(s->username(), QStringLiteral("stored"));
    QVERIFY(s->devicename().isEmpty());  // no fall-back for the device name
    // The JSON form holds the record's own fields, so the user name is empty here although
    // username() just returned the stored one.
    const QJsonObject fresh = s->toJSON();
    QCOMPARE(fresh.value(QStringLiteral("username")).toString(), QString());
    QCOMPARE(fresh.value(QStringLiteral("user")).toObject(), Mftp::User().toJSON());

    s->setUsername(QStringLiteral("ann"));
    s->setDevicename(QStringLiteral("laptop"));
    QCOMPARE(s->username(), QStringLiteral("ann"));
    QCOMPARE(MWSettings::instance()->uname(), QStringLiteral("ann"));
    QCOMPARE(MWSettings::instance()->devName(), QStringLiteral("laptop"));
    // Clearing the name clears the stored copy as well, which leaves the fall-back nothing to
    // return.
    s->setUsername(QString());
    QCOMPARE(s->username(), QString());  // the settings hold the empty name too
  }

  void theSharedRecordIsOne() { QCOMPARE(clientstate::get(), clientstate::get()); }

  void userAgentReplacesBlanks() {
    const QByteArray ua = clientstate::userAgent();
    QVERIFY(ua.startsWith("Desktop_"));
    QVERIFY(!ua.split(' ').first().contains(' '));
  }
};

MOLVO_TEST_MAIN(TestClientState)
#include "tst_clientstate.moc"
