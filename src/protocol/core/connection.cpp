/*
 * Holds the out-of-line part of Connection: construction, with a warning for a root that names no
 * device, and replacement of the root.
 */
#include "protocol/core/connection.h"

#include <QDebug>

namespace Mftp {

Connection::Connection(MNetworkAccessManager* manager, ServerPath root, bool flag,
                       DownloadRateController* controller, QObject* parent)
    : QObject(parent), m_manager(manager), m_controller(controller), m_root(std::move(root)), m_flag(flag) {
  // Queued calls copy their arguments through the meta-type system, which needs this name
  // registered; the static makes it happen once.
  static const int registered = qRegisterMetaType<Mftp::ServerPath>("Mftp::ServerPath");
  Q_UNUSED(registered);
  if (m_root.device.isEmpty()) {
    qWarning() << "Created empty connection" << m_root.device << m_root.mountpoint << m_root.local_root;
  }
}

Connection::~Connection() = default;

void Connection::updateRoot(Mftp::ServerPath root) { m_root = std::move(root); }

}  // namespace Mftp
