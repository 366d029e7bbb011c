#pragma once

// Two-way sync end to end: a sync folder in a temporary folder (watched by inotify, with its
// real database file) beside a sibling tree, the emulator's account over HTTPS, the sync
// engine on its own thread behind its facade, the download manager and the upload engine
// wired as the application wires them, and the push channel connected to the emulator.
// Changes are made on either side; a change made to the account is announced by a push as
// the service would. The oracle then says what went wrong, if anything.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "emulator/emulator.h"

class Downloadmanager;
class QProcess;
class TLSConfig;
class transformmodel;
namespace MSync {
class Sync;
class syncdata;
}  // namespace MSync

namespace MolvoTest {

class SyncE2E {
 public:
  SyncE2E();
  SyncE2E(const SyncE2E&) = delete;
  SyncE2E& operator=(const SyncE2E&) = delete;
  ~SyncE2E();

  // Every service, then the sync folder set up and the engine started; false with a reason.
  bool start(QString* why);
  // False when the engine did not answer the stop in time.
  bool stop();
  // Starts the engine again on the same sync folder and account; its first full check picks
  // up what changed while it was stopped.
  bool restart(QString* why);
  // Starts this test program as a separate engine process on this sync folder (stop the engine
  // here first); its main sees "--engine" first and hands the rest to engineMain, which prints
  // "STARTED" once the engine runs, then runs until the process is killed.
  void startEngineProcess(QProcess& process) const;
  static int engineMain(const QStringList& arguments);
  // The account side without a push, as while the client is off.
  void putRemoteQuietly(const QString& rel, const QByteArray& content);

  // The emulator and the process-wide services (upload engine, push channel, request stubs)
  // live as long as the test program; each harness starts with an empty account.
  emu::Emulator& emulator() { return m_emu; }
  MSync::Sync* engine() const { return m_sync.get(); }
  // The problem list the engine mirrors its blocked operations into from its next start on;
  // it must outlive the harness.
  void setProblemList(transformmodel* problems) { m_problems = problems; }
  QString local(const QString& rel = QString()) const;
  // The remote path the engine uses ("/<user>/Molvo/Sync/...") and the account's ("/Molvo/Sync/...").
  QString remote(const QString& rel) const;
  static QString accountPath(const QString& rel);

  // The account side; each change is pushed to the engine.
  void putRemote(const QString& rel, const QByteArray& content, qint64 modified = 0);
  // Deletes a file, or a folder with everything in it.
  void deleteRemote(const QString& rel);
  // Moves or renames a file or folder; false when the account refused.
  bool moveRemote(const QString& from, const QString& to);
  // The local side.
  static bool write(const QString& path, const QByteArray& content);
  static QByteArray read(const QString& path);

  // Runs until the engine has been idle for `quietMs`; false when it never settled.
  bool settle(int timeoutMs = 60000, int quietMs = 2500);

  // The oracle. noteLatest() records the latest version of every file on each side, by MD5;
  // problems() lists what is wrong now: a noted version found nowhere (on disk, a
  // "(Conflicted)" copy included, or in the account's revisions; the Trash does not count), a change outside the sync folder (the
  // sibling tree, the home folder, Trash entries from elsewhere), rows that disagree with the
  // disk or the account.
  void noteLatest();
  QStringList problems() const;
  // After stop(): rows that disagree with the disk or the account, and files without a row.
  QStringList databaseProblems() const;

  // MD5 of every file below the sync folder (links not followed), by path relative to it.
  QHash<QString, QString> localTree() const;
  // MD5 of the current revision of every file of the account's sync area, by relative path.
  QHash<QString, QString> remoteTree() const;
  QStringList conflictedCopies() const;
  // Names the engine keeps for itself: its state file, files still being written, and a shared
  // folder's marker and icon files, which never travel.
  static bool ownName(const QString& name);
  // After stop(): the shared folders of the database, by local path relative to the sync
  // folder, each with the local path its marker file names (relative too; empty without one).
  QHash<QString, QString> sharedFolders() const;

 private:
  QHash<QString, QString> snapshot(const QString& folder, const QSet<QString>& skip) const;
  // What lies beside the sync folder and is not the client's own data.
  QSet<QString> besideSkips() const;

  static emu::Emulator& services(QString* why);
  bool launch(bool setUp, QString* why);

  emu::Emulator& m_emu;
  QString m_base;
  std::shared_ptr<MSync::syncdata> m_data;
  std::unique_ptr<MSync::Sync> m_sync;
  std::unique_ptr<Downloadmanager> m_downloads;
  bool m_working = false;
  transformmodel* m_problems = nullptr;
  qint64 m_lastChangeMs = 0;
  QSet<QString> m_latest;
  QHash<QString, QString> m_besideBefore;
  QHash<QString, QString> m_homeBefore;
  QSet<QString> m_trashBefore;
};

// For a test's init(): a started harness that has settled; the test fails otherwise.
void startHarness(std::unique_ptr<SyncE2E>& harness);
// For a test's cleanup(): the engine stopped, and unless the test failed already, every row
// agrees with the disk and the account.
void endHarness(std::unique_ptr<SyncE2E>& harness);

}  // namespace MolvoTest
