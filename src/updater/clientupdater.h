#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

#include "common/error.h"
#include "updater/clientversion.h"

// Looks for a newer client version, at most once an hour, and installs a downloaded one when
// asked. This build has no update channel: every check finds no newer version, and an install
// request says that installing is not available. The check itself can be replaced (a test
// plays an update channel that forces a version or never answers).
class ClientUpdater : public QObject {
  Q_OBJECT

 public:
  // Reports the result of one check: whether a newer version is ready, and which version.
  using Report = std::function<void(bool newversion, ClientVersion version)>;
  // One update check for the running version; calls `report` once when it has an answer, on
  // the GUI thread, or never when the channel does not answer.
  using CheckFunction = std::function<void(ClientVersion current, Report report)>;

  ClientUpdater(ClientVersion current, QString updateName, QString channel, QString tempDir, QByteArray userAgent,
                std::function<QString()> userName, QObject* parent = nullptr);
  ~ClientUpdater() override;

  // Queues a check: at once when the last one is older than the interval less 2 s, otherwise
  // when the interval has passed.
  void start();
  // Stops the check timer.
  void stop();
  // Checks at once.
  void poke();
  // Installs the downloaded update; nothing when none is ready or one is being installed.
  void update();
  // Ends the updater's work; nothing runs after it.
  void shutdown();

  // The newest version found by the last check.
  ClientVersion newversion() const { return m_newest; }
  ClientVersion current() const { return m_current; }
  // True once a newer version has been downloaded and verified.
  bool hasDownloadedUpdate() const { return m_downloaded; }
  // Called after every check with its result, before updateAvailiable is sent.
  void setNewVersionHook(std::function<void(bool, ClientVersion)> hook) { m_hook = std::move(hook); }
  // Seconds between checks (3600); shortened by tests.
  void setCheckInterval(int seconds) { m_intervalSeconds = seconds; }
  // Replaces the check of every updater made afterwards; null restores the built-in one.
  static void setCheckFunction(CheckFunction check);

 signals:
  // After each check: false with the known version when there is nothing newer, true with the
  // version once a newer one is ready (its forced flag set when the channel forces it).
  void updateAvailiable(bool newversion, ClientVersion version);
  // An update was not applied properly.
  void updateError(Error error);
  // The new desktop client is offered; the answer goes to continue_new_desktop_client_patch.
  void new_desktop_client_patch_avaliable(QString version);

 public slots:
  void continue_new_desktop_client_patch(bool doContinue);

 private:
  void check();
  void reported(quint64 generation, bool newversion, ClientVersion version);

  ClientVersion m_current;
  ClientVersion m_newest;
  QString m_updateName;
  QString m_channel;
  QString m_tempDir;
  QByteArray m_userAgent;
  std::function<QString()> m_userName;
  std::function<void(bool, ClientVersion)> m_hook;
  CheckFunction m_check;
  QTimer m_timer;
  qint64 m_lastCheck = 0;  // client-clock seconds; 0 before the first check
  int m_intervalSeconds = 3600;
  quint64 m_generation = 0;
  bool m_downloaded = false;
  bool m_updating = false;
  bool m_shutdown = false;
};
