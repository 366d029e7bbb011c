#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSettings>

#include "gui/dialogs/mwaboutwindow.h"
#include "screenshot.h"
#include "settings/mwsettings.h"
#include "settings/whitelabel.h"
#include "testenv.h"

// The automatic-update switch turned off for as long as it lives. The switch's store is a file
// named after it in the working folder.
class AutoUpdateOff {
 public:
  AutoUpdateOff()
      : m_store(QStringLiteral("HKEY_CURRENT_USER\\Software\\%1").arg(QCoreApplication::organizationName()),
                QSettings::NativeFormat) {
    m_store.setValue(key(), false);
    m_store.sync();
  }
  ~AutoUpdateOff() {
    m_store.remove(key());
    m_store.sync();
  }
  AutoUpdateOff(const AutoUpdateOff&) = delete;
  AutoUpdateOff& operator=(const AutoUpdateOff&) = delete;

 private:
  static QString key() { return QStringLiteral("QeRtyUIOpAsDFghJKlZx"); }
  QSettings m_store;
};

class TestAboutWindow : public QObject {
  Q_OBJECT

 private slots:
  // CTest starts this program and its scale-2 twin at the same time in one build folder, so the
  // switch each one turns off must not be seen by the other: each works in a folder of its own
  // (its screenshots still go where they would have gone).
  void initTestCase() {
    qputenv("MOLVO_TEST_ARTEFACTS", MolvoTest::artefactsFolder().toUtf8());
    QVERIFY(QDir::setCurrent(MolvoTest::makeTempFolder(QStringLiteral("cwd"))));
    QVERIFY(MWSettings::instance()->shouldAutoUpdateClient());
  }

  void init() { QCoreApplication::setApplicationVersion(QStringLiteral("2.5.10.100")); }

  // An offer is an update only when it is newer in order of significance.
  void offers_data() {
    QTest::addColumn<QString>("offer");
    QTest::addColumn<bool>("update");
    QTest::newRow("next build") << "2.5.10.101" << true;
    QTest::newRow("next minor") << "2.6.0.0" << true;
    QTest::newRow("next major") << "3.0.0.0" << true;
    QTest::newRow("older, a larger third part") << "2.4.20.0" << false;
    QTest::newRow("older, a larger build") << "2.5.9.999" << false;
    QTest::newRow("the same") << "2.5.10.100" << false;
    QTest::newRow("unknown") << "" << false;
    QTest::newRow("a part unknown") << "9.x.0.0" << false;
  }
  void offers() {
    QFETCH(QString, offer);
    QFETCH(bool, update);
    MWAboutWindow about;
    about.setVersionInfo(ClientVersion::fromString(offer), [] {});
    QCOMPARE(about.updateAvailable(), update);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about, 20000));
    QTRY_COMPARE_WITH_TIMEOUT(about.installButton()->isVisible(), update, 20000);
    QCOMPARE(about.installButton()->isEnabled(), update);
    QCOMPARE(about.statusLabel()->text(),
             update ? QStringLiteral("Version %1 is ready to install").arg(offer) : QStringLiteral("Up to date!"));
  }

  // The window's own texts; the install button runs the callback set last, once a click; a
  // version that arrives while it is open shows at once.
  void textsAndInstall() {
    MWAboutWindow about;
    WhiteLabel* brand = WhiteLabel::Get();
    QCOMPARE(about.windowTitle(), QStringLiteral("About %1").arg(brand->productDisplayName()));
    QCOMPARE(about.titleLabel()->text(), brand->windowTitle());
    QCOMPARE(about.versionLabel()->text(), QString("Version 2.5.10.100"));
    QCOMPARE(about.copyrightLabel()->text(), QStringLiteral("Copyright %1").arg(brand->companyName()));
    QVERIFY(about.installButton()->isHidden());
    int first = 0;
    int second = 0;
    about.setVersionInfo(ClientVersion::fromString("2.5.10.101"), [&] { ++first; });
    about.setVersionInfo(ClientVersion::fromString("2.5.11.0"), [&] { ++second; });
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about, 20000));
    QCOMPARE(about.installButton()->text(), QString("Install update"));
    QVERIFY(!MolvoTest::saveScreenshot(&about, QStringLiteral("about-update")).isEmpty());
    QTest::mouseClick(about.installButton(), Qt::LeftButton);
    QCOMPARE(first, 0);
    QCOMPARE(second, 1);

    about.setVersionInfo(ClientVersion(), [] {});  // nothing on screen until the next show
    QVERIFY(about.installButton()->isVisible());
    about.updateVersionInfo(ClientVersion());
    QVERIFY(about.installButton()->isHidden());
    QCOMPARE(about.statusLabel()->text(), QString("Up to date!"));
    QVERIFY(!MolvoTest::saveScreenshot(&about, QStringLiteral("about")).isEmpty());
    about.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&about, 20000));
    QTest::keyClick(&about, Qt::Key_W, Qt::ControlModifier);
    QVERIFY(about.isHidden());
  }

  // Automatic updates off: a newer version is not offered.
  void automaticUpdatesOff() {
    AutoUpdateOff off;
    QVERIFY(!MWSettings::instance()->shouldAutoUpdateClient());
    MWAboutWindow about;
    about.setVersionInfo(ClientVersion::fromString("3.0.0.0"), [] {});
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about, 20000));
    QCOMPARE(about.statusLabel()->text(), QString("Up to date!"));
    QVERIFY(about.installButton()->isHidden());
    QVERIFY(!about.installButton()->isEnabled());
  }

  void unreadableRunningVersion() {
    QCoreApplication::setApplicationVersion(QStringLiteral("dev"));
    MWAboutWindow about;
    QCOMPARE(about.versionLabel()->text(), QString("Version Unknown"));
    about.setVersionInfo(ClientVersion::fromString("1.0.0.0"), [] {});
    QVERIFY(about.updateAvailable());  // a running version that cannot be read is older than any
  }
};

MOLVO_TEST_MAIN(TestAboutWindow)
#include "tst_mwaboutwindow.moc"
