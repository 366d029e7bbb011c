// The run command's setting end to end: the real molvo-devservice program with the development
// account, keeping its account in a state folder, the profile molvo-devprofile prepares, and the
// real MolvoWorld on it. What the client uploads must be in the account with the MD5 the client
// computed, a local edit must become the file's next revision, a restart of both programs (as a
// second run of the run command) must send nothing to the Trash and download nothing back, and a
// large backup cut by a killed client must resume where the service stopped.

#include <QCryptographicHash>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QtTest>
#include <csignal>
#include <memory>

#include "profile.h"
#include "testenv.h"

namespace {

QString fileMd5(const QString& path) {
  QFile f(path);
  QCryptographicHash h(QCryptographicHash::Md5);
  if (!f.open(QIODevice::ReadOnly) || !h.addData(&f)) return QString();
  return QString::fromLatin1(h.result().toHex());
}

bool waitFor(const std::function<bool()>& done, int timeoutMs, int stepMs = 100) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > timeoutMs) return false;
    QTest::qWait(stepMs);
  }
  return true;
}

// One program as a child, its output kept.
struct Child {
  std::unique_ptr<QProcess> p;
  QByteArray out;
  bool start(const QString& program, const QStringList& args, const QProcessEnvironment& env) {
    p = std::make_unique<QProcess>();
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::MergedChannels);
    QObject::connect(p.get(), &QProcess::readyRead, [this] { out += p->readAll(); });
    p->start(program, args);
    return p->waitForStarted(10000);
  }
  bool running() const { return p && p->state() != QProcess::NotRunning; }
  bool waitForOutput(const QByteArray& text, int timeoutMs) {
    return waitFor([&] { return out.contains(text) || !running(); }, timeoutMs) && out.contains(text);
  }
  // SIGTERM, then the program's own orderly end.
  bool stop(int timeoutMs = 40000) {
    if (!running()) return false;
    ::kill(pid_t(p->processId()), SIGTERM);
    return waitFor([&] { return !running(); }, timeoutMs) && p->exitStatus() == QProcess::NormalExit &&
           p->exitCode() == 0;
  }
  void kill9() {
    if (!running()) return;
    ::kill(pid_t(p->processId()), SIGKILL);
    p->waitForFinished(10000);
  }
  QString tail() const { return QString::fromUtf8(out.right(4000)); }
};

}  // namespace

class TestE2ERunProfile : public QObject {
  Q_OBJECT

  QString m_dir;
  QString m_home;
  QString m_state;
  QJsonObject m_ports;
  QStringList m_env;  // the profile's lines: HOME, the XDG folders, the service hosts
  Child m_service;
  Child m_client;
  QNetworkAccessManager m_nam;

  QString sync(const QString& rel) const { return m_home + QStringLiteral("/Molvo Cloud/") + rel; }
  QString notes(const QString& rel) const { return m_home + QStringLiteral("/Notes/") + rel; }

