#pragma once

#include <QApplication>
#include <QString>

class InstanceGuard;
namespace Platform {
class QuitSignals;
}

// The application object of the tray client: one instance per user (InstanceGuard), and every
// outside request to quit — a close event sent to the application, SIGTERM, SIGINT — comes out
// as external_quit_called() on the GUI thread instead of ending the program on the spot.
class QtSingleApplication : public QApplication {
  Q_OBJECT

 public:
  // The guard's identity is the brand's organisation and application names.
  QtSingleApplication(int& argc, char** argv, bool gui = true);
  ~QtSingleApplication() override;

  bool isRunning();
  bool sendMessage(const QString& message, int timeoutMs = 5000);

 signals:
  void messageReceived(QString message);
  void external_quit_called();

 protected:
  bool event(QEvent* e) override;

 private:
  InstanceGuard* m_guard = nullptr;
  Platform::QuitSignals* m_quitSignals = nullptr;
};

// Both high-DPI attributes are always set; kept as a function so the choice has one place.
bool should_use_high_dpi_scaling();
