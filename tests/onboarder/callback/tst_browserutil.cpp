// Opening the browser: the private redirect file and what it holds, the addresses that are
// refused, and the pages shown around sign-in.
#include <QDateTime>
#include <QFileInfo>
#include <unistd.h>

#include "onboarder/browserutil.h"
#include "testenv.h"

// init() replaces the opener with one that records the address and reports success, so no real
// browser starts. Qt Test runs init() and cleanup() around each data row too, which lets a test
// count the opened addresses from zero.
class TestBrowserUtil : public QObject {
  Q_OBJECT

  QStringList opened;

 private slots:
  void init() {
    opened.clear();
    browserutil::setOpener([this](const QString& a) {
      opened << a;
      return true;
    });
  }
  // Accepted addresses leave redirect files whose lifetime outlasts the test, so they are removed
  // here.
  void cleanup() { browserutil::removeRedirectFiles(); }

  // The browser is handed a private file that moves on to the address; it is gone later.
  void redirectFile() {
    // 300 ms is short enough to see the file expire within the 3 second polls below, yet has to be
    // long enough for the checks that read it first. The regular lifetime is put back at the end
    // because the setting outlives this test.
    browserutil::setRedirectLifetime(300);
    const QUrl target(QStringLiteral("https://signin.example/auth?state=s&token=secret-token"));
    QVERIFY(browserutil::openUrlInBrowser(target, QStringLiteral("Molvocloud")));
    QVERIFY(browserutil::openUrlInBrowser(target, QStringLiteral("Molvocloud")));
    QCOMPARE(opened.size(), 2);
    // The same address opened twice gives two files, so one expiring cannot take away the page of
    // the other.
    QVERIFY(opened.at(0) != opened.at(1));
    const QString path = QUrl(opened.at(0)).toLocalFile();
    QVERIFY2(path.startsWith(browserutil::redirectFolder() + "/"), qPrintable(opened.at(0)));
    const QFileInfo info(path);
    QVERIFY(info.exists());
    const QFileDevice::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                            QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // The address carries a token, so neither the file nor its folder may grant any right to group
    // or others.
    QCOMPARE(int(info.permissions() & others), 0);
    QCOMPARE(int(QFileInfo(browserutil::redirectFolder()).permissions() & others), 0);
    QCOMPARE(info.ownerId(), uint(getuid()));
    const QByteArray page = MolvoTest::readFile(path);
    QVERIFY(page.contains("<title>Redirecting to Molvocloud...</title>"));
    // The address sits inside an HTML attribute, so its & has to be written as &amp;. The browser
    // turns it back before following it, and the 0 means without delay.
    QVERIFY(page.contains("content=\"0; URL=https://signin.example/auth?state=s&amp;token=secret-token\""));
    QVERIFY(page.contains("data:image/gif;base64,"));
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(path), 3000);
    QTRY_VERIFY_WITH_TIMEOUT(browserutil::pendingRedirectFiles().isEmpty(), 3000);
    browserutil::setRedirectLifetime(browserutil::RedirectLifetimeMs);
  }

  // A run that was killed leaves its files: the next one removes those past their lifetime,
  // and nothing else of the folder.
  void staleFilesOfAnEarlierRun() {
    const QString folder = browserutil::redirectFolder();
    // Creates a file and sets its modification time ageMs into the past, which needs the file
    // open. QVERIFY returns without a value and so cannot be used in a lambda returning a QString;
    // an empty path reports failure instead.
    auto make = [&](const QString& name, int ageMs) {
      const QString path = folder + "/" + name;
      if (!MolvoTest::writeFile(path, "x")) return QString();
      QFile f(path);
      if (!f.open(QIODevice::ReadWrite) ||
          !f.setFileTime(QDateTime::currentDateTime().addMSecs(-ageMs), QFileDevice::FileModificationTime))
        return QString();
      return path;
    };
    // Five seconds beyond the lifetime keeps the age clearly past the limit.
    const int past = browserutil::RedirectLifetimeMs + 5000;
    const QString stale = make("Ab3dEf6hIj9K.html", past);
    const QString fresh = make("Zy1xWv2uTs3R.html", 1000);
    // As old as the stale file but not named like a redirect file, so age alone must not be enough
    // for removal.
    const QString other = make("notes.html", past);
    QVERIFY(!stale.isEmpty() && !fresh.isEmpty() && !other.isEmpty());
    browserutil::removeStaleRedirectFiles();
    QVERIFY(!QFile::exists(stale));
    QVERIFY(QFile::exists(fresh));  // maybe another assistant's, still in use
    QVERIFY(QFile::exists(other));
    QFile::remove(fresh);
    QFile::remove(other);
  }

  void pageEscapes() {
    // Unescaped, the quote in the address would end the attribute and the tag would follow as
    // markup. The name goes into the title and text, where its <b> would do the same.
    const QByteArray page =
        browserutil::toData(QUrl(QStringLiteral("https://x.example/a?b=\"><script>")), QStringLiteral("<b>Mölvo & Ω</b>"));
    QVERIFY(!page.contains("<script>"));
    QVERIFY(!page.contains("<b>"));
    QVERIFY(page.contains("&lt;b&gt;M\xc3\xb6lvo &amp; \xce\xa9&lt;/b&gt;"));  // UTF-8, as the page says
    const QByteArray success = browserutil::loginSuccessWindow();
    QVERIFY(success.contains("<title>Login successful</title>"));
    QVERIFY(success.contains("You can close this window now and navigate back to the app"));
    QVERIFY(!success.contains("<script"));
    // With no "http" in it, the page refers to no web address at all, so it shows completely
    // without a connection.
    QVERIFY(!success.contains("http"));
    QVERIFY(!browserutil::loginFailedWindow(QStringLiteral("<i>no</i>")).contains("<i>"));
  }

  void allowedAddresses_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("https") << "https://signin.example/auth" << true;
    QTest::newRow("http on localhost") << "http://localhost:8080/auth" << true;
    QTest::newRow("http on 127.0.0.1") << "http://127.0.0.1:8080/" << true;
    QTest::newRow("http on ::1") << "http://[::1]:8080/" << true;
    QTest::newRow("http elsewhere") << "http://signin.example/auth" << false;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("option-like") << "--help" << false;
  }
  void allowedAddresses() {
    QFETCH(QString, address);
    QFETCH(bool, allowed);
    QCOMPARE(browserutil::openUrlInBrowser(address, QStringLiteral("x")), allowed);
    // A refused address must not reach the opener at all; returning false after opening it would
    // not be enough.
    QCOMPARE(opened.size(), allowed ? 1 : 0);
  }

  // Without a writable private folder the address itself is opened.
  void fallsBackToTheAddress() {
    const QString folder = browserutil::redirectFolder();
    // Without the write right no redirect file can be created in the folder, which forces the
    // fallback.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    const bool result = browserutil::openUrlInBrowser(QStringLiteral("https://signin.example/a"), QStringLiteral("x"));
    // Restored before the first check, since a failing QVERIFY leaves the function and would keep
    // the folder read-only for later tests.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Root is not bound by the permission bits, so the file gets written anyway and the fallback
    // cannot be provoked.
    if (getuid() == 0 && opened.value(0).startsWith("file:")) QSKIP("root writes into a read-only folder");
    QVERIFY(result);
    QCOMPARE(opened, QStringList{QStringLiteral("https://signin.example/a")});
  }

  void versionName() { QCOMPARE(Molvo::GetSystemVersionName(), QStringLiteral("Unsupported OSX version")); }
};

MOLVO_TEST_MAIN(TestBrowserUtil)
#include "tst_browserutil.moc"
