#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QDateTime>
#include <QEventLoop>
#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <functional>

// A StatusNotifierItem as a desktop's panel reads it over D-Bus: its properties, its tool tip,
// its pictures and the entries of its exported menu, and a click on one of them. The calls go
// through the watcher's connection and wait in an event loop, so an item served by this very
// thread answers too.
class SnItem {
 public:
  struct Pixmap {
    int width = 0, height = 0;
    QByteArray argb;  // ARGB32 in network order
  };
  struct MenuEntry {
    int id = 0;
    QString label;
    bool enabled = true;
    bool visible = true;
  };

  SnItem() = default;
  SnItem(QString service, QString connection) : m_service(std::move(service)), m_connection(std::move(connection)) {}
  bool isValid() const { return !m_service.isEmpty(); }

  QDBusMessage call(const QDBusMessage& message) const {
    QDBusPendingCall pending = QDBusConnection(m_connection).asyncCall(message, 5000);
    QDBusPendingCallWatcher watcher(pending);
    QEventLoop loop;
    QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
    if (!watcher.isFinished()) loop.exec();
    return pending.reply();
  }

  QVariant property(const QString& name) const {
    QDBusMessage get = QDBusMessage::createMethodCall(m_service, QStringLiteral("/StatusNotifierItem"),
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << QStringLiteral("org.kde.StatusNotifierItem") << name;
    const QDBusMessage reply = call(get);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return QVariant();
    return reply.arguments().first().value<QDBusVariant>().variant();
  }

  static QList<Pixmap> readPixmaps(const QDBusArgument& a) {
    QList<Pixmap> out;
    if (a.currentType() != QDBusArgument::ArrayType) return out;
    a.beginArray();
    while (!a.atEnd()) {
      Pixmap p;
      a.beginStructure();
      a >> p.width >> p.height >> p.argb;
      a.endStructure();
      out << p;
    }
    a.endArray();
    return out;
  }

  // "title|text" of the tool tip; empty when it cannot be read.
  QString toolTip() const {
    const QVariant v = property(QStringLiteral("ToolTip"));
    if (!v.canConvert<QDBusArgument>()) return QString();
    const QDBusArgument a = v.value<QDBusArgument>();
    if (a.currentType() != QDBusArgument::StructureType) return QString();
    QString iconName, title, text;
    a.beginStructure();
    a >> iconName;
    readPixmaps(a);
    a >> title >> text;
    a.endStructure();
    return title + QLatin1Char('|') + text;
  }

  QList<Pixmap> iconPixmaps() const {
    return readPixmaps(property(QStringLiteral("IconPixmap")).value<QDBusArgument>());
  }
  // The bytes of the largest picture: what the panel draws.
  QByteArray largestPicture() const {
    const Pixmap* best = nullptr;
    const QList<Pixmap> all = iconPixmaps();
    for (const Pixmap& p : all)
      if (!best || p.width > best->width) best = &p;
    return best ? best->argb : QByteArray();
  }

  // Every entry of the exported menu, in order, separators left out.
  QList<MenuEntry> menu() const {
    QDBusMessage layout = QDBusMessage::createMethodCall(m_service, menuPath(), QStringLiteral("com.canonical.dbusmenu"),
                                                         QStringLiteral("GetLayout"));
    layout << 0 << -1 << QStringList();
    const QDBusMessage reply = call(layout);
    QList<MenuEntry> out;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() < 2) return out;
    std::function<void(const QDBusArgument&)> walk = [&](const QDBusArgument& a) {
      MenuEntry e;
      QVariantMap props;
      a.beginStructure();
      a >> e.id >> props;
      if (props.contains(QStringLiteral("label"))) {
        e.label = props.value(QStringLiteral("label")).toString();
        e.enabled = props.value(QStringLiteral("enabled"), true).toBool();
        e.visible = props.value(QStringLiteral("visible"), true).toBool();
        out << e;
      }
      a.beginArray();
      while (!a.atEnd()) {
        QDBusVariant child;
        a >> child;
        walk(child.variant().value<QDBusArgument>());
      }
      a.endArray();
      a.endStructure();
    };
    walk(reply.arguments().at(1).value<QDBusArgument>());
    return out;
  }
  // The labels of the visible entries.
  QStringList menuLabels() const {
    QStringList labels;
    for (const MenuEntry& e : menu())
      if (e.visible) labels << e.label;
    return labels;
  }
  // Clicks the first visible, enabled entry whose label is `label`, as the panel does.
  bool click(const QString& label) const {
    for (const MenuEntry& e : menu()) {
      if (!e.visible || !e.enabled || e.label != label) continue;
      QDBusMessage event = QDBusMessage::createMethodCall(m_service, menuPath(), QStringLiteral("com.canonical.dbusmenu"),
                                                          QStringLiteral("Event"));
      event << e.id << QStringLiteral("clicked") << QVariant::fromValue(QDBusVariant(QVariant(0)))
            << uint(QDateTime::currentSecsSinceEpoch());
      return call(event).type() == QDBusMessage::ReplyMessage;
    }
    return false;
  }

 private:
  QDBusObjectPath menuPathValue() const { return property(QStringLiteral("Menu")).value<QDBusObjectPath>(); }
  QString menuPath() const {
    const QString p = menuPathValue().path();
    return p.isEmpty() ? QStringLiteral("/MenuBar") : p;
  }

  QString m_service;
  QString m_connection;
};
