#pragma once

// The real client end to end: the built MolvoWorld program as a child process, on the emulator
// over HTTPS, in the test's private HOME with a profile as a finished set-up leaves it (signed
// in, a sync folder and an active backup folder with files). Nothing of the client is wired by
// the test: what happens is what the program does. Changes are made on either side (a change
// to the account is pushed as the service would push it, or made quietly while the client is
// stopped), and the oracle says what is wrong.

#include <QByteArray>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "emulator/emulatorthread.h"

namespace MolvoTest {

class E2EWorld {
 public:
  // One file as both sides are compared: size and MD5.
  struct Entry {
    qint64 size = -1;
    QString md5;
    bool operator==(const Entry& o) const { return size == o.size && md5 == o.md5; }
    bool operator!=(const Entry& o) const { return !(*this == o); }
  };
  using Tree = QHash<QString, Entry>;  // by path relative to the root

  // `program`: the MolvoWorld binary.
  explicit E2EWorld(QString program);
  E2EWorld(const E2EWorld&) = delete;
  E2EWorld& operator=(const E2EWorld&) = delete;
  ~E2EWorld();

  // The emulator, the account (the user, this computer as a device, the sync area) and the
  // profile in the current HOME (MOLVO_TEST_MAIN's private one): settings, data folder, token,
  // the sync folder and one backup folder holding `backupFiles`. Files already in the sync
  // folder (put there with write() before) make a first sync on an existing tree. Once per
  // process; false with the reason.
  bool start(QString* why, const QHash<QString, QByteArray>& backupFiles = {});

  // The client: launched with the profile, running once its start-up is done and, unless
  // `waitForSync` is false, sync started.
  bool launch(QString* why, int timeoutMs = 60000, bool waitForSync = true);
  // The X display the client's windows go to from its next launch on ("" for none: it draws
  // offscreen), so that a test can answer its dialogs as a user would.
  void setDisplay(const QString& display) { m_display = display; }
  // A variable for the client's environment from the next launch on, over the ones above.
  void setClientEnvironment(const QString& name, const QString& value) { m_clientEnv.insert(name, value); }
  // The next launch only: memory the client frees is held back from reuse by the sanitizer (its
  // quarantine) up to `mib` MiB, so that the client's own memory shows in its resident size.
  void quarantineNextLaunch(int mib) { m_quarantineMiB = mib; }
  // From the next launch on, a client started by root runs without root's power over file
  // permissions, as a user's client runs: a folder without read permission cannot be read.
  void setPlainUserRights(bool plain) { m_plainUser = plain; }
  // Waits until the client's problem list shows a row whose description holds `text`.
  bool waitForProblem(const QString& text, int timeoutMs = 60000);
  // SIGTERM, then an orderly end: exit code 0, no thread left running, "Shutdown completed".
  bool quit(QString* why, int timeoutMs = 40000);
  // SIGKILL, as a crash or a power cut would end it.
  void kill9();
  bool running() const;
  // The running client's process id, or 0.
  qint64 pid() const;
  // Everything the client printed in this run so far; `runs` keeps earlier runs too.
  QByteArray output();
  QByteArray allRuns() const { return m_allRuns; }
  bool waitForOutput(const QByteArray& text, int timeoutMs);
  // Whether one of `texts` was printed at or after `*from`, an offset into output() that moves
  // on past what was searched: a long wait over a client that prints much reads each byte once.
  bool printedSince(const QList<QByteArray>& texts, int* from);

  QString sync(const QString& rel = QString()) const;
  QString backup(const QString& rel = QString()) const;
  QString dataFolder() const { return m_dataFolder; }
  // The remote path below the user, as the service names it in pushes.
  QString remoteSync(const QString& rel) const;
  // The account's paths ("/Molvo/Sync/...", "/<device>/<backup name>/...").
  static QString accountSync(const QString& rel);
  QString accountBackup(const QString& rel) const;
  emu::EmulatorThread& emulator() { return m_emu; }

  // The local side. write() keeps the folder it needs.
  static bool write(const QString& path, const QByteArray& content);
  static QByteArray read(const QString& path);

  // The account side, pushed to the client as the service would; false when it refused.
  bool putRemote(const QString& rel, const QByteArray& content);
  bool deleteRemote(const QString& rel);
  bool moveRemote(const QString& from, const QString& to);
  bool makeRemoteFolder(const QString& rel);
  // Many files in one go, one push each (the service's way), without a round trip per file.
  void putRemoteMany(const QHash<QString, QByteArray>& files);
  // The same without a push, as while the client is stopped.
  bool putRemoteQuietly(const QString& rel, const QByteArray& content);
  bool deleteRemoteQuietly(const QString& rel);

  // Names the client keeps for itself in the sync folder (its state file, files being written).
  static bool ownName(const QString& name);
  Tree localSyncTree() const;
  // Any local folder, as the sync folder is read.
  Tree localTreeOf(const QString& root) const { return localTree(root); }
  Tree remoteSyncTree();
  Tree localBackupTree() const;
  // The backup folder keyed as the service names its files: each name in composed form (NFC),
  // except a name whose composed form is also the name of another entry beside it (a twin
  // differing only in normal form), which keeps its own.
  Tree localBackupTreeAsService() const;
  static QString serviceName(const QString& root, const QString& rel);
  Tree remoteBackupTree();

  // Waits until the sync folder equals the account's sync area and the backup folder is in the
  // account, and both have stayed so for `quietMs`; false with the differences in `why`.
  bool settle(QString* why, int timeoutMs = 60000, int quietMs = 2000);
  // Waits for a condition, running the event loop.
  static bool waitFor(const std::function<bool()>& done, int timeoutMs);

  // The oracle. noteVersions() records every version now on either side (by MD5); problems()
  // lists what is wrong now: a noted version found nowhere (on disk, conflict copies included,
  // in the account's revisions or its Trash), a change outside the roots (the tree beside them,
  // the home folder apart from the client's own data), a difference between the trees.
  void noteVersions();
  QStringList problems();

  // What a restart must not change: every file of the sync folder with its MD5 and time, and
  // every file of the account's sync area with its revision count and deleted flag.
  QHash<QString, QString> state();

 private:
  Tree localTree(const QString& root) const;
  Tree remoteTree(const QString& accountRoot);
  QHash<QString, QString> snapshot(const QString& folder, const QSet<QString>& skip) const;
  QSet<QString> ownData() const;
  void drain();

  QString m_program;
  emu::EmulatorThread m_emu;
  bool m_started = false;
  QString m_user;
  QString m_device;
  QString m_backupName;
  QString m_base;  // holds the sync folder, the backup folder and the tree beside them
  QString m_dataFolder;
  std::unique_ptr<QProcess> m_client;
  QHash<QString, QString> m_clientEnv;
  QByteArray m_out;
  QByteArray m_allRuns;
  QSet<QString> m_versions;
  QHash<QString, QString> m_besideBefore;
  QHash<QString, QString> m_homeBefore;
  mutable QHash<QString, QPair<QString, QString>> m_md5Cache;  // path -> (stat stamp, md5)
  QString m_display;
  bool m_plainUser = false;
  int m_quarantineMiB = -1;
};

}  // namespace MolvoTest
