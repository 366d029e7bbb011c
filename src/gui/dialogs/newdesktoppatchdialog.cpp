#include "gui/dialogs/newdesktoppatchdialog.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/prompt.h"

NewDesktopPatchDialog::NewDesktopPatchDialog(QString version, QString productName, QWidget* parent) : QDialog(parent) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(productName);
  m_text = tr("A new desktop client of %1 (%2) is available. Do you want to install it?").arg(productName, version);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(m_text));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, [this]() { finish(true); });
  connect(buttons, &QDialogButtonBox::rejected, this, [this]() { finish(false); });
}

void NewDesktopPatchDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (m_answered || !Prompt::hasAnswerer()) return;
  Prompt::Box box;
  box.name = QStringLiteral("new-desktop-client");
  box.title = windowTitle();
  box.text = m_text;
  box.buttons = {Prompt::Button{QString(), QMessageBox::AcceptRole, QMessageBox::Ok},
                 Prompt::Button{QString(), QMessageBox::RejectRole, QMessageBox::Cancel}};
  QPointer<NewDesktopPatchDialog> self(this);
  Prompt::open(box, [self](int choice) {
    if (self) self->finish(choice == 0);
  });
}

void NewDesktopPatchDialog::closeEvent(QCloseEvent* event) {
  finish(false);
  event->accept();
}

void NewDesktopPatchDialog::finish(bool ok) {
  if (m_answered) return;
  m_answered = true;
  hide();
  deleteLater();
  if (ok)
    emit okClicked();
  else
    emit cancelClicked();
}
