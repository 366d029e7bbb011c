#pragma once

#include <QMainWindow>

#include "common/error.h"

class QLabel;
class QPushButton;
class QCheckBox;

// The main window: the client's state, the pause button, the switch of sync and the message of
// a problem that needs the user (with its update button when an update would solve it).
class mwGui : public QMainWindow {
  Q_OBJECT

 public:
  explicit mwGui(QWidget* parent = nullptr);

  void setException(const QString& title, const QString& text);
  QString exceptionTitle() const;
  bool pauseButtonEnabled() const;
  void setPauseButtonEnabled(bool enabled, const QString& text);
  void syncToggleResult(Error error);
  void syncMoveResult(Error error);

 signals:
  void pauseClicked();
  void syncToggled(bool on);
  void updateClicked();

 public slots:
  void ApplicationPaused();
  void ApplicationResumed();

 private:
  QLabel* m_exceptionTitle = nullptr;
  QLabel* m_exceptionText = nullptr;
  QPushButton* m_update = nullptr;
  QPushButton* m_pause = nullptr;
  QCheckBox* m_sync = nullptr;
  QLabel* m_syncResult = nullptr;
};
