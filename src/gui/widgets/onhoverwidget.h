#pragma once

#include <QSet>
#include <QWidget>

// A container that hears the keys typed over its children: while the pointer is over one of
// its direct child widgets, that child has the keyboard focus, and its key presses and the
// releases that follow them are reported through key_toggle. Every key is reported; listeners
// pick the one they want. The events themselves go on to the children unchanged.
class OnHoverWidget : public QWidget {
  Q_OBJECT

 public:
  explicit OnHoverWidget(QWidget* parent = nullptr);

  bool hovered = false;     // the pointer is over a watched child
  bool keyPressed = false;  // a key was pressed over a watched child; never cleared

 signals:
  void key_toggle(Qt::Key key, bool down);

 protected:
  void childEvent(QChildEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QSet<QObject*> m_watched;
};
