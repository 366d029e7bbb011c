#include "auth/mauth.h"

#include <QCoreApplication>
#include <QMutex>
#include <QThread>
#include <QUrl>

#include "auth/error.h"
#include "auth/providersettings.h"
#include "auth/registration.h"
#include "auth/token.h"
#include "settings/servicehosts.h"

namespace mauth {

namespace {

struct module_state {
  QMutex lock;
  QThread* thread = nullptr;
  manager::load_func load;
  manager::store_func store;
  credentials_func credentials;
  std::shared_ptr<manager> mgr;
  mauthconfig config;
  bool types_registered = false;
};

module_state& module() {
  static module_state* s = new module_state;  // outlives every static destructor
  return *s;
}

}  // namespace

std::shared_ptr<manager> initialize(manager::load_func load, manager::store_func store,
                                    credentials_func credentials, mauthconfig cfg,
                                    manager::migration_check_func migration_check) {
  module_state& m = module();
  QMutexLocker l(&m.lock);
  if (m.mgr) return m.mgr;
  m.load = std::move(load);
  m.store = std::move(store);
  m.credentials = std::move(credentials);
  if (!m.types_registered) {
    qRegisterMetaType<std::shared_ptr<mauth::token>>("std::shared_ptr<mauth::token>");
    qRegisterMetaType<std::shared_ptr<mauth::registration>>("std::shared_ptr<mauth::registration>");
    qRegisterMetaType<std::shared_ptr<mauth::error>>("std::shared_ptr<mauth::error>");
    qRegisterMetaType<mauth::credentials_func>("mauth::credentials_func");
    qRegisterMetaType<mauth::mauthconfig>("mauth::mauthconfig");
    qRegisterMetaType<std::shared_ptr<mauth::openidcconfig>>("std::shared_ptr<mauth::openidcconfig>");
    qRegisterMetaType<std::function<void(Error)>>("std::function<void(Error)>");
    qRegisterMetaType<Error>("Error");
    m.types_registered = true;
  }
  // The hosts and keys are read here, in the caller's thread, once: the auth thread never
  // reaches into the settings store for them.
  providersettings::set(providersettings::current());
  // Every configured service host may see the bearer token; nothing else may.
  for (const QString& role : ServiceHosts::roles()) {
    QString host = ServiceHosts::host(role);
    if (!host.contains(QLatin1String("://"))) host.prepend(QLatin1String("https://"));
    token::allowBearerHost(QUrl(host).host());
  }
  m.thread = new QThread;
  m.thread->setObjectName(QStringLiteral("mauth"));
  m.thread->start(QThread::InheritPriority);
  m.mgr = std::make_shared<manager>(m.load, m.store, m.credentials, std::move(migration_check));
  m.mgr->moveToThread(m.thread);
  m.config = std::move(cfg);
  return m.mgr;
}

std::shared_ptr<manager> instance() {
  QMutexLocker l(&module().lock);
  return module().mgr;
}

void start() {
  module_state& m = module();
  QMutexLocker l(&m.lock);
  if (!m.mgr) return;
  QMetaObject::invokeMethod(m.mgr.get(), "initialize", Qt::QueuedConnection,
                            Q_ARG(mauth::mauthconfig, m.config));
}

void shutdown(int wait_ms) {
  module_state& m = module();
  QMutexLocker l(&m.lock);
  if (!m.thread || !m.thread->isRunning() || !m.mgr) return;
  manager* mgr = m.mgr.get();
  QThread* home =
      QCoreApplication::instance() ? QCoreApplication::instance()->thread() : QThread::currentThread();
  // The manager's timers and worker belong to the auth thread, so they are torn down there;
  // the manager then moves out, so that its later destruction happens in a live thread.
  QMetaObject::invokeMethod(
      mgr,
      [mgr, home]() {
        mgr->stop();
        mgr->moveToThread(home);
        QThread::currentThread()->quit();
      },
      Qt::QueuedConnection);
  if (!m.thread->wait(wait_ms)) qWarning("authentication thread did not stop in time");
}

void setUsername(QString name) {
  const auto mgr = instance();
  if (!mgr) return;
  QMetaObject::invokeMethod(mgr.get(), "setUsername", Qt::QueuedConnection, Q_ARG(QString, name));
}

}  // namespace mauth
