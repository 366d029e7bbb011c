#pragma once

#include <QObject>

class QSocketNotifier;

namespace Platform {

// Turns SIGTERM and SIGINT (the session ending, `kill`, Ctrl+C in a terminal) into the signal
// quitRequested() on the thread that made the object, so that the program shuts down in its
// usual order instead of being cut off. The system handler only writes one byte into a pipe;
// everything else happens in the event loop. One object per process; while it lives, a
// second one installs nothing. Destroying it gives the two signals back their default action.
class QuitSignals : public QObject {
  Q_OBJECT

 public:
  explicit QuitSignals(QObject* parent = nullptr);
  ~QuitSignals() override;

  // False when the handlers could not be installed (another object holds them).
  bool isActive() const { return m_notifier != nullptr; }

 signals:
  // signo is SIGTERM or SIGINT.
  void quitRequested(int signo);

 private:
  void readPipe();

  QSocketNotifier* m_notifier = nullptr;
};

}  // namespace Platform
