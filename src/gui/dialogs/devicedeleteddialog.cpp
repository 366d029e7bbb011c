#include "gui/dialogs/devicedeleteddialog.h"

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
  auto* title = new QLabel(this);
  title->setObjectName(QStringLiteral("titleLabel"));
  title->setAlignment(Qt::AlignCenter);
  title->setWordWrap(true);
  title->setTextFormat(Qt::PlainText);
  message->addWidget(icon);
  message->addWidget(title, 1);
  layout->addLayout(message);
  layout->addStretch();

  auto* buttonWidget = new QWidget(this);
  buttonWidget->setObjectName(QStringLiteral("buttonWidget"));
  auto* buttons = new QHBoxLayout(buttonWidget);
  buttons->setObjectName(QStringLiteral("horizontalLayout"));
  buttons->addStretch();
  auto* reset = new QPushButton(buttonWidget);
  reset->setObjectName(QStringLiteral("resetButton"));
  auto* cancel = new QPushButton(buttonWidget);
  cancel->setObjectName(QStringLiteral("cancelButton"));
  buttons->addWidget(reset);
  buttons->addWidget(cancel);
  layout->addWidget(buttonWidget);
  QMetaObject::connectSlotsByName(this);

  title->setText(
      tr("The device has been deleted. \n\nIn order to continue operation the application configuration needs to be "
         "reset"));
  reset->setText(tr("Reset"));
  cancel->setText(tr("Close"));
}

DeviceDeletedDialog::~DeviceDeletedDialog() = default;

void DeviceDeletedDialog::on_resetButton_clicked() { accept(); }

void DeviceDeletedDialog::on_cancelButton_clicked() { reject(); }
