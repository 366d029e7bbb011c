/*
 * Keeps the folders, excludes and sync folder that arrive by message or slot, and uses them to
 * judge paths, build root lists and check commands. Folder and exclude changes go through
 * queue_push_roots(), which waits for quiet, while a new sync folder or language calls
 * push_roots() at once. A path query is either answered straight to the worker or passed on, its
 * reply coming back through processScanMessages() or path_queried(). Commands run through one
 * chain of checks in command(), and the two that need consent go by way of askThenPublish() and
 * answered() before they are published.
 */
#include "lib/shell-ext/shellmanager.h"

#include <QFileInfo>
#include <QPointer>
#include <algorithm>
#include <memory>

#include "backup/folders/mountpointmessage.h"
#include "backup/scan/scanmanagermessage.h"

ShellManager::ShellManager(QString deviceName, QString userName, QString language, QObject* parent)
    : AbstractManager(new ShellmanagerWorker(userName), parent),
      m_deviceName(std::move(deviceName)),
      m_userName(std::move(userName)),
      m_language(std::move(language)),
      m_serverPath(m_deviceName),
      m_log(MLogger::logger(QStringLiteral("SHEXTM"))) {
  // The cast holds because the worker was made as a ShellmanagerWorker in the base initializer
  // above. The base's name is spelled out since this class's worker() hides it.
  m_worker = static_cast<ShellmanagerWorker*>(AbstractManager::worker);
  // The timer repeats, so push_roots() has to stop it itself.
  m_rootTimer.setSingleShot(false);
  m_rootTimer.setInterval(1500);
  // Queued calls look an argument type up by name, so it is registered under the full name the
  // slots use.
  qRegisterMetaType<shellext::net::PathState>("shellext::net::PathState");
  connect(m_worker, &ShellmanagerWorker::pathRequest, this, &ShellManager::pathRequest);
  connect(m_worker, &ShellmanagerWorker::command, this, &ShellManager::command);
  connect(m_worker, &ShellmanagerWorker::connectedToShell, this, &ShellManager::shellConnected);
  connect(&m_rootTimer, &QTimer::timeout, this, &ShellManager::push_roots);
}

ShellManager::~ShellManager() { clearFolders(); }

// The map owns its Mountpoint copies: clear() alone would drop the pointers and leak them.
void ShellManager::clearFolders() {
  qDeleteAll(m_folders);
  m_folders.clear();
}

// A QHash has no fixed order, so the ids are sorted to give the root list a steady one. Callers
// get copies, which stay valid when a folder is removed later.
QList<Mountpoint> ShellManager::folders() const {
  QList<int> ids = m_folders.keys();
  std::sort(ids.begin(), ids.end());
  QList<Mountpoint> out;
  for (int id : ids) out.append(Mountpoint(*m_folders.value(id)));
  return out;
}

void ShellManager::start() {
  AbstractManager::start();
  m_worker->connectToShell();
}

// Drains the queue in one call; messages of other types are dropped.
void ShellManager::processMessages() {
  while (Message* m = sub()->nextMessage()) {
    if (m->type == Message::MountpointMessage)
      processMountpointMessages(m->content);
    else if (m->type == Message::ScanManager)
      processScanMessages(m->content);
  }
}

void ShellManager::processMountpointMessages(MessageContent* content) {
  auto* msg = dynamic_cast<MountpointMessage*>(content);
  if (!msg) return;
  // Only backup folders are roots of this kind; the sync folder comes from the coordinator.
  auto keep = [this](const Mountpoint& mp) {
    // An id already held keeps its first copy here; only the full list below replaces it. Negative
    // ids are not stored.
    if (mp.type != Mountpoint::Backup || mp.id < 0) return;
    if (!m_folders.contains(mp.id)) m_folders.insert(mp.id, new Mountpoint(mp));
  };
  switch (msg->type) {
    case MountpointMessage::AvailiableMountpoint:
      keep(msg->mountpoint);
      queue_push_roots();
      break;
    case MountpointMessage::UnavaliableMountpoint: {
      // The id comes from the mountpoint if it has one, else from the separate field: -1 and 7
      // remove folder 7. An id that is not held makes take() return null, which delete accepts.
      const int id = msg->mountpoint.id != -1 ? msg->mountpoint.id : msg->mountpoint_id;
      delete m_folders.take(id);
      queue_push_roots();
      break;
    }
    case MountpointMessage::Mountpoints:
      // The message carries the whole set, so folders it does not name are gone afterwards.
      clearFolders();
      for (const Mountpoint& mp : msg->mountpoints) {
        if (mp.type != Mountpoint::Backup || mp.id < 0) continue;
        // If the list repeats an id, the last one wins; the earlier copy is freed first, as
        // insert() would overwrite its pointer.
        delete m_folders.take(mp.id);
        m_folders.insert(mp.id, new Mountpoint(mp));
      }
      queue_push_roots();
      break;
    case MountpointMessage::AddExcludes:
      // Repeats are kept here and skipped when the roots are sent; a removal takes out every copy
      // of a path.
      m_excluded.append(msg->paths);
      queue_push_roots();
      break;
    case MountpointMessage::RemoveExcludes:
      m_log.trace(QStringLiteral("Clearing %1 excludes").arg(msg->paths.size()));
      for (const QString& p : msg->paths) {
        m_log.trace(QStringLiteral("Clearing exclude %1").arg(p));
        m_excluded.removeAll(p);
      }
      if (!msg->paths.isEmpty()) queue_push_roots();
      break;
    default:
      break;
  }
}

