/*
 * Builds a row of a fixed-width check box, a grey label and a stretching spacer. The checked state
 * lives in the QCheckBox alone, and setChecked() and isChecked() forward to it.
 */
#include "gui/widgets/mcheckboxtwotexts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>

MCheckBoxTwoTexts::MCheckBoxTwoTexts(QString checkBoxText, QString text, QWidget* parent)
    : QWidget(parent), m_checkBoxText(std::move(checkBoxText)), m_text(std::move(text)) {
  if (objectName().isEmpty()) setObjectName(QStringLiteral("MCheckBoxTwoTexts"));
  resize(213, 27);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setMinimumHeight(27);
  setMaximumHeight(27);
  setWindowTitle(QStringLiteral("Form"));
  auto* layout = new QHBoxLayout(this);
  layout->setObjectName(QStringLiteral("horizontalLayout"));
  layout->setSpacing(0);
  layout->setContentsMargins(12, 0, 12, 0);
  m_checkBox = new QCheckBox(this);
  m_checkBox->setObjectName(QStringLiteral("checkBox"));
  // Fixed at 120 px, so the label starts at the same place in each such row, however long the
  // check box's text is.
  m_checkBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  m_checkBox->setMinimumWidth(120);
  m_checkBox->setMaximumWidth(120);
  layout->addWidget(m_checkBox);
  m_label = new QLabel(this);
  m_label->setObjectName(QStringLiteral("label"));
  m_label->setTextFormat(Qt::PlainText);
  // The #label selector matches by object name, so it depends on the name set above.
  m_label->setStyleSheet(QStringLiteral("#label {\n\tpadding-left:10px;\n\tcolor: rgb(144, 144, 144);\n}"));
  layout->addWidget(m_label);
  layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  m_checkBox->setText(m_checkBoxText);
  m_label->setText(m_text);
}

void MCheckBoxTwoTexts::setChecked(bool on) { m_checkBox->setChecked(on); }

bool MCheckBoxTwoTexts::isChecked() const { return m_checkBox->isChecked(); }

void MCheckBoxTwoTexts::setAttribute(Qt::WidgetAttribute attribute, bool on) {
  m_checkBox->setAttribute(attribute, on);
  m_label->setAttribute(attribute, on);
  // The qualified call reaches the base version; an unqualified one would call this function again
  // without end.
  QWidget::setAttribute(attribute, on);
}
