#include "gui/dialogs/mountpointcreatedialog.h"

#include <QAction>
#include <QEvent>
#include <QHideEvent>
#include <QKeySequence>

#include "backup/folders/foldername.h"
#include "common/mlogger.h"
#include "ui_mountpointcreatedialog.h"

MountpointCreateDialog::MountpointCreateDialog(QString p, QString defaultname, QString reason,
                                               std::function<void(QString, QString)> fn, QWidget* parent)
    : QWidget(parent),
      ui(new Ui::MountpointCreateDialog),
      callback(std::move(fn)),
      path(std::move(p)),
      proposed_name(std::move(defaultname)) {
  ui->setupUi(this);
  m_reason = std::move(reason);
  retext();
  auto* close = new QAction(this);
  close->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_W));
  connect(close, &QAction::triggered, this, &MountpointCreateDialog::on_cancelButton_clicked);
  addAction(close);
}

MountpointCreateDialog::~MountpointCreateDialog() { delete ui; }

// The reason comes worded by the backup, in the language of the moment it asked; the refusal
// of a typed name is this dialog's own and follows the language.
void MountpointCreateDialog::retext() {
  ui->titleLabel->setText(tr("You need to chose another name for the backupfolder"));
  ui->questionLabel->setText(
      m_nameRefused
          ? tr("The name cannot be empty, \".\" or \"..\", and cannot hold \"/\". Please type another name.")
          : m_reason);
  ui->cancelButton->setText(tr("Cancel"));
  ui->submitButton->setText(tr("Try name"));
}

void MountpointCreateDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retext();
  QWidget::changeEvent(event);
}

QString MountpointCreateDialog::cleanName(QString name) {
  while (name.endsWith(QLatin1Char(' '))) name.chop(1);
  while (name.endsWith(QLatin1Char('/'))) name.chop(1);
  while (name.startsWith(QLatin1Char(' '))) name.remove(0, 1);
  return name;
}

void MountpointCreateDialog::on_submitButton_clicked() {
  const QString name = cleanName(ui->input->text());
  // The name becomes a folder on the service: one that could name another place there is
  // refused here, where the user can still type another one.
  if (!FolderName::isSafeSegment(name)) {
    m_nameRefused = true;
    retext();
    return;
  }
  MLogger::logger(QStringLiteral("MountpointCreateDialog"))
      .debug(QStringLiteral("Attempting to use [%1] as a name for [%2]").arg(name, path));
  hide();
  if (callback) callback(path, name);
  deleteLater();
}

void MountpointCreateDialog::on_cancelButton_clicked() {
  if (!isHidden()) hide();
  deleteLater();
}

void MountpointCreateDialog::hideEvent(QHideEvent* event) {
  if (!isHidden()) hide();
  deleteLater();
  QWidget::hideEvent(event);
}
