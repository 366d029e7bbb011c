#pragma once

#include <QMenu>

// The tray's context menu, which says when it closes: hidden() once each time it goes away,
// whether dismissed or closed by the choice of an entry. Where the desktop shows the menu
// itself (StatusNotifierItem exports it over D-Bus) the widget is never shown and gets no hide
// event; there the menu's aboutToHide() is the close, and reports it the same way.
class custommenu : public QMenu {
  Q_OBJECT

 public:
  explicit custommenu(QWidget* parent = nullptr);
  custommenu(const QString& title, QWidget* parent = nullptr);

 signals:
  void hidden();

 protected:
  bool event(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void closedElsewhere();

  bool m_inHideEvent = false;  // QMenu's own hide emits aboutToHide(), already reported
};
