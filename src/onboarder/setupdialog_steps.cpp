// The wizard's steps after sign-in: the device name, the backup folders, the sync folder, and
// the set-up by installation code.
#include <QCoreApplication>
#include <QSet>

#include "common/molvohelpers.h"
#include "common/util.h"
#include "lib/login_rpc/devicename.h"
#include "onboarder/browserutil.h"
#include "onboarder/defaultfolderwidget.h"
#include "onboarder/prompts.h"
#include "onboarder/setupcss.h"
#include "onboarder/setupdialog.h"
#include "onboarder/setupdialogform.h"
#include "common/mlogger.h"

// The device is created under the string that devicename::accepted() returns, not under the typed
// text. An empty string from there means refused and becomes an empty Optional, so test the result
// before calling value().
Optional<QString> validateDeviceName(const QString& name) {
  const QString accepted = devicename::accepted(name);
  if (accepted.isEmpty()) return {};
  return accepted;
}

// The refusal message in on_pushButton_5_clicked() takes its list from here, so it names the
// characters that devicename itself forbids.
QString forbidden_device_characters_to_string() { return devicename::forbiddenCharacters(); }

QString syncPathFromChoice(QString chosen, const QString& syncFolderName) {
  // This has to come first: the test for the ending below looks for a forward slash.
  chosen.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (!chosen.endsWith(QLatin1Char('/') + syncFolderName)) chosen += QLatin1Char('/') + syncFolderName;
  while (chosen.contains(QLatin1String("//"))) chosen.replace(QLatin1String("//"), QLatin1String("/"));
  return chosen;
}

// ---- device

void SetupDialog::on_pushButton_5_clicked() {
  const QString typed = m_ui->lineEdit->text();
  // Both messages may be left from an earlier try, so they go before the new name is judged.
  setPlainText(m_ui->backupErrorLabel, QString());
  m_ui->deviceNameErrorLabel->clear();
  const Optional<QString> name = validateDeviceName(typed);
  if (!name) {
    // Under the name itself, where the eye is; gone as soon as the name is changed.
    setPlainText(m_ui->deviceNameErrorLabel,
                 tr("This name cannot be used: it needs %1 to %2 characters and none of %3")
                     .arg(devicename::MinLength)
                     .arg(devicename::MaxLength)
                     .arg(forbidden_device_characters_to_string()));
    m_ui->lineEdit->setFocus(Qt::OtherFocusReason);
    return;
  }
  setLoading(tr("Connecting device and adding folders..."));
  // A name that differs from a known device at most in case goes to that device instead of a
  // second one. With "My-PC" in m_devices and "my-pc" typed, the request carries "My-PC" as the
  // device name and "my-pc" as the display name. The first match ends the search.
  for (const QString& existing : m_devices) {
    if (existing.compare(name.value(), Qt::CaseInsensitive) != 0) continue;
    qWarning("Devicename case mismatch: [%s] != [%s]", qPrintable(name.value()), qPrintable(existing));
    return createDevice(existing, name.value());
  }
  createDevice(name.value(), name.value());
}

// Only sends the request. The wizard stays on its loading page until device_created() is called
// with the result.
void SetupDialog::createDevice(QString device_name, QString display_name) {
  emit device_create_request(device_name, display_name);
}

// Success goes straight on to the folders without returning to the page. An error puts its message
// on the backup page and shows that page again.
void SetupDialog::device_created(Error err) {
  if (err.type() == Error::NoError) return createdDevice();
  if (err.type() == Error::CapacityError) {
    // The one rich text of the window: fixed, with nothing of the client's in it.
    m_ui->backupErrorLabel->setTextFormat(Qt::RichText);
    // Its link is reached by the Tab key and opened by Return, as well as by a click.
    m_ui->backupErrorLabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    m_ui->backupErrorLabel->setFocusPolicy(Qt::StrongFocus);
    // The target "#" names no page, so following the link has an effect only for code that listens
    // to the label's linkActivated signal.
    m_ui->backupErrorLabel->setText(
        tr("Your subscription does not allow additional devices. You can <a href=\"#\">upgrade</a> your "
           "subscription to get unlimited devices."));
  } else {
    setPlainText(m_ui->backupErrorLabel, err.errorString());
  }
  gotoPage(BackupPage);
}

// ---- backup folders

void SetupDialog::createdDevice() {
  // The rows are read only now, after the device exists, so the ticks that count are those set at
  // this moment. With none ticked there is nothing to request and added_backup_folders() is not
  // waited for.
  QList<backup_folder> folders;
  for (const defaultfolderwidget* row : m_rows)
    if (row->checked()) folders << backup_folder(row->name(), row->path());
  if (folders.isEmpty()) return gotoPage(SyncInfoPage);
  setLoading(tr("Adding folders to backup"));
  emit add_backup_folders_request(folders);
}

// After a failure the user is back on the backup page, where NEXT starts again with the device
// request, not with the folders alone.
void SetupDialog::added_backup_folders(Error err) {
  if (err.type() != Error::NoError) {
    setPlainText(m_ui->backupErrorLabel, err.errorString());
    return gotoPage(BackupPage);
  }
  gotoPage(SyncInfoPage);
}

// ---- sync folder

void SetupDialog::on_checkBox_stateChanged(int state) {
  // The style sheets depend on the brand, so they are built anew at each change. A partially
  // checked state matches neither branch and leaves the row as it is.
  const QString brand = m_settings->whitelabel_shortname;
  if (state == Qt::Checked) {
    m_ui->syncLocationLabel->setStyleSheet(setup_css::enabled_text(brand));
    m_ui->pushButton_7->setEnabled(true);
    m_ui->pushButton_7->setStyleSheet(setup_css::change_sync_location_enabled(brand));
  } else if (state == Qt::Unchecked) {
    m_ui->syncLocationLabel->setStyleSheet(setup_css::disabled_text(brand));
    m_ui->pushButton_7->setEnabled(false);
    m_ui->pushButton_7->setStyleSheet(setup_css::change_sync_location_disabled(brand));
  }
}

