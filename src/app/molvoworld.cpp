#include "app/molvoworld.h"

#include "app/accountlockedexceptionhandler.h"
#include "app/autherrorexceptionhandler.h"
#include "app/networkdownexceptionhandler.h"
#include "app/serverconnectionerrorexceptionhandler.h"
#include "common/mlogger.h"
#include "gui/mwsystemtray.h"

namespace {
MLogger::Logger mwLog() { return MLogger::logger(QStringLiteral("MW")); }
}  // namespace

MolvoWorld::MolvoWorld(QObject* parent) : QObject(parent) {}

MolvoWorld::~MolvoWorld() = default;

void MolvoWorld::setup_handlers() {
  registerHandler(QStringLiteral("authError"), new AuthErrorExceptionHandler(this));
  registerHandler(QStringLiteral("serverConnectionError"), new ServerConnectionErrorExceptionHandler(this));
  registerHandler(QStringLiteral("networkDownError"), new NetworkDownExceptionHandler(this));
  registerHandler(QStringLiteral("accountLockedError"), new AccountLockedExceptionHandler(this));
}

void MolvoWorld::registerHandler(QString name, ExceptionHandler* handler) {
  if (!handler) return;
  if (name == QLatin1String("default")) {
    m_defaultHandler = handler;
  } else {
    m_handlers.append(qMakePair(name, handler));
  }
  connect(handler, &ExceptionHandler::outcome, this, &MolvoWorld::emergencyOutcome);
}

QStringList MolvoWorld::handlerNames() const {
  QStringList names;
  for (const auto& entry : m_handlers) names << entry.first;
  return names;
}

ExceptionHandler* MolvoWorld::handler(const QString& name) const {
  for (const auto& entry : m_handlers)
    if (entry.first == name) return entry.second;
  return nullptr;
}

void MolvoWorld::processException(ExceptionManager::ExceptionInfo info) {
  using Info = ExceptionManager::ExceptionInfo;
  mwLog().trace(QStringLiteral("Processing exception: %1").arg(Info::toString(info.type)));
  std::unique_ptr<Exception> e;
  bool stopping = false;
  switch (info.type) {
    case Info::ExceptionInfoAuthenticationError:
      e.reset(new AuthException);
      stopping = true;
      break;
    case Info::ExceptionInfoAccountLocked:
      e.reset(new AccountLockedException);
      stopping = true;
      break;
    case Info::ExceptionInfoServerConnectionError: {
      e.reset(new ServerException);
      auto* data = new ServerConnectionExceptionData;
      data->detail = info.detail.toBool();
      e->setData(data);
      break;
    }
    case Info::ExceptionInfoNetworkDownError:
      e.reset(new NetworkDownException);
      stopping = true;
      break;
    default:
      e.reset(new Exception(Exception::ExceptionTypeOther));
      break;
  }
  if (stopping) {
    if (MWSystemTray* tray = Tray::ComponentPointer()) tray->setTrayState(MWSystemTray::Exception);
  }

  Exception* raw = e.get();
  m_exceptions.push_back(std::move(e));
  for (const auto& entry : qAsConst(m_handlers)) {
    if (entry.second->canHandle(raw)) {
      mwLog().trace(QStringLiteral("handler %1 can take care of this exception").arg(entry.first));
      entry.second->handle(raw);
      return;
    }
  }
  if (m_defaultHandler) {
    mwLog().trace(QStringLiteral("Using the default handler"));
    m_defaultHandler->handle(raw);
  }
}

void MolvoWorld::emergencyOutcome(ExceptionHandler::ExceptionOutcome) {}
