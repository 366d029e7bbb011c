#pragma once

// A private D-Bus session bus for one test program, with small stand-ins for the desktop's
// notification service and the login manager on it. The stand-ins live on a thread of their
// own, so that blocking calls from the test thread are answered.

#include <QAtomicInt>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QDBusVirtualObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMutex>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <QUuid>
#include <QVariantMap>

namespace MolvoTest {

class PrivateBus {
 public:
  PrivateBus() {
    m_daemon.setProgram(QStringLiteral("dbus-daemon"));
    m_daemon.setArguments(
        {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
    m_daemon.start();
    if (!m_daemon.waitForStarted(5000)) {
      m_reason = QStringLiteral("needs a D-Bus daemon of its own: dbus-daemon did not start (%1)").arg(m_daemon.errorString());
      return;
    }
    while (m_daemon.state() == QProcess::Running && !m_daemon.canReadLine()) m_daemon.waitForReadyRead(200);
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    if (m_address.isEmpty())
      m_reason = QStringLiteral("needs a D-Bus daemon of its own: dbus-daemon gave no address (%1)")
                     .arg(QString::fromLocal8Bit(m_daemon.readAllStandardError()).trimmed());
  }
  ~PrivateBus() {
    m_daemon.kill();
    m_daemon.waitForFinished(2000);
  }
  bool isRunning() const { return !m_address.isEmpty(); }
  // Why the bus is not running; a test skips with it.
  QString unavailableReason() const { return m_reason; }
  QString address() const { return m_address; }
  // A new connection to the bus under a name of its own.
  QDBusConnection connect(const QString& name) const {
    return QDBusConnection::connectToBus(m_address, name);
  }

 private:
  QProcess m_daemon;
  QString m_address;
  QString m_reason;
};

struct PostedNotification {
  uint id = 0;
  QString appName, title, text;
  QStringList actions;
};

// The desktop's notification service: records what is posted and answers with fresh ids.
class FakeNotificationService : public QDBusVirtualObject {
 public:
  QList<PostedNotification> posted() {
    QMutexLocker l(&m_lock);
    return m_posted;
  }
  // What GetCapabilities answers; none by default.
  void setCapabilities(const QStringList& capabilities) {
    QMutexLocker l(&m_lock);
    m_capabilities = capabilities;
  }
  QString introspect(const QString&) const override { return QString(); }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.member() == QLatin1String("GetCapabilities")) {
      QMutexLocker l(&m_lock);
      connection.send(message.createReply(QVariant::fromValue(m_capabilities)));
      return true;
    }
    if (message.member() != QLatin1String("Notify") || message.arguments().size() != 8) return false;
    const QList<QVariant> a = message.arguments();
    PostedNotification n;
    {
      QMutexLocker l(&m_lock);
      n.id = ++m_nextId;
      n.appName = a[0].toString();
      n.title = a[3].toString();
      n.text = a[4].toString();
      n.actions = a[5].toStringList();
      m_posted.append(n);
    }
    connection.send(message.createReply(QVariant::fromValue(n.id)));
    return true;
  }

 private:
  QMutex m_lock;
  QList<PostedNotification> m_posted;
  QStringList m_capabilities;
  uint m_nextId = 40;
};

// The login manager. It hands out one end of a connected local socket as the inhibitor lock,
// so the test sees the lock released: the other end reads end-of-file once every copy of the
// descriptor is closed.
class FakeLoginManager : public QDBusVirtualObject {
 public:
  FakeLoginManager() {
    m_server.listen(QStringLiteral("molvo-fake-login-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
    QObject::connect(&m_server, &QLocalServer::newConnection, &m_server, [this] {
      while (QLocalSocket* s = m_server.nextPendingConnection()) {
        m_open.ref();
        QObject::connect(s, &QLocalSocket::disconnected, &m_server, [this, s] {
          m_open.deref();
          s->deleteLater();
        });
      }
    });
  }
  void setRefuse(bool refuse) { m_refuse.storeRelaxed(refuse ? 1 : 0); }
  int inhibitCalls() const { return m_calls.loadRelaxed(); }
  int openLocks() const { return m_open.loadRelaxed(); }
  QStringList lastArguments() {
    QMutexLocker l(&m_lock);
    return m_lastArgs;
  }
  QString introspect(const QString&) const override { return QString(); }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.member() != QLatin1String("Inhibit")) return false;
    m_calls.ref();
    {
      QMutexLocker l(&m_lock);
      m_lastArgs.clear();
      for (const QVariant& v : message.arguments()) m_lastArgs << v.toString();
    }
    if (m_refuse.loadRelaxed()) {
      connection.send(
          message.createErrorReply(QDBusError::AccessDenied, QStringLiteral("Permission denied")));
      return true;
    }
    QLocalSocket client;
    client.connectToServer(m_server.serverName());
    client.waitForConnected(2000);
    const QDBusUnixFileDescriptor fd(int(client.socketDescriptor()));
    connection.send(message.createReply(QVariant::fromValue(fd)));
    client.abort();  // the reply took its own copy of the descriptor
    return true;
  }

 private:
  QLocalServer m_server;
  QAtomicInt m_refuse{0};
  QAtomicInt m_calls{0};
  QAtomicInt m_open{0};
  QMutex m_lock;
  QStringList m_lastArgs;
};

// Both stand-ins, registered under their well-known names on a connection of their own.
class FakeDesktop {
 public:
  explicit FakeDesktop(const PrivateBus& bus) : FakeDesktop(bus.address()) {}
  // On the bus at `address`, the session bus of a test run under dbus-run-session for one.
  explicit FakeDesktop(const QString& address) : m_address(address) {
    m_thread.start();
    QMetaObject::invokeMethod(
        &m_anchor,
        [this] {
          notifications = new FakeNotificationService;
          login = new FakeLoginManager;
          QDBusConnection c = QDBusConnection::connectToBus(m_address, QStringLiteral("fake-desktop"));
          c.registerVirtualObject(QStringLiteral("/org/freedesktop/Notifications"), notifications);
          c.registerService(QStringLiteral("org.freedesktop.Notifications"));
          c.registerVirtualObject(QStringLiteral("/org/freedesktop/login1"), login);
          c.registerService(QStringLiteral("org.freedesktop.login1"));
        },
        Qt::BlockingQueuedConnection);
  }
  ~FakeDesktop() {
    QMetaObject::invokeMethod(
        &m_anchor,
        [this] {
          QDBusConnection::disconnectFromBus(QStringLiteral("fake-desktop"));
          delete notifications;
          delete login;
        },
        Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
  }
  // What the notification service sends when the user clicks notification `id`.
  void click(uint id, const QString& action = QStringLiteral("default")) {
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                     QStringLiteral("org.freedesktop.Notifications"),
                                                     QStringLiteral("ActionInvoked"));
    signal << id << action;
    QDBusConnection(QStringLiteral("fake-desktop")).send(signal);
  }

  FakeNotificationService* notifications = nullptr;
  FakeLoginManager* login = nullptr;

 private:
  struct Anchor : QObject {
    explicit Anchor(QThread* t) { moveToThread(t); }
  };
  QString m_address;
  QThread m_thread;
  Anchor m_anchor{&m_thread};
};

}  // namespace MolvoTest