void SetupDialog::on_pushButton_7_clicked() {
  const QString chosen =
      prompts::folder(this, tr("Choose %1 sync folder").arg(m_settings->whitelabel_shortname), m_home);
  // An empty string means that nothing was picked; the location chosen before stays in force.
  if (chosen.isEmpty()) return;
  const QString path = syncPathFromChoice(chosen, m_settings->whitelabel_syncfolder_name);
  // The path is shown before it is checked, so a refusal appears together with the path it is
  // about. setupSync() runs the check again before it sends anything.
  showSyncLocation(path);
  if (!validateSyncLocation(path, m_settings->settings_syncfolder_should_check_capabilities))
    setPlainText(m_ui->syncErrorLabel, tr("Invalid location for sync. Must be on an internal drive"));
  else
    m_ui->syncErrorLabel->clear();
}

void SetupDialog::on_pushButton_2_clicked() {
  // With the box ticked the window stays open until setup_sync() brings the result. Without it
  // there is nothing to set up, and the wizard ends here as a success.
  if (m_ui->checkBox->isChecked()) return setupSync(m_syncLocation);
  finish(Error());
  hide();
}

void SetupDialog::setupSync(QString location) {
  setLoading(tr("Synchronizing setup to %1...").arg(location));
  if (!validateSyncLocation(location, m_settings->settings_syncfolder_should_check_capabilities)) {
    setPlainText(m_ui->syncErrorLabel, tr("Invalid location for sync folder. Must be on an internal drive."));
    return gotoPage(SyncPage);
  }
  setup_sync_request request;
  request.local = location;
  emit setup_sync_request_please(request);
}

bool SetupDialog::validateSyncLocation(const QString& location, bool skip) {
  if (skip) return true;
  if (Util::is_part_of_path(QCoreApplication::applicationDirPath(), location)) {
    prompts::Box box;
    box.name = QStringLiteral("invalid-sync-folder");
    box.icon = QMessageBox::Critical;
    box.text = tr("Invalid sync folder");
    box.informativeText = tr("The sync folder cannot be placed in the installation directory");
    prompts::box(box);
    return false;
  }
  // The drive is judged by the parent folder: "D:/data/Molvocloud" is tested as "D:/data". A path
  // such as "/Molvocloud" leaves an empty parent and is refused.
  const QString parent = location.section(QLatin1Char('/'), 0, -2);
  if (parent.isEmpty() || !Molvo::is_internal_drive(parent)) return false;
  return true;
}

void SetupDialog::setup_sync(Error err) {
  if (err.type() != Error::NoError) {
    setPlainText(m_ui->syncErrorLabel, err.errorString());
    return gotoPage(SyncPage);
  }
  finish(err);
  hide();
}

// ---- installation by code

void SetupDialog::processUwpBannerClicked() {
  // The prompt opens from the fifth click on. The count is reset before the prompt, so cancelling
  // it also means five more clicks.
  if (m_bannerClicks < 5) return;
  m_bannerClicks = 0;
  QString text;
  if (!prompts::text(this, tr("Installation Code"), tr("Enter installation code"), &text)) return;
  // Dashes are optional: "123-456" becomes "123456" and passes with its six characters. Only the
  // length is tested here, not which characters they are.
  const QString code = text.remove(QLatin1Char('-'));
  if (code.size() != 6) {
    prompts::Box box;
    box.name = QStringLiteral("invalid-code");
    box.text = tr("invalid code");
    box.informativeText = tr("please input a code in the correct format");
    prompts::box(box);
    return;
  }
  emit install_by_code_please(code);
  setLoading(tr("Performing auto setup..."));
}

void SetupDialog::processInstallResponseNameOK(QString name, QString email, Error err) {
  // Failures share one path, which shows the error on the welcome page.
  if (err.type() != Error::NoError) return processInstallResponse(err);
  prompts::Box box;
  box.name = QStringLiteral("confirm-auto-install");
  box.text = tr("Confirm auto install");
  box.informativeText = tr("You are about login \nUser : %1\nEmail: %2\nContinue?").arg(name, email);
  box.buttons = QMessageBox::Ok | QMessageBox::Abort;
  const QMessageBox::StandardButton answer = prompts::box(box);
  // Only Ok counts as consent; any other answer is passed on as false.
  emit processInstallResponseNameOKResponse(answer == QMessageBox::Ok);
}

void SetupDialog::processInstallResponse(Error err) {
  if (err.type() != Error::NoError) {
    setErrorText(m_ui->welcomeErrorLabel, tr("Unknown error: %1").arg(err.errorString()));
    return gotoPage(WelcomePage);
  }
  // The connections below are made on each successful response. Without dropping the earlier ones,
  // a second response would make one click call finish() twice.
  disconnect(m_ui->autosetup_finished_button, nullptr, this, nullptr);
  disconnect(m_ui->autosetup_finished_button_exit, nullptr, this, nullptr);
  connect(m_ui->autosetup_finished_button, &QPushButton::clicked, this, [this]() {
    hide();
    finish(Error());
  });
  connect(m_ui->autosetup_finished_button_exit, &QPushButton::clicked, this, [this]() {
    hide();
    // Both buttons close the wizard; only the error type tells the receiver of finish() that the
    // user wants to exit and not to launch.
    finish(Error(Error::ExitPlease, QString()));
  });
  gotoPage(FinishedAutoSetupPage);
}
