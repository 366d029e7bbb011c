#include "app/instanceguard.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <QtEndian>

#include "platform/peercred.h"
#include "platform/privatefolder.h"

namespace {

// A frame is a 32-bit big-endian length and that many bytes of UTF-8; the running instance
// answers one byte once it has taken the message.
constexpr int HeaderBytes = 4;

}  // namespace

InstanceGuard::InstanceGuard(QString folder, QObject* parent) : QObject(parent), m_folder(std::move(folder)) {}

InstanceGuard::~InstanceGuard() {
  if (m_server) m_server->close();
  if (m_lock) m_lock->unlock();
}

QString InstanceGuard::defaultFolder(const QString& organization, const QString& application) {
  const QString name = QStringLiteral("%1-%2").arg(organization, application);
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QDir(runtime).exists()) return runtime + QLatin1Char('/') + name;
  return Platform::privateTempFolder(name);
}

QString InstanceGuard::lockPath() const { return m_folder + QStringLiteral("/instance.lock"); }
QString InstanceGuard::socketPath() const { return m_folder + QStringLiteral("/instance.sock"); }

bool InstanceGuard::isRunning() {
  if (m_decided >= 0) return m_decided == 1;
  if (!Platform::makePrivateFolder(m_folder)) {
    // Without a private folder nothing can be kept safely; run alone rather than not at all.
    qWarning("single instance folder %s cannot be made private", qPrintable(m_folder));
    m_decided = 0;
    return false;
  }
  m_lock = std::make_unique<QLockFile>(lockPath());
  // A live instance keeps its lock however old it is; only a dead owner's lock is stale.
  m_lock->setStaleLockTime(0);
  if (m_lock->tryLock(0)) {
    m_decided = 0;
    listen();
    return false;
  }
  if (m_lock->error() == QLockFile::LockFailedError) {
    m_decided = 1;
    return true;
  }
  // The lock file cannot be made at all: another process cannot hold it either.
  m_decided = 0;
  return false;
}

void InstanceGuard::listen() {
  // The socket of a dead owner stays behind; we hold the lock, so it is ours to replace.
  QLocalServer::removeServer(socketPath());
  m_server = new QLocalServer(this);
  m_server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!m_server->listen(socketPath())) {
    qWarning("single instance listener failed: %s", qPrintable(m_server->errorString()));
    return;
  }
  connect(m_server, &QLocalServer::newConnection, this, &InstanceGuard::accept);
}

void InstanceGuard::accept() {
  while (QLocalSocket* socket = m_server->nextPendingConnection()) {
    uint uid = 0;
    if (!Platform::peerUid(socket->socketDescriptor(), &uid) || uid != Platform::ownUid()) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    QPointer<QLocalSocket> guarded(socket);
    QTimer::singleShot(m_readTimeoutMs, socket, [guarded] {
      if (guarded) guarded->abort();
    });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
    readFrom(socket);
  }
}

void InstanceGuard::readFrom(QLocalSocket* socket) {
  if (socket->property("molvo_done").toBool()) return;
  if (socket->bytesAvailable() < HeaderBytes) return;
  QByteArray head = socket->peek(HeaderBytes);
  const quint32 length = qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(head.constData()));
  if (length > quint32(MaxMessageBytes)) {
    socket->abort();
    return;
  }
  if (socket->bytesAvailable() < HeaderBytes + qint64(length)) return;
  socket->read(HeaderBytes);
  const QByteArray body = socket->read(length);
  socket->setProperty("molvo_done", true);
  socket->write("1", 1);
  socket->flush();
  socket->disconnectFromServer();
  emit messageReceived(QString::fromUtf8(body));
}

bool InstanceGuard::sendMessage(const QString& message, int timeoutMs) {
  const QByteArray body = message.toUtf8();
  if (body.size() > MaxMessageBytes) return false;
  QLocalSocket socket;
  socket.connectToServer(socketPath());
  if (!socket.waitForConnected(timeoutMs)) return false;
  uchar head[HeaderBytes];
  qToBigEndian<quint32>(quint32(body.size()), head);
  socket.write(reinterpret_cast<const char*>(head), HeaderBytes);
  socket.write(body);
  if (!socket.waitForBytesWritten(timeoutMs)) return false;
  // Wait for the running instance to say it took the message.
  if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(timeoutMs)) return false;
  return socket.read(1) == "1";
}
