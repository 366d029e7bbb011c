#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QClipboard>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include "gui/dialogs/msharedfiledialog.h"
#include "gui/tray/mwsystemtray.h"
#include "protocol/tasks/molvolinks.h"
#include "screenshot.h"
#include "settings/whitelabel.h"
#include "testenv.h"

namespace {

// Stands in for the browser: keeps every address it is asked to open.
class Browser : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> opened;
 public slots:
  void open(const QUrl& url) { opened << url; }
};

void setHostLink(const QString& host) {
  MolvoLinks links;
  links.setValid(true);
  links.set(MolvoLinks::Host, host);
  Tray::ComponentPointer()->receiveLinks(links);
}

}  // namespace

class TestSharedFileDialog : public QObject {
  Q_OBJECT

  Browser browser;

 private slots:
  void initTestCase() {
    Tray::start();
    QVERIFY(Tray::ComponentPointer());
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "open");
  }
  void cleanupTestCase() {
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    Tray::stop();
  }
  void init() {
    setHostLink(QString());
    browser.opened.clear();
  }

  // The share is asked for once, from the event loop, so a connection made after the
  // constructor hears it; the box is centred in the main window.
  void asksOnceFromTheEventLoop() {
    QWidget main;
    main.resize(900, 640);
    MSharedFileDialog dialog(QStringLiteral("a.txt"), QStringLiteral("ann/laptop/Docs/a.txt"), main.size(), &main);
    QSignalSpy asked(&dialog, &MSharedFileDialog::shareFile);
    QCOMPARE(asked.count(), 0);
    QVERIFY(dialog.copyButton()->isHidden());
    QCOMPARE(dialog.label()->text(), QString("Loading url..."));
    QTRY_COMPARE(asked.count(), 1);
    QCOMPARE(asked.at(0).at(0).toString(), QString("ann/laptop/Docs/a.txt"));
    QVERIFY(asked.at(0).at(1).toBool());
    QTest::qWait(20);
    QCOMPARE(asked.count(), 1);
    QCOMPARE(dialog.veil()->contentsMargins(), QMargins(130, 80, 130, 80));
    main.show();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main, 20000));
    QVERIFY(!MolvoTest::saveScreenshot(&main, QStringLiteral("share-loading")).isEmpty());

    MSharedFileDialog odd(QString(), QString(), QSize(647, 479), nullptr);
    QCOMPARE(odd.veil()->contentsMargins(), QMargins(4, 0, 4, 0));
    MSharedFileDialog small(QString(), QString(), QSize(600, 400), nullptr);
    QCOMPARE(small.veil()->contentsMargins(), QMargins(0, 0, 0, 0));  // a widget takes no negative margin

    QSignalSpy closed(&dialog, &MSharedFileDialog::closedByUser);
    dialog.callShare(false);
    QCOMPARE(asked.count(), 2);
    QVERIFY(!asked.at(1).at(1).toBool());
    QCOMPARE(closed.count(), 0);
    QTRY_COMPARE(closed.count(), 1);
  }

  // The address from the account's web host, or from the brand's when the links give none;
  // shown as a link, copied whole, opened in the browser.
  void publicAddress_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("address");
    const QString brand = QStringLiteral("https://") + WhiteLabel::Get()->brandWebHost();
    QTest::newRow("brand host") << "" << "/s/Ab12" << brand + "/s/Ab12";
    QTest::newRow("links' host") << "https://web.molvo.example" << "/s/Ab12" << "https://web.molvo.example/s/Ab12";
    QTest::newRow("no slash") << "https://web.molvo.example/" << "s/Ab12" << "https://web.molvo.example/s/Ab12";
  }
  void publicAddress() {
    QFETCH(QString, host);
    QFETCH(QString, path);
    QFETCH(QString, address);
    setHostLink(host);
    QWidget main;
    main.resize(800, 600);
    MSharedFileDialog dialog(QStringLiteral("a.txt"), QStringLiteral("ann/laptop/Docs/a.txt"), main.size(), &main);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main, 20000));
    dialog.gotShareInformation(QString(), path, false, false);
    QCOMPARE(dialog.publicAddress(), address);
    QVERIFY(dialog.copyButton()->isVisible());
    QVERIFY(dialog.label()->text().contains(QStringLiteral("href=\"%1\"").arg(address)));
    QTest::mouseClick(dialog.copyButton(), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(QClipboard::Clipboard), address);
    if (host.isEmpty()) QVERIFY(!MolvoTest::saveScreenshot(&main, QStringLiteral("share-link")).isEmpty());
    // A click on the link, as the user makes it.
    QLabel* label = dialog.label();
    const QPoint onLink(label->width() / 2, label->margin() + label->fontMetrics().height() / 2 + 1);
    QTest::mouseClick(label, Qt::LeftButton, {}, onLink);
    QTRY_COMPARE(browser.opened.size(), 1);
    QCOMPARE(browser.opened.first().toString(), address);
  }

  // Answers that are not a link on the account's web host are shown as the error, never as a
  // link, and nothing of them can be copied or opened; a real error after a link keeps it.
  void hostileAnswers_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("other host through user info") << "@other.host/x";
    QTest::newRow("other host after the port") << ".evil.example/x";
    QTest::newRow("markup") << "/s/\"><img src=x onerror=alert(1)>";
    QTest::newRow("script scheme") << "javascript:alert(1)";
  }
  void hostileAnswers() {
    QFETCH(QString, path);
    MSharedFileDialog dialog(QStringLiteral("a.txt"), QStringLiteral("p"), QSize(800, 600), nullptr);
    dialog.gotShareInformation(QString(), path, true, false);
    QVERIFY(dialog.label()->text().startsWith("An error occurred when attempting to create a public url."));
    QVERIFY(dialog.publicAddress().isEmpty());
    QVERIFY(dialog.copyButton()->isHidden());
    setHostLink(QStringLiteral("http://web.molvo.example"));  // not https: refused too
    dialog.gotShareInformation(QString(), QStringLiteral("/s/1"), true, false);
    QVERIFY(dialog.publicAddress().isEmpty());
  }

  void errorAfterALink() {
    QWidget main;
    main.resize(800, 600);
    MSharedFileDialog dialog(QStringLiteral("a.txt"), QStringLiteral("p"), QSize(800, 600), &main);
    dialog.gotShareInformation(QString(), QStringLiteral("/s/1"), true, false);
    const QString address = dialog.publicAddress();
    QVERIFY(!address.isEmpty());
    dialog.gotShareInformation(QString(), QString(), true, true);
    QVERIFY(dialog.label()->text().startsWith("An error occurred"));
    QCOMPARE(dialog.publicAddress(), address);
    QVERIFY(!dialog.copyButton()->isHidden());
    main.show();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main, 20000));
    QVERIFY(!MolvoTest::saveScreenshot(&main, QStringLiteral("share-error")).isEmpty());
  }
};

MOLVO_TEST_MAIN(TestSharedFileDialog)
#include "tst_msharedfiledialog.moc"
