/*
 * Turns outside events into signals of the application object. The constructor sets the brand
 * names, then creates the instance guard and the source of quit signals. Messages from the guard
 * are passed on, while quit signals and close events both end in external_quit_called(), which
 * leaves the quitting to whoever is connected.
 */
#include "app/qtsingleapplication.h"

#include <QEvent>

#include "app/instanceguard.h"
#include "platform/quitsignals.h"
#include "settings/whitelabel.h"

bool should_use_high_dpi_scaling() { return true; }

// QApplication keeps the reference to argc, so argc and argv must outlive this object.
QtSingleApplication::QtSingleApplication(int& argc, char** argv, bool gui) : QApplication(argc, argv, gui) {
  WhiteLabel* brand = WhiteLabel::Get();
  // The names key the settings store and the data directory: nothing may read either before.
  setOrganizationDomain(brand->organizationDomain());
  setOrganizationName(brand->organizationName());
  setApplicationName(brand->applicationName());
  m_guard = new InstanceGuard(InstanceGuard::defaultFolder(brand->organizationName(), brand->applicationName()), this);
  connect(m_guard, &InstanceGuard::messageReceived, this, &QtSingleApplication::messageReceived);
  m_quitSignals = new Platform::QuitSignals(this);
  connect(m_quitSignals, &Platform::QuitSignals::quitRequested, this, [this](int) { emit external_quit_called(); });
}

QtSingleApplication::~QtSingleApplication() = default;

bool QtSingleApplication::isRunning() { return m_guard->isRunning(); }

bool QtSingleApplication::sendMessage(const QString& message, int timeoutMs) {
  return m_guard->sendMessage(message, timeoutMs);
}

bool QtSingleApplication::event(QEvent* e) {
  if (e->type() == QEvent::Close) {
    // Returning true below ends the handling here, so QApplication does not act on the close
    // itself.
    e->ignore();
    emit external_quit_called();
    return true;
  }
  return QApplication::event(e);
}