// Second half of a backup path query: brings the scanner's answer to what pathRequest() published.
// A response without an answer is ignored.
void ShellManager::processScanMessages(MessageContent* content) {
  auto* msg = dynamic_cast<ScanManagerMessage*>(content);
  if (!msg || msg->type != ScanManagerMessage::ScanPathQueryResponse || !msg->pathAnswer) return;
  m_worker->pathResponse(msg->pathAnswer->path, msg->pathAnswer->state);
}

void ShellManager::processSyncMessages(MessageContent*) {}

// "/a/b" passes, while "/a//b" and "/a/" yield an empty part and fail. "/" is accepted by its
// length, since splitting it would leave one empty part too.
bool ShellManager::isCleanAbsolute(const QString& path) {
  if (!path.startsWith(QLatin1Char('/'))) return false;
  if (path.size() == 1) return true;
  const QVector<QStringRef> parts = path.midRef(1).split(QLatin1Char('/'));
  for (const QStringRef& part : parts) {
    if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..")) return false;
  }
  return true;
}

bool ShellManager::isAtOrBelow(const QString& path, const QString& root) {
  // Without this an unset sync folder would hold every absolute path, as each starts with the
  // empty string and has a slash at position 0.
  if (root.isEmpty()) return false;
  if (path == root) return true;
  // A root such as "/" brings its own separator, so the next character need not be one. For
  // "/s/Mo" the character at position 5 decides: "/s/Mo/x" is below it, "/s/Mox" is not.
  if (root.endsWith(QLatin1Char('/'))) return path.startsWith(root);
  return path.size() > root.size() && path.startsWith(root) && path.at(root.size()) == QLatin1Char('/');
}

bool ShellManager::insideRoot(const QString& path) const {
  return Mountpoint::GetForPath(m_folders, path) != -1 || isAtOrBelow(path, m_syncFolder);
}

void ShellManager::pathRequest(QString path, bool sync) {
  // Only a clean absolute path is looked up: "a/../b" is not the file the badge is drawn on.
  if (!isCleanAbsolute(path)) {
    m_log.trace(QStringLiteral("pathRequest for unmatched path %1").arg(path));
    return;
  }
  if (sync) {
    // With no sync folder set there is nobody to ask, so the query is answered at once.
    if (m_syncFolder.isEmpty()) {
      m_worker->pathResponse(path, shellext::net::NoState);
      return;
    }
    if (!isAtOrBelow(path, m_syncFolder)) {
      m_log.trace(QStringLiteral("pathRequest for unmatched path %1").arg(path));
      return;
    }
    // The answer is expected back through path_queried().
    emit path_query(path);
    return;
  }
  if (Mountpoint::GetForPath(m_folders, path) == -1) {
    m_log.trace(QStringLiteral("pathRequest for unmatched path %1").arg(path));
    return;
  }
  // Matches the exact path only; a file below an excluded folder still goes to the scanner.
  if (m_excluded.contains(path)) {
    m_worker->pathResponse(path, shellext::net::Excluded);
    return;
  }
  publishShellMessage(new ShellmanagerMessage(path, ShellmanagerMessage::PathQuery));
}

void ShellManager::path_queried(QString path, shellext::net::PathState state) { m_worker->pathResponse(path, state); }

void ShellManager::set_sync_mountpoint(QString path) {
  m_syncFolder = path;
  m_log.trace(QStringLiteral("SET SYNC MOUNTPOINT [%1]").arg(path));
  // Sent without waiting; a folder change still queued goes out in the same list.
  push_roots();
}

