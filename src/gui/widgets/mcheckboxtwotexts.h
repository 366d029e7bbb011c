#pragma once

#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;

// A check box with a second, grey text to its right, in one row 27 px high.
class MCheckBoxTwoTexts : public QWidget {
  Q_OBJECT

 public:
  MCheckBoxTwoTexts(QString checkBoxText, QString text, QWidget* parent = nullptr);

  void setChecked(bool on);
  bool isChecked() const;
  QCheckBox* button() const { return m_checkBox; }
  QLabel* label() const { return m_label; }
  // To the check box, the label and the row, in that order. It hides QWidget's function of
  // the same name: through a QWidget pointer only the row gets it.
  void setAttribute(Qt::WidgetAttribute attribute, bool on = true);

 private:
  QString m_checkBoxText;
  QString m_text;
  QCheckBox* m_checkBox = nullptr;
  QLabel* m_label = nullptr;
};
