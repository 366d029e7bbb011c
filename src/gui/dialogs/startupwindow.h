#pragma once

#include <QWidget>

class QLabel;

// The window shown while the client starts; it says what start-up is waiting for.
class StartupWindow : public QWidget {
  Q_OBJECT

 public:
  explicit StartupWindow(QWidget* parent = nullptr);

  // "%1 was started as paused", with the product name.
  static QString startedPausedText(const QString& productName);
  void setMessage(const QString& text);
  QString message() const;

 private:
  QLabel* m_label = nullptr;
};
