#include <QFileInfo>

#include "auth/mauth.h"
#include "common/mnetworkaccessmanager.h"
#include "managers/resetmolvoevent.h"
#include "settings/mwsettings.h"
#include "testenv.h"

// The reset through the sign-out of the token module.
class TestResetSignOut : public QObject {
  Q_OBJECT

 private slots:
  // Without an organisation name the data folder would be a parent of every brand's folder:
  // the reset signs out, then stops before anything is changed.
  void resetStopsEarlyWithTheSettingsIntact() {
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationName(QStringLiteral("ResetTest"));
    MWSettings* settings = MWSettings::instance();
    settings->setPatchApplied(true);
    QVERIFY(resetMolvoEvent::checkDataFolder(settings->appDirLocation()).type() != Error::NoError);

    mauth::mauthconfig config;
    config.customergroup = QStringLiteral("CUST");
    mauth::initialize([](const QString&) { return QByteArray(); }, [](const QString&, const QByteArray&) {},
                      [] { return std::make_shared<mauth::credentials>(); }, config, [] { return false; });
    mauth::start();

    QVERIFY(!MNetworkAccessManager::stopping());
    resetMolvoEvent::doReset();
    QVERIFY(!MNetworkAccessManager::stopping());  // only once the sign-out has been reported
    QTRY_VERIFY(MNetworkAccessManager::stopping());
    QVERIFY(settings->patchApplied());
    QVERIFY(!QFileInfo::exists(resetMolvoEvent::scriptPath(settings->tempDir())));
    mauth::shutdown();
  }
};

MOLVO_TEST_MAIN(TestResetSignOut)
#include "tst_resetsignout.moc"
