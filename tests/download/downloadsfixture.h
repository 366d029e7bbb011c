#pragma once

// What the download tests share: the emulator over HTTPS (file transfers, change log), the
// download manager and the job manager wired to each other as the backup coordinator wires
// them, and helpers that build a job through the change-log parser and compare local trees.

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFileInfo>
#include <QSignalSpy>
#include <QThread>
#include <functional>
#include <memory>

#include "../protocol/transferfixture.h"
#include "download/jobs/jobmanager.h"
#include "download/parser/mdownloadparser.h"
#include "download/queue/downloadmanager.h"
#include "common/mlogger.h"
#include "emulator/changelog.h"

struct DownloadsFixture : TransferFixture {
  QString appdir;
  std::unique_ptr<Downloadmanager> dm;
  std::unique_ptr<Jobmanager> jm;

  bool setUpAll() {
    if (qEnvironmentVariableIsSet("MOLVO_TEST_LOG"))
      MLogger::InitLogging(1, 1000000, MolvoTest::homePath() + QStringLiteral("/log"), MLogger::TRACE_INT, MLogger::Console);
    if (!setUp()) return false;
    qRegisterMetaType<DownloadJobDescription>("DownloadJobDescription");
    qRegisterMetaType<Count>("Count");
    qRegisterMetaType<CountPair>("CountPair");
    return true;
  }

  // Fresh managers over a fresh data folder (or the given one).
  void startManagers(const QString& folder = QString(), int concurrent = 4) {
    appdir = folder.isEmpty() ? MolvoTest::makeTempFolder(QStringLiteral("app")) : folder;
    dm = std::make_unique<Downloadmanager>(concurrent, 0, appdir + QStringLiteral("/db"), Credentials());
    jm = std::make_unique<Jobmanager>(appdir + QStringLiteral("/db"));
    dm->subscribe(jm.get());
    jm->subscribe(dm.get());
    jm->jobWorker()->setRetryDelayMs(0);
    dm->start();
    jm->start();
  }

  void stopManagers() {
    if (jm) jm->stop(false);
    if (dm) dm->stop(false);
    jm.reset();
    dm.reset();
  }

  struct Built {
    bool kept = false;
    DownloadJobDescription job;
    MDownload::EncounteredError warnings;
  };

  // Runs the parser in a thread of its own, as the wizard does, and ends it keeping the job.
  Built build(const QStringList& folders, const QList<SyncManagerMessage::SyncFile>& files = {},
              const QStringList& includeDeletes = {}, bool keep = true) {
    Built out;
    auto* parser = new MDownload::MDownloadParser(user(), base(emu::Role::FileSystem) + QStringLiteral("/mfs"), appdir);
    parser->setIncludeDeletes(includeDeletes);
    for (const QString& f : folders) parser->addFolder(f);
    parser->addFiles(files);
    auto* thread = new QThread;
    thread->start();
    parser->moveToThread(thread);
    QObject::connect(parser, &QObject::destroyed, thread, &QThread::quit);
    QSignalSpy started(parser, &MDownload::MDownloadParser::startedQueue);
    QSignalSpy committed(parser, &MDownload::MDownloadParser::jobCommitted);
    QSignalSpy finished(thread, &QThread::finished);
    QObject::connect(parser, &MDownload::MDownloadParser::parseWarning, parser,
                     [&out](const MDownload::EncounteredError& e) { out.warnings = e; }, Qt::DirectConnection);
    QMetaObject::invokeMethod(parser, "startLoading", Qt::QueuedConnection);
    emu::Emulator::waitFor([&] { return started.count() > 0; }, 20000);
    QMetaObject::invokeMethod(parser, "stoprightnow", Qt::QueuedConnection, Q_ARG(bool, keep));
    emu::Emulator::waitFor([&] { return committed.count() > 0 && finished.count() > 0; }, 20000);
    delete thread;
    if (committed.isEmpty()) return out;
    out.kept = committed.at(0).at(0).toBool();
    out.job = committed.at(0).at(1).value<DownloadJobDescription>();
    return out;
  }

  // Hands a built job to the job manager and waits for its end: (completed, errors).
  QPair<Count, Count> run(DownloadJobDescription job, const QString& target, int timeoutMs = 30000) {
    job.path = target;
    QSignalSpy done(jm.get(), &Jobmanager::download_job_completed);
    jm->addDownloadJob(job);
    emu::Emulator::waitFor([&] { return done.count() > 0; }, timeoutMs);
    if (done.isEmpty()) return {Count(-1, -1), Count(-1, -1)};
    lastDone = done.at(0).at(2).value<DownloadJobDescription>();
    return {done.at(0).at(0).value<Count>(), done.at(0).at(1).value<Count>()};
  }

  // The job as the last run() reported it done.
  DownloadJobDescription lastDone;

  QString user() const { return TokenFixture::get().user; }
  QString remoteFolder(const QString& path) const { return QLatin1Char('/') + user() + path; }

  // Every file below a folder (links not followed) with its MD5 and modification time.
  static QMap<QString, QPair<QString, qint64>> tree(const QString& folder) {
    QMap<QString, QPair<QString, qint64>> out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      const QFileInfo info(path);
      if (info.isSymLink()) continue;
      out.insert(path.mid(folder.size() + 1), {md5(read(path)), info.lastModified().toSecsSinceEpoch()});
    }
    return out;
  }

  // Are the job's database file and its row gone?
  bool jobGone(const DownloadJobDescription& job) const {
    if (QFileInfo::exists(job.databasepath)) return false;
    JobDatabase db(QStringLiteral("check"), appdir + QStringLiteral("/db/jobs.db"));
    if (db.openDatabase().type() != Error::NoError) return false;
    bool gone = true;
    for (const JobDatabase::Job& j : db.get().jobs)
      if (j.name == job.name) gone = false;
    db.close(false);
    return gone;
  }
};