void ShellManager::LanguageChanged(QString language) {
  m_language = language;
  push_roots();
}

void ShellManager::shellConnected() {
  if (!m_folders.isEmpty()) queue_push_roots();
}

// Each call starts the wait afresh: with the default interval, changes at 0, 1000 and 2000 ms give
// one push at 3500 ms.
void ShellManager::queue_push_roots() {
  if (m_rootTimer.isActive()) m_rootTimer.stop();
  m_rootTimer.start();
}

// Builds the complete list from the present state, not a difference: backup folders by id, then
// the sync folder, then the excludes.
void ShellManager::push_roots() {
  auto* list = new shellext::net::RootList({}, m_language);
  list->username = m_userName;
  for (const Mountpoint& mp : folders()) {
    shellext::net::Root root;
    root.kind = shellext::net::Root::Mountpoint;
    root.path = mp.path;
    list->roots.append(root);
  }
  if (!m_syncFolder.isEmpty()) {
    shellext::net::Root root;
    root.kind = shellext::net::Root::Sync;
    root.path = m_syncFolder;
    list->roots.append(root);
  }
  QSet<QString> taken;
  for (const QString& p : qAsConst(m_excluded)) {
    // Sends each excluded path once, and leaves out one that equals the sync folder in any letter
    // case.
    if (taken.contains(p) || p.compare(m_syncFolder, Qt::CaseInsensitive) == 0) continue;
    taken.insert(p);
    shellext::net::Root root;
    root.kind = shellext::net::Root::Excluded;
    root.path = p;
    list->roots.append(root);
  }
  m_worker->addRoots(list);
  // The list just sent covers any queued push, and the repeating timer would otherwise send it
  // again.
  m_rootTimer.stop();
}

QString ShellManager::createRemotePath(QString localPath) const {
  // A root claims a path by whole names only: /a/Doc does not hold /a/Documents/x.
  const int id = Mountpoint::GetForPath(m_folders, localPath);
  if (id != -1) {
    const Mountpoint* mp = m_folders.value(id);
    // Composed form gives one spelling to names that look alike: "e" plus a combining accent
    // becomes a single character. m_serverPath is scratch space rewritten on each such call, so
    // this const method still changes state.
    m_serverPath.mountpoint = mp->name.normalized(QString::NormalizationForm_C);
    m_serverPath.local_root = mp->path.normalized(QString::NormalizationForm_C);
    return QLatin1Char('/') + m_userName + Mftp::Path(localPath).uri(m_serverPath);
  }
  if (isAtOrBelow(localPath, m_syncFolder)) {
    const Mftp::ServerPath sync(QStringLiteral("Molvo"), QStringLiteral("Sync"), m_syncFolder);
    return QLatin1Char('/') + m_userName + Mftp::Path(localPath).uri(sync);
  }
  // Empty tells command() to refuse.
  return QString();
}

void ShellManager::publishShellMessage(ShellmanagerMessage* m) { publish(new Message(Message::ShellManager, m)); }

void ShellManager::refuse(const QString& cmd, const QString& path, const QString& published, const QString& why) {
  // All four values go into one arg() call, so a "%2" inside a path stays plain text.
  m_log.trace(QStringLiteral("Unable to process shell command [%1] '%2' [%3]%4")
                  .arg(cmd, path, published, why.isEmpty() ? QString() : QStringLiteral(": ") + why));
}

