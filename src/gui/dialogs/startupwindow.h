#pragma once

#include <QSize>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "common/count.h"
#include "settings/startupmode.h"

class QFrame;
class QLabel;

// The overlay that covers the main window while the client starts, patches itself, runs
// maintenance or confirms the backup: a dark veil with a light panel naming the state, a line
// of detail (the paused notice's "resume" is a link) and a percentage. Each state stays on
// screen a minimum time, so that quick successions do not flicker past; the window deletes
// itself once start-up is done, after which its owner must forget it. GUI thread only.
class StartupWindow : public QWidget {
  Q_OBJECT

 public:
  // A child of the main window with its size; the panel sits in a centred 640 x 400 area.
  StartupWindow(QSize size, QWidget* parent = nullptr);
  ~StartupWindow() override;

  // "%1 was started as paused", with the product name.
  static QString startedPausedText(const QString& productName);

  // Asks for the state to be shown: at once when the shown one has been up its minimum time
  // (1500 ms, 500 ms before Done), else when that time is reached; only the latest request
  // is then applied. Connecting only shows the window. Done removes it.
  void launch(StartupMode mode);
  // Removes the window, but not earlier than a second after the last change of state.
  void dismiss();
  // The share of bytes done, as "25.00%"; a waiting state is shown at once first.
  void progress(Count completed, Count total);

  StartupMode shownMode() const { return m_shown; }
  StartupMode pendingMode() const { return m_pending; }

  // The clock of the minimum display times, in milliseconds; tests set it before building a
  // window. Null restores the monotonic clock.
  static void setClock(std::function<qint64()> ms);

 signals:
  // The user clicked the resume link of the paused notice.
  void resumed();

 protected:
  void changeEvent(QEvent* event) override;

 private slots:
  void timeout();
  void on_label_2_linkActivated(QString link);

 private:
  qint64 elapsed() const;
  void restartClock();
  // The texts of the state shown, in the language of the moment.
  void setTexts();
  void goAway();

  QFrame* m_failframe = nullptr;
  QFrame* m_mainFrame = nullptr;
  QLabel* m_label = nullptr;
  QLabel* m_label2 = nullptr;
  QLabel* m_percent = nullptr;
  StartupMode m_shown = StartupMode::Connecting;
  StartupMode m_pending = StartupMode::Connecting;
  QTimer m_timer;
  qint64 m_modeStart = 0;
};
