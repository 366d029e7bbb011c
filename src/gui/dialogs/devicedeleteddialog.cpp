/*
 * Lays out a message with a reset and a close button and turns the button pressed into the
 * dialog's result, which the caller reads from exec(). The dialog resets nothing itself; that is
 * left to the caller.
 */
#include "gui/dialogs/devicedeleteddialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DeviceDeletedDialog::DeviceDeletedDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("DeviceDeletedDialog"));
  resize(541, 221);
  setWindowTitle(QString());
  auto* layout = new QVBoxLayout(this);
  layout->setObjectName(QStringLiteral("verticalLayout"));
  layout->addStretch();

  auto* message = new QHBoxLayout;
  message->setObjectName(QStringLiteral("horizontalLayout_2"));
  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("iconLabel"));
  icon->setPixmap(QPixmap(QStringLiteral(":/images/appicons/images/appicons/app-icon-80.png")));
  m_title = new QLabel(this);
  m_title->setObjectName(QStringLiteral("titleLabel"));
  m_title->setAlignment(Qt::AlignCenter);
  m_title->setWordWrap(true);
  // Plain text keeps the blank line in the message, which rich text would fold into a space.
  m_title->setTextFormat(Qt::PlainText);
  message->addWidget(icon);
  message->addWidget(m_title, 1);
  layout->addLayout(message);
  layout->addStretch();

  auto* buttonWidget = new QWidget(this);
  buttonWidget->setObjectName(QStringLiteral("buttonWidget"));
  auto* buttons = new QHBoxLayout(buttonWidget);
  buttons->setObjectName(QStringLiteral("horizontalLayout"));
  buttons->addStretch();
  m_reset = new QPushButton(buttonWidget);
  m_reset->setObjectName(QStringLiteral("resetButton"));
  m_cancel = new QPushButton(buttonWidget);
  m_cancel->setObjectName(QStringLiteral("cancelButton"));
  buttons->addWidget(m_reset);
  buttons->addWidget(m_cancel);
  layout->addWidget(buttonWidget);
  // Ties each button to its slot through the button's object name, so it must run after both
  // buttons are named and placed under this dialog. Renaming a button or its slot alone still
  // compiles, but the click then does nothing.
  QMetaObject::connectSlotsByName(this);
  retext();
}

DeviceDeletedDialog::~DeviceDeletedDialog() = default;

// Called at the end of construction and on each language change, so translated text belongs here
// and not in the constructor.
void DeviceDeletedDialog::retext() {
  m_title->setText(
      tr("The device has been deleted. \n\nIn order to continue operation the application configuration needs to be "
         "reset"));
  m_reset->setText(tr("Reset"));
  m_cancel->setText(tr("Close"));
}

void DeviceDeletedDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retext();
  QDialog::changeEvent(event);
}

void DeviceDeletedDialog::on_resetButton_clicked() { accept(); }

void DeviceDeletedDialog::on_cancelButton_clicked() { reject(); }
