#pragma once

#include <QWidget>

class QCompleter;
class QLineEdit;
class QPushButton;
class QRegExpValidator;
class bwcompletermodel;
class mwLineEdit;

// The settings page's editor of one rate limit. At rest it shows the limit ("Unlimited" for 0)
// as an underlined button in the brand's link colour; a click turns it into a line edit that
// takes a rate such as "12 KB/s" or "1.5 Mbit/s" (the unit setting decides bits or bytes),
// completing the unit. Return emits setBytes with the rate in bytes per second and shows it;
// leaving the line edit drops what was typed.
class BandwidthLineEdit : public QWidget {
  Q_OBJECT

 public:
  explicit BandwidthLineEdit(QWidget* parent = nullptr);
  ~BandwidthLineEdit() override;

  // Shows the limit on the button (leaving the line edit if it was editing).
  void setCurrentBytes(const qint64& bytes);
  qint64 currentBytes() const { return m_currentBytes; }
  void resetField();
  void focusNowOk() {}

  QPushButton* pushButton() const { return m_pushButton; }
  mwLineEdit* lineEdit() const { return m_lineEdit; }
  bwcompletermodel* model() const { return m_model; }
  QCompleter* completer() const { return m_completer; }

 signals:
  void setBytes(qint64 bytes);

 public slots:
  void toggleEdit(bool on);
  void lostFocus();
  void regexpChanged(QString regexp);
  void on_inputNewRateLineEdit_returnPressed();
  void on_pushButton_clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QString buttonText() const;

  QPushButton* m_pushButton = nullptr;
  mwLineEdit* m_lineEdit = nullptr;
  QCompleter* m_completer = nullptr;
  QRegExpValidator* m_validator = nullptr;
  bwcompletermodel* m_model = nullptr;
  qint64 m_currentBytes = 0;
};

// A plain rate field with a placeholder and the same completion and validation; Return emits
// setBytes for a rate other than 0.
class BandwidthControllerGui : public QWidget {
  Q_OBJECT

 public:
  explicit BandwidthControllerGui(QWidget* parent = nullptr);
  ~BandwidthControllerGui() override;

  void resetField();
  QLineEdit* lineEdit() const { return m_lineEdit; }

 signals:
  void setBytes(qint64 bytes);

 public slots:
  void regexpChanged(QString regexp);
  void on_inputNewRateLineEdit_returnPressed();

 private:
  QLineEdit* m_lineEdit = nullptr;
  QCompleter* m_completer = nullptr;
  QRegExpValidator* m_validator = nullptr;
  bwcompletermodel* m_model = nullptr;
};
