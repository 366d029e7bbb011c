#pragma once

#include <QDialog>
#include <functional>

#include "updater/clientversion.h"

class QLabel;
class QPushButton;

// The about window: the brand's title and icon, the running version, a copyright line and the
// update state. When a newer client is ready and automatic updates are on, "Install update"
// runs the callback its owner gave. Made once and kept; Ctrl+W or closing hides it.
class MWAboutWindow : public QDialog {
  Q_OBJECT

 public:
  explicit MWAboutWindow(QWidget* parent = nullptr);
  ~MWAboutWindow() override;

  // Keeps the version and the callback; the widgets follow at the next show.
  void setVersionInfo(ClientVersion newVersion, std::function<void()> installCallback);
  // Keeps the version and shows the state at once.
  void updateVersionInfo(ClientVersion newVersion);
  void do_update();

  // An offer is an update only when it is newer than the running client, all its parts known.
  static bool isUpdate(const ClientVersion& current, const ClientVersion& offered);

  bool updateAvailable() const { return m_updateAvailable; }
  ClientVersion currentVersion() const { return m_current; }
  QLabel* statusLabel() const { return m_statusLabel; }
  QLabel* versionLabel() const { return m_versionLabel; }
  QLabel* copyrightLabel() const { return m_copyrightLabel; }
  QLabel* titleLabel() const { return m_titleLabel; }
  QPushButton* installButton() const { return m_pushButton; }

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void retext();

 private:
  bool m_updateAvailable = false;
  ClientVersion m_new;
  ClientVersion m_current;
  std::function<void()> m_install;
  QLabel* m_titleLabel = nullptr;
  QLabel* m_versionLabel = nullptr;
  QLabel* m_iconLabel = nullptr;
  QLabel* m_termsLabel = nullptr;
  QLabel* m_copyrightLabel = nullptr;
  QLabel* m_statusLabel = nullptr;
  QPushButton* m_pushButton = nullptr;
};