  // The run command's start: the service on free ports with the development account (or what it
  // kept), the profile, the client.
  bool startService(QString* why) {
    QFile::remove(m_dir + QStringLiteral("/ports.json"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!m_service.start(QStringLiteral(DEVSERVICE_PATH),
                         {"--seed", MolvoTest::devSeedPath(), "--state", m_state, "--base-port", "0", "--ports-file",
                          m_dir + QStringLiteral("/ports.json")},
                         env))
      return *why = QStringLiteral("molvo-devservice did not start"), false;
    if (!waitFor([&] { return QFile::exists(m_dir + QStringLiteral("/ports.json")) || !m_service.running(); }, 20000) ||
        !m_service.running())
      return *why = QStringLiteral("molvo-devservice: ") + m_service.tail(), false;
    m_ports = QJsonDocument::fromJson(MolvoTest::readFile(m_dir + QStringLiteral("/ports.json"))).object();
    QProcess profiler;
    profiler.start(QStringLiteral(DEVPROFILE_PATH),
                   {"--home", m_home, "--sync", "--backup", "--ports-file", m_dir + QStringLiteral("/ports.json")});
    if (!profiler.waitForFinished(60000) || profiler.exitCode() != 0)
      return *why = QStringLiteral("molvo-devprofile: ") + QString::fromUtf8(profiler.readAllStandardError()), false;
    m_env = QString::fromUtf8(profiler.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return true;
  }
  bool startClient(QString* why) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& line : qAsConst(m_env)) env.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("MWB_LOGLEVEL"), QStringLiteral("DEBUG"));
    if (!m_client.start(QStringLiteral(MOLVO_WORLD_PROGRAM), {}, env))
      return *why = QStringLiteral("MolvoWorld did not start"), false;
    for (const char* line : {"Startup mode Done", "sync started"})
      if (!m_client.waitForOutput(line, 90000))
        return *why = QStringLiteral("no \"%1\"; the client's last lines:\n%2").arg(QLatin1String(line), m_client.tail()), false;
    return true;
  }

  // What the account holds, as the program tells it (GET /devservice/account).
  QJsonObject account() {
    QNetworkRequest r(QUrl(m_ports.value("api").toObject().value("plain").toString() + QStringLiteral("devservice/account")));
    std::unique_ptr<QNetworkReply> reply(m_nam.get(r));
    waitFor([&] { return reply->isFinished(); }, 20000, 10);
    return QJsonDocument::fromJson(reply->readAll()).object();
  }
  // The revisions (oldest first) of a file of the account, by "/device/mountpoint/path".
  static QJsonArray revisions(const QJsonObject& account, const QString& path, bool* deleted = nullptr) {
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QJsonValue d : account.value("devices").toArray()) {
      if (d.toObject().value("name").toString() != parts.value(0)) continue;
      for (const QJsonValue m : d.toObject().value("mountpoints").toArray()) {
        if (m.toObject().value("name").toString() != parts.value(1)) continue;
        for (const QJsonValue f : m.toObject().value("files").toArray())
          if (f.toObject().value("path").toString() == parts.mid(2).join(QLatin1Char('/'))) {
            if (deleted) *deleted = f.toObject().value("deleted").toBool();
            return f.toObject().value("revisions").toArray();
          }
      }
    }
    return {};
  }
  static QString currentMd5(const QJsonObject& account, const QString& path) {
    bool deleted = false;
    const QJsonArray revs = revisions(account, path, &deleted);
    return revs.isEmpty() || deleted ? QString() : revs.last().toObject().value("md5").toString();
  }
  // The files the client's folders hold, by account path, with their MD5.
  QHash<QString, QString> localFiles() const {
    QHash<QString, QString> out;
    for (const auto& [root, remote] : {std::make_pair(m_home + QStringLiteral("/Molvo Cloud"), QStringLiteral("/Molvo/Sync")),
                                       std::make_pair(m_home + QStringLiteral("/Notes"), QStringLiteral("/devbox/Notes"))}) {
      QDirIterator it(root, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
      while (it.hasNext()) {
        const QString p = it.next();
        if (QFileInfo(p).fileName().startsWith(QLatin1Char('.'))) continue;  // the client's own state file
        out.insert(remote + p.mid(root.size()), fileMd5(p));
      }
    }
    return out;
  }
  // What the desktop Trash of the profile holds.
  QStringList trash() const {
    return QDir(m_home + QStringLiteral("/.local/share/Trash/files")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
  }
  // Every local file is in the account, current, with the client's MD5.
  QStringList missing() {
    const QJsonObject a = account();
    QStringList out;
    const QHash<QString, QString> local = localFiles();
    for (auto it = local.cbegin(); it != local.cend(); ++it)
      if (currentMd5(a, it.key()) != it.value()) out << it.key();
    return out;
  }

 private slots:
  void initTestCase() {
    m_dir = MolvoTest::makeTempFolder(QStringLiteral("run"));
    m_home = m_dir + QStringLiteral("/profile");
    m_state = m_dir + QStringLiteral("/service");
    QString why;
    QVERIFY2(startService(&why), qPrintable(why));
    QVERIFY2(startClient(&why), qPrintable(why));
  }
  void cleanupTestCase() {
    m_client.kill9();
    m_service.stop();
  }

  void keepsWhatTheClientUploadsAcrossARestart() {
    // The profile's notes and sync files, uploaded, with the MD5 the client computed.
    QVERIFY(waitFor([&] { return localFiles().size() >= 7 && missing().isEmpty(); }, 180000, 500) ||
            (qWarning() << missing() << m_client.tail(), false));
    QVERIFY(localFiles().contains(QStringLiteral("/devbox/Notes/note 5.txt")));
    QVERIFY(localFiles().contains(QStringLiteral("/Molvo/Sync/Plans/next steps.txt")));

    // A local edit is the file's second revision; both are listed, in the account and in the
    // file's record on the file-system interface.
    const QString before = fileMd5(sync(QStringLiteral("Welcome.txt")));
    QVERIFY(MolvoTest::writeFile(sync(QStringLiteral("Welcome.txt")), "Edited here, after the first sync.\n"));
    const QString after = fileMd5(sync(QStringLiteral("Welcome.txt")));
    QVERIFY(waitFor([&] { return revisions(account(), QStringLiteral("/Molvo/Sync/Welcome.txt")).size() == 2; }, 120000, 500));
    const QJsonArray revs = revisions(account(), QStringLiteral("/Molvo/Sync/Welcome.txt"));
    QCOMPARE(revs.at(0).toObject().value("md5").toString(), before);
    QCOMPARE(revs.at(1).toObject().value("md5").toString(), after);
    QCOMPARE(revs.at(1).toObject().value("number").toInt(), 2);
    {
      QNetworkRequest r(QUrl(m_ports.value("filesystem").toObject().value("plain").toString() +
                             QStringLiteral("mfs/devuser/Molvo/Sync/Welcome.txt")));
      r.setRawHeader("User-Agent", "tests");
      r.setRawHeader("x-mftp-version", "2.4");
      r.setRawHeader("X-Mfs-DeviceName-Base64", QByteArray("devbox").toBase64());
      r.setRawHeader("X-ID", "123456789012");
      r.setRawHeader("Authorization", "Bearer any");
      std::unique_ptr<QNetworkReply> reply(m_nam.get(r));
      waitFor([&] { return reply->isFinished(); }, 20000, 10);
      const QByteArray record = reply->readAll();
      QVERIFY2(record.contains("<currentRevision><number>2</number>") && record.contains("<revision><number>1</number>") &&
                   record.contains(after.toLatin1()) && record.contains(before.toLatin1()),
               record.constData());
    }
    QVERIFY(waitFor([&] { return missing().isEmpty(); }, 60000, 500));

    // Stopped and started again as the run command does it: the client, then the service,
    // each in its orderly way; then both from the same profile and state.
    const QHash<QString, QString> local = localFiles();
    const QStringList trashBefore = trash();
    QVERIFY2(m_client.stop(), qPrintable(m_client.tail()));
    QVERIFY2(m_service.stop(), qPrintable(m_service.tail()));
    QString why;
    QVERIFY2(startService(&why), qPrintable(why));
    const QJsonObject kept = account();
    QCOMPARE(revisions(kept, QStringLiteral("/Molvo/Sync/Welcome.txt")).size(), 2);
    m_client.out.clear();
    QVERIFY2(startClient(&why), qPrintable(why));
    QVERIFY2(m_client.waitForOutput("UP TO DATE as per", 120000), qPrintable(m_client.tail()));
    QTest::qWait(10000);  // what a restart would still do, it does by now

    QCOMPARE(trash(), trashBefore);
    QCOMPARE(localFiles(), local);
    QVERIFY(missing().isEmpty());
    const QJsonObject now = account();
    QCOMPARE(revisions(now, QStringLiteral("/Molvo/Sync/Welcome.txt")).size(), 2);
    // Nothing came down again, and nothing went up again.
    QVERIFY2(now.value("served").toObject().isEmpty(),
             QJsonDocument(now.value("served").toObject()).toJson().constData());
    QVERIFY2(now.value("received").toObject().isEmpty(),
             QJsonDocument(now.value("received").toObject()).toJson().constData());
  }

  // A 3 GiB sparse file of the backup folder; the client killed at about half of its body; after
  // the restart the file is whole in the account and less than 60% of it was sent again.
  void aLargeBackupResumesAfterAKill() {
    const qint64 size = qint64(3) << 30;
    const QString path = notes(QStringLiteral("large.bin"));
    const QString remote = QStringLiteral("/mfs/devbox/Notes/large.bin");
    {
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(size));
    }
    QCryptographicHash zeros(QCryptographicHash::Md5);
    const QByteArray block(4 << 20, '\0');
    for (qint64 done = 0; done < size; done += block.size()) zeros.addData(block);
    const QString md5 = QString::fromLatin1(zeros.result().toHex());

    const auto have = [&] {
      return qint64(account().value("partialUploads").toObject().value(remote).toObject().value("have").toDouble());
    };
    const auto received = [&] { return qint64(account().value("received").toObject().value(remote).toDouble()); };
    QVERIFY2(waitFor([&] { return have() >= size / 2; }, 900000, 250), qPrintable(m_client.tail()));
    m_client.kill9();
    const qint64 atKill = received();
    const qint64 kept = have();
    qInfo("killed with %lld of %lld bytes received (%lld kept)", atKill, size, kept);

    m_client.out.clear();
    QString why;
    QVERIFY2(startClient(&why), qPrintable(why));
    QVERIFY2(waitFor([&] { return currentMd5(account(), QStringLiteral("/devbox/Notes/large.bin")) == md5; }, 900000, 500),
             qPrintable(m_client.tail()));
    const qint64 again = received() - atKill;
    qInfo("sent again after the restart: %lld bytes, %.1f%% of the file", again, 100.0 * double(again) / double(size));
    QVERIFY(again < size * 6 / 10);
    QVERIFY(trash().isEmpty());
  }
};

MOLVO_TEST_MAIN(TestE2ERunProfile)
#include "tst_e2erunprofile.moc"
