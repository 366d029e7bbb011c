#include "gui/dialogs/devicedeleteddialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DeviceDeletedDialog::DeviceDeletedDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("Computer deleted"));
  auto* text =
      new QLabel(tr("This computer was deleted on the server. Reset the client to set it up again."), this);
  text->setWordWrap(true);
  auto* reset = new QPushButton(tr("Reset"), this);
  reset->setObjectName(QStringLiteral("resetButton"));
  auto* cancel = new QPushButton(tr("Cancel"), this);
  cancel->setObjectName(QStringLiteral("cancelButton"));
  connect(reset, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cancel);
  buttons->addWidget(reset);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addLayout(buttons);
}
