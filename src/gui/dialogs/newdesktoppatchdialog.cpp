/*
 * Puts the offer of a new application to the user, or to Prompt's answerer when there is one, and
 * reports a single decision. The buttons, the close box and the answerer's choice all end in
 * answer(), which emits one signal and closes the window; closing then deletes it.
 */
#include "gui/dialogs/newdesktoppatchdialog.h"

#include <QCloseEvent>
#include <QPointer>

#include "gui/prompt.h"
#include "ui_newdesktoppatchdialog.h"

static void initAppIcons() { Q_INIT_RESOURCE(appicons); }

NewDesktopPatchDialog::NewDesktopPatchDialog(QString version, QString productName, QWidget* parent)
    : QWidget(parent),
      m_productName(std::move(productName)),
      m_version(std::move(version)),
      ui(new Ui::NewDesktopPatchDialog) {
  static const bool icons = (initAppIcons(), true);
  Q_UNUSED(icons);
  setAttribute(Qt::WA_DeleteOnClose);
  ui->setupUi(this);
  setWindowTitle(m_productName);
  reText();
}

NewDesktopPatchDialog::~NewDesktopPatchDialog() { delete ui; }

void NewDesktopPatchDialog::reText() {
  // The doubled ampersand shows as one "&"; a single one would mark a shortcut key.
  ui->okButton->setText(tr("Download && Install"));
  ui->cancelButton->setText(tr("Not now"));
  ui->titleLabel->setText(tr("Update availiable"));
  ui->messageLabel->setText(tr("Get the all new %1 app for %2").arg(m_productName, QStringLiteral("MacOS")));
}

void NewDesktopPatchDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) reText();
  QWidget::changeEvent(event);
}

void NewDesktopPatchDialog::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_answered || m_asked || !Prompt::hasAnswerer()) return;
  m_asked = true;
  Prompt::Box box;
  box.name = QStringLiteral("new-desktop-client");
  box.title = windowTitle();
  box.text = ui->messageLabel->text();
  box.buttons = {Prompt::Button{ui->okButton->text(), QMessageBox::AcceptRole},
                 Prompt::Button{ui->cancelButton->text(), QMessageBox::RejectRole}};
  // The choice may arrive after the window has deleted itself, so the callback holds a guarded
  // pointer. Choice 0 is the first button, the install one; anything else declines.
  QPointer<NewDesktopPatchDialog> self(this);
  Prompt::open(box, [self](int choice) {
    if (self) self->answer(choice == 0);
  });
}

// The close box is "Not now": the offer gets its answer and the normal update check follows.
void NewDesktopPatchDialog::closeEvent(QCloseEvent* event) {
  answer(false);
  event->accept();
}

void NewDesktopPatchDialog::on_okButton_clicked() { answer(true); }

void NewDesktopPatchDialog::on_cancelButton_clicked() { answer(false); }

void NewDesktopPatchDialog::answer(bool ok) {
  if (m_answered) return;
  // Set before the signal and close(), because close() runs closeEvent(), which calls
  // answer(false) again. Without the flag an accepted offer would also emit cancelClicked.
  m_answered = true;
  if (ok)
    emit okClicked();
  else
    emit cancelClicked();
  close();
}