void ShellManager::command(QString cmd, QString path) {
  if (cmd == QLatin1String("openapp")) {
    // Opens our own window; the path names nothing that is acted on.
    emit openAppRequested();
    return;
  }
  // "sharefile" maps to NoCommand because it ends in a signal and must return before anything is
  // published.
  static const QHash<QString, ShellmanagerMessage::CommandType> kinds = {
      {QStringLiteral("sharedfolderoptions"), ShellmanagerMessage::SharedFolderOptions},
      {QStringLiteral("share"), ShellmanagerMessage::Share},
      {QStringLiteral("sharefile"), ShellmanagerMessage::NoCommand},
      {QStringLiteral("view"), ShellmanagerMessage::View},
      {QStringLiteral("delete"), ShellmanagerMessage::Delete},
      {QStringLiteral("addtobackup"), ShellmanagerMessage::AddToBackup},
      {QStringLiteral("copytosync"), ShellmanagerMessage::CopyToSync},
      {QStringLiteral("excludefile"), ShellmanagerMessage::Exclude},
      {QStringLiteral("exclude"), ShellmanagerMessage::Exclude},
      {QStringLiteral("unexcludefile"), ShellmanagerMessage::Unexclude},
      {QStringLiteral("unexclude"), ShellmanagerMessage::Unexclude},
  };
  auto it = kinds.constFind(cmd);
  if (it == kinds.constEnd()) return refuse(cmd, path, QString(), QStringLiteral("unknown command"));
  if (path.isEmpty()) return refuse(cmd, path, QString(), QStringLiteral("no path"));
  if (!isCleanAbsolute(path)) return refuse(cmd, path, QString(), QStringLiteral("not a clean absolute path"));
  const ShellmanagerMessage::CommandType type = it.value();
  // This compares text, so it relies on the clean-path test before it: "/a/b/../c" would count as
  // below "/a/b". A folder to be added is usually not under a root yet, hence the exception.
  if (type != ShellmanagerMessage::AddToBackup && !insideRoot(path))
    return refuse(cmd, path, QString(), QStringLiteral("outside every backup folder and the sync folder"));

  if (cmd == QLatin1String("sharefile")) {
    const QString remote = createRemotePath(path);
    if (remote.isEmpty()) {
      m_log.warn(QStringLiteral("unable to generate path for shared file: %1").arg(path));
      return refuse(cmd, path, remote, QString());
    }
    emit share_file_path(remote);
    return;
  }
  QString published = path;
  // View carries the remote path, the other commands the local one.
  if (type == ShellmanagerMessage::View) published = createRemotePath(path);
  if (published.isEmpty()) return refuse(cmd, path, published, QString());

  if (type == ShellmanagerMessage::Delete) {
    // Only a backup folder itself can be removed from backup.
    bool held = false;
    for (const Mountpoint* mp : qAsConst(m_folders)) held = held || mp->path == path;
    if (!held) return refuse(cmd, path, published, QStringLiteral("not a backup folder"));
    return askThenPublish(cmd, type, path);
  }
  if (type == ShellmanagerMessage::AddToBackup) {
    // The folder backed up is the one named: not a file, and not one reached through a link,
    // which would put another folder into backup than the one the user was asked about.
    const QFileInfo info(path);
    // canonicalFilePath() resolves links anywhere in the path and is empty if nothing exists
    // there, so both cases differ from the name given.
    if (!info.isDir() || info.canonicalFilePath() != path)
      return refuse(cmd, path, published, QStringLiteral("not a folder of that name"));
    return askThenPublish(cmd, type, path);
  }
  m_log.trace(QStringLiteral("Executing  [%1] '%2'").arg(cmd, published));
  publishShellMessage(new ShellmanagerMessage(published, ShellmanagerMessage::Command, type));
}

void ShellManager::askThenPublish(const QString& cmd, ShellmanagerMessage::CommandType type, const QString& path) {
  if (!m_confirm) return refuse(cmd, path, path, QStringLiteral("nobody to ask"));
  // One question at a time: a peer cannot pile questions up in front of the user.
  if (m_asking) return refuse(cmd, path, path, QStringLiteral("another question is open"));
  // Set before the call, as the callback may run inside it. Only answered() clears it, so a
  // confirmation function must also report a dismissed question.
  m_asking = true;
  m_log.trace(QStringLiteral("Asking before [%1] '%2'").arg(cmd, path));
  QPointer<ShellManager> self(this);
  // Shared by all copies of the callback, so that a second answer cannot publish the command
  // twice.
  auto once = std::make_shared<std::atomic<bool>>(false);
  m_confirm(type, path, [self, once, cmd, type, path](bool yes) {
    if (once->exchange(true)) return;
    ShellManager* target = self.data();
    if (!target) return;
    // Queued, so answered() runs in the manager's thread whichever thread gives the answer.
    QMetaObject::invokeMethod(
        target,
        [self, cmd, type, path, yes] {
          if (self) self->answered(cmd, type, path, yes);
        },
        Qt::QueuedConnection);
  });
}

void ShellManager::answered(const QString& cmd, ShellmanagerMessage::CommandType type, const QString& path, bool yes) {
  // Cleared for yes and no alike, so the next question can be asked.
  m_asking = false;
  if (!yes) return refuse(cmd, path, path, QStringLiteral("the user said no"));
  m_log.trace(QStringLiteral("Executing  [%1] '%2'").arg(cmd, path));
  publishShellMessage(new ShellmanagerMessage(path, ShellmanagerMessage::Command, type));
}
