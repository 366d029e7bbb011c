// The settings page's general, bandwidth and proxy tabs. Every control writes straight into the
// settings store; filling the controls from the store writes nothing back.

#include <QCheckBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "common/mlogger.h"
#include "common/util.h"
#include "gui/mainwindow/mwgui.h"
#include "gui/mainwindow/mwguiform.h"
#include "gui/prompt.h"
#include "gui/widgets/bandwidthlineedit.h"
#include "managers/resetmolvoevent.h"
#include "server/customer/accountinfo.h"
#include "settings/mwsettings.h"
#include "settings/whitelabel.h"

namespace {

MLogger::Logger mwguisettingsLog() { return MLogger::logger(QStringLiteral("GUI")); }

// One row of the name table. code is compared with the item data of the language box, and name is
// UTF-8 text, as some names hold letters outside Latin-1.
struct Language {
  const char* code;
  const char* name;
};
// The order here has no effect on the box, whose entries come from whitelabel::language::get(). A
// row whose code is not in that list is passed over.
const Language kLanguages[] = {
    {"en", "English"}, {"nb", "Norsk"},      {"sv", "Svenska"},   {"da", "Dansk"},  {"fi", "Suomi"},
    {"de", "Deutsch"}, {"nl", "Nederlands"}, {"cs", "Čeština"},   {"sr", "Српски"}, {"fr", "Français"},
    {"es", "Español"}, {"ca", "Català"},     {"pt", "Português"},
};

// The top slider position is kept for the rate 0; only the positions 0 to 99 go through the speed
// formula.
constexpr int kSliderMax = 100;

// Shows a rate without the editor reporting it as typed.
void showRate(BandwidthLineEdit* editor, qint64 bytesPerSecond, bool) { editor->setCurrentBytes(bytesPerSecond); }

}  // namespace

// Gives bytes per second. The helper's figure is multiplied by 1024, so a figure of 32 becomes
// 32768, and the cast drops any fraction left over.
qint64 mwGui::uploadRateOf(int position) {
  if (position >= kSliderMax) return 0;
  return qint64(Util::uploadSpeedFromSliderValue(position) * 1024);
}

// Uses the upload curve times four, so one position stands for four times the rate it has on the
// upload slider: 32 KB/s there is 128 KB/s here, as the labels in bandWithLabelRetext() also show.
qint64 mwGui::downloadRateOf(int position) {
  if (position >= kSliderMax) return 0;
  return qint64(Util::uploadSpeedFromSliderValue(position) * 4 * 1024);
}

// The way back from a rate to a position: the first position whose rate reaches the given one. A
// rate between two positions goes to the later one, so if neighbours stood for 32768 and 65536,
// 40000 would land on the second. The position therefore can't give back the exact rate, which is
// why mUploadRate is kept beside it.
int mwGui::positionOfUploadRate(qint64 rate) {
  if (rate <= 0) return kSliderMax;
  for (int p = 0; p < kSliderMax; ++p)
    if (rate <= uploadRateOf(p)) return p;
  // A rate above that of position 99 shares the top position with the rate 0.
  return kSliderMax;
}

// The same scan as positionOfUploadRate(), over the download curve. The two must stay separate, as
// one rate has different positions on the two sliders.
int mwGui::positionOfDownloadRate(qint64 rate) {
  if (rate <= 0) return kSliderMax;
  for (int p = 0; p < kSliderMax; ++p)
    if (rate <= downloadRateOf(p)) return p;
  return kSliderMax;
}

// Builds the timers, then fills the controls. Each direction has two timers in a chain: a slider
// move starts the trigger timer, which takes over the rate and starts the store timer, which
// writes the setting. A typed rate enters the chain at the store timer.
void mwGui::setupSettingsTabs() {
  MWSettings* s = MWSettings::instance();
  // Starting a running QTimer begins its wait anew, so a burst of changes ends in one timeout. The
  // window owns the timers.
  auto timer = [this](int ms) {
    auto* t = new QTimer(this);
    t->setSingleShot(true);
    t->setInterval(ms);
    return t;
  };
  mUploadTrigger = timer(1000);
  mDownloadTrigger = timer(1000);
  mUploadStore = timer(250);
  mDownloadStore = timer(250);
  connect(mUploadTrigger, &QTimer::timeout, this, &mwGui::s_uploadRateChangeTrigger);
  connect(mUploadStore, &QTimer::timeout, this, &mwGui::rateChangePerformUpload);
  connect(mDownloadTrigger, &QTimer::timeout, this, &mwGui::s_downloadRateChangeTrigger);
  connect(mDownloadStore, &QTimer::timeout, this, &mwGui::rateChangePerformDownload);
  connect(mUi->ulRateChanger, &BandwidthLineEdit::setBytes, this, &mwGui::ulRateChangedByChanger);
  connect(mUi->dlRateChanger, &BandwidthLineEdit::setBytes, this, &mwGui::dlRateChangedByChanger);

  mUseBits = s->useKiloBits();
  mUploadRate = s->uploadRate();
  mDownloadRate = s->downloadRate();
  showRate(mUi->ulRateChanger, mUploadRate, mUseBits);
  // setValue() emits valueChanged at once when the position changes. Without the guard that would
  // start the trigger timer, and a second later the exact stored rate would be replaced by the
  // rounded one of the slider position.
  mSliderGuard = true;
  mUi->horizontalSlider_3->setValue(positionOfUploadRate(mUploadRate));
  mSliderGuard = false;
  showRate(mUi->dlRateChanger, mDownloadRate, mUseBits);
  mSliderGuard = true;
  mUi->horizontalSlider_2->setValue(positionOfDownloadRate(mDownloadRate));
  mSliderGuard = false;
  mThreadsGuard = true;
  // The boxes count from 0 and the settings from 1, so 4 uploads select index 3. The guard keeps
  // these two calls from being written back.
  mUi->comboBox_3->setCurrentIndex(s->maxUploads() - 1);
  mUi->comboBox->setCurrentIndex(s->maxDownloads() - 1);
  mThreadsGuard = false;
  mUi->s_notifyOnCompletedTransferCheckBox->setChecked(s->notifyOnCompletedTransfer());

  // With mLoading set, the index changes below leave their handlers early, and setupProxy() skips
  // its writes to the store.
  mLoading = true;
  setupLanguage();
  mUi->s_transferrateCombobox->setCurrentIndex(mUseBits ? 1 : 0);
  bandWithLabelRetext();
  mUi->s_includehiddenfilesCheckbox->setChecked(s->includeHidden());
  mUi->s_launchatStartUpCheckbox->setEnabled(true);
  mUi->s_launchatStartUpCheckbox->setText(tr("Launch %1 at startup").arg(WhiteLabel::Get()->productDisplayName()));
  mUi->s_launchatStartUpCheckbox->setChecked(s->runAtStartUp());
  // The validator keeps the port within 0 to 65535, but the field can still be empty, a case the
  // apply handler deals with itself.
  mUi->s_p_portLineedit->setValidator(new QIntValidator(0, 65535, mUi->s_p_portLineedit));
  mProxyMode = s->useProxy();
  setupProxy();
  // Connected after setupProxy() has filled the fields, so that first fill does not count as an
  // edit.
  for (QLineEdit* e : {mUi->s_p_hostLineedit, mUi->s_p_passwordLineedit, mUi->s_p_portLineedit,
                       mUi->s_p_usernameLineedit})
    connect(e, &QLineEdit::textChanged, this, &mwGui::manualProxyChanged);
  // The check box has no textChanged, so it needs its own way to bring the Apply button back.
  connect(mUi->s_p_authenticationCheckbox, &QCheckBox::clicked, mUi->s_p_manualProxyApplyButton, &QWidget::show);
}

// Entries are added with their code as item data and no text, then named by looking the code up.
// Code that needs the language must read the item data, not the text or the index.
void mwGui::setupLanguage() {
  mLanguage = MWSettings::instance()->language();
  QComboBox* box = mUi->s_languageCombobox;
  for (const QString& code : whitelabel::language::get()) box->addItem(QIcon(), QString(), code);
  for (const Language& l : kLanguages) {
    const int i = box->findData(QString::fromLatin1(l.code));
    if (i >= 0) box->setItemText(i, QString::fromUtf8(l.name));
  }
  // A stored code that is not on offer selects the first entry; mLanguage still holds the stored
  // code.
  const int stored = box->findData(mLanguage, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
  box->setCurrentIndex(stored >= 0 ? stored : 0);
}

// An index below 0 means that nothing is selected, and there is no code to store.
void mwGui::on_s_languageCombobox_currentIndexChanged(int index) {
  if (mLoading || index < 0) return;
  const QString code = mUi->s_languageCombobox->itemData(index).toString();
  mwguisettingsLog().trace(QStringLiteral("setting language %1").arg(code));
  MWSettings::instance()->setLanguage(code);
  mwguisettingsLog().trace(QStringLiteral("finished setting language"));
}

// Index 0 stands for bytes and 1 for bits. The flag is read back from the settings, so mUseBits
// holds what they report, and it must be up to date before the labels are redrawn.
void mwGui::on_s_transferrateCombobox_currentIndexChanged(int index) {
  if (mLoading) return;
  MWSettings::instance()->setUseKiloBits(index != 0);
  mUseBits = MWSettings::instance()->useKiloBits();
  bandWithLabelRetext();
}

// Changes the display only: the slider positions and the rates in bytes per second stay as they
// are.
void mwGui::bandWithLabelRetext() {
  struct Row {
    QLabel* label;
    const char* bytes;
    const char* bits;
  };
  // Each row holds the same mark in both units. The first four belong to the upload slider and the
  // last four to the download slider, at four times the rate: 512 KB/s above is 2.00 MB/s below.
  const Row rows[] = {
      {mUi->l_bw_u_8, "32 KB/s", " 256 Kbit/s"},        {mUi->l_bw_u_128, " 512 KB/s", "4 Mbit/s"},
      {mUi->l_bw_u_256, "  1024 KB/s", " 8 Mbit/s"},    {mUi->l_bw_u_655, "  2.56 MB/s", " 20.48 Mbit/s"},
      {mUi->l_bw_d_32, "128 KB/s", "1024 Kbit/s"},      {mUi->l_bw_d_512, "2.00 MB/s", "16 Mbit/s"},
      {mUi->l_bw_d_1024, " 4.00 MB/s", "  32 Mbit/s"},  {mUi->l_bw_d_2560, " 10.24 MB/s", " 81.91 Mbit/s"},
  };
  for (const Row& r : rows) r.label->setText(QString::fromLatin1(mUseBits ? r.bits : r.bytes));
  showRate(mUi->dlRateChanger, mDownloadRate, mUseBits);
  showRate(mUi->ulRateChanger, mUploadRate, mUseBits);
}

void mwGui::on_s_includehiddenfilesCheckbox_clicked(bool checked) {
  if (!mLoading) MWSettings::instance()->setIncludeHidden(checked);
}

void mwGui::on_s_launchatStartUpCheckbox_clicked(bool checked) {
  if (!mLoading) MWSettings::instance()->setRunAtStartUp(checked);
}

// clicked comes from the user and not from setChecked(), so filling the box at the start does not
// get here and no loading test is needed.
void mwGui::on_s_notifyOnCompletedTransferCheckBox_clicked(bool checked) {
  MWSettings::instance()->setNotifyOnCompletedTransfer(checked);
}

// Asks first; the reset runs from the answer. The callback captures nothing, so it does not depend
// on this window still being there.
void mwGui::on_s_unlinkPushbutton_clicked() {
  const QString p = WhiteLabel::Get()->productDisplayName();
  Prompt::Box box;
  box.name = QStringLiteral("unlink-account");
  box.parent = this;
  box.icon = QMessageBox::Critical;
  box.title = WhiteLabel::Get()->windowTitle();
  box.text = tr("Do you really want to reset %1?").arg(p);
  box.informativeText = tr("\nThis will remove all local settings and backup folders. \n\nIf you want to continue using %1 "
                           "after the reset you will have to add your backup folders again.")
                            .arg(p);
  // The order matters: the callback takes choice 0, the place of Ok, as consent, and the default
  // button 1 is the place of Cancel. Moving a button means changing both numbers.
  box.buttons = {Prompt::Button{QString(), QMessageBox::AcceptRole, QMessageBox::Ok},
                 Prompt::Button{QString(), QMessageBox::RejectRole, QMessageBox::Cancel}};
  box.defaultButton = 1;
  Prompt::open(box, [](int choice) {
    if (choice == 0) resetMolvoEvent::doReset();
  });
}

// A move shows its rate at once but leaves mUploadRate alone until the slider has rested for a
// second.
void mwGui::on_horizontalSlider_3_valueChanged(int value) {
  if (mSliderGuard) return;
  mUploadTrigger->start(1000);
  showRate(mUi->ulRateChanger, uploadRateOf(value), mUseBits);
}

void mwGui::on_horizontalSlider_2_valueChanged(int value) {
  if (mSliderGuard) return;
  mDownloadTrigger->start(1000);
  showRate(mUi->dlRateChanger, downloadRateOf(value), mUseBits);
}

// Reads the slider as it stands now, so only the position it came to rest on counts, not those it
// passed through. The write follows 250 ms later.
void mwGui::s_uploadRateChangeTrigger() {
  mUploadTrigger->stop();
  mUploadRate = uploadRateOf(mUi->horizontalSlider_3->value());
  mUploadStore->start(250);
}

// The download twin of s_uploadRateChangeTrigger(), with its own timers, so moving one slider does
// not delay the other's write.
void mwGui::s_downloadRateChangeTrigger() {
  mDownloadTrigger->stop();
  mDownloadRate = downloadRateOf(mUi->horizontalSlider_2->value());
  mDownloadStore->start(250);
}

// A typed rate is kept exactly and skips the one second wait of the slider. Each new value
// restarts the store timer, so quick typing ends in one write.
void mwGui::ulRateChangedByChanger(qint64 newbps) {
  mUploadRate = newbps;
  mUploadStore->start(250);
  // The slider only follows here. Unguarded, its valueChanged would show the position's rate in
  // the editor in place of the typed one.
  mSliderGuard = true;
  mUi->horizontalSlider_3->setValue(positionOfUploadRate(newbps));
  mSliderGuard = false;
}

void mwGui::dlRateChangedByChanger(qint64 newbps) {
  mDownloadRate = newbps;
  mDownloadStore->start(250);
  mSliderGuard = true;
  mUi->horizontalSlider_2->setValue(positionOfDownloadRate(newbps));
  mSliderGuard = false;
}

// The end of both ways in, slider and editor: it writes whatever mUploadRate holds now, so the
// later change wins.
void mwGui::rateChangePerformUpload() {
  mUploadStore->stop();
  MWSettings::instance()->setUploadRate(mUploadRate);
}

void mwGui::rateChangePerformDownload() {
  mDownloadStore->stop();
  MWSettings::instance()->setDownloadRate(mDownloadRate);
}

// The reverse of the fill: index 0 is stored as 1. An index of -1 is an empty selection and would
// otherwise be stored as 0.
void mwGui::on_comboBox_3_currentIndexChanged(int index) {
  if (!mThreadsGuard && index != -1) MWSettings::instance()->setMaxUploads(index + 1);
}

void mwGui::on_comboBox_currentIndexChanged(int index) {
  if (!mThreadsGuard && index != -1) MWSettings::instance()->setMaxDownloads(index + 1);
}

// Brings the page in line with mProxyMode: 0 is automatic, 1 no proxy, 2 manual. Modes 0 and 1 are
// stored right here. setChecked() does not emit clicked, so the radio buttons don't call back into
// this.
void mwGui::setupProxy() {
  MWSettings* s = MWSettings::instance();
  switch (mProxyMode) {
    case 0:
      mUi->s_p_manualproxyBox->hide();
      mUi->s_p_automaticproxyRadioButton->setChecked(true);
      if (!mLoading) s->setUseProxy(0);
      break;
    case 1:
      mUi->s_p_manualproxyBox->hide();
      mUi->s_p_noproxyRadiobutton->setChecked(true);
      if (!mLoading) s->setUseProxy(1);
      break;
    // Nothing is stored for the manual mode here; that waits for a passed test in the apply
    // handler. The fields are refilled from the store, so edits not yet applied are replaced.
    case 2: {
      mUi->s_p_manualproxyRadioButton->setChecked(true);
      mUi->s_p_manualproxyBox->show();
      mUi->s_p_hostLineedit->setText(s->proxyHost());
      mUi->s_p_portLineedit->setText(QString::number(s->proxyPort()));
      const bool auth = s->useProxyAuth();
      mUi->s_p_authenticationCheckbox->setChecked(auth);
      mUi->s_p_passwordLineedit->setEnabled(auth);
      mUi->s_p_usernameLineedit->setEnabled(auth);
      mUi->s_p_passwordLineedit->setText(s->proxyPass());
      mUi->s_p_usernameLineedit->setText(s->proxyUname());
      mUi->s_p_manualProxyApplyButton->show();
      break;
    }
    default:
      break;
  }
}

void mwGui::on_s_p_automaticproxyRadioButton_clicked() {
  mProxyMode = 0;
  setupProxy();
}

void mwGui::on_s_p_noproxyRadiobutton_clicked() {
  mProxyMode = 1;
  setupProxy();
}

// Only opens the manual box. The store keeps the earlier mode until the settings have been
// verified.
void mwGui::on_s_p_manualproxyRadioButton_clicked() {
  mProxyMode = 2;
  setupProxy();
}

void mwGui::on_s_p_authenticationCheckbox_clicked(bool checked) {
  mUi->s_p_passwordLineedit->setEnabled(checked);
  mUi->s_p_usernameLineedit->setEnabled(checked);
}

// isHidden() tells whether the button itself was hidden, as it is after a passed test, and stays
// false when merely a parent is out of view.
void mwGui::manualProxyChanged(QString) {
  if (mUi->s_p_manualProxyApplyButton->isHidden()) mUi->s_p_manualProxyApplyButton->show();
}

// Locks the form during a test and opens it afterwards. The user name and password are touched
// only when authentication is ticked, so unlocking does not open them for a proxy without it. The
// tick can't change in between, as its box is locked too.
void mwGui::setProxyFieldsEnabled(bool enabled) {
  mUi->s_p_manualProxyApplyButton->setEnabled(enabled);
  mUi->s_p_hostLineedit->setEnabled(enabled);
  mUi->s_p_portLineedit->setEnabled(enabled);
  mUi->s_p_authenticationCheckbox->setEnabled(enabled);
  if (mUi->s_p_authenticationCheckbox->isChecked()) {
    mUi->s_p_usernameLineedit->setEnabled(enabled);
    mUi->s_p_passwordLineedit->setEnabled(enabled);
  }
}

// Locks the form, tests the entered values and stores them only if the test passes. The values are
// copied into the callback.
void mwGui::on_s_p_manualProxyApplyButton_clicked() {
  mUi->s_p_manualProxyApplyButton->setText(tr("Verifying proxy settings..."));
  setProxyFieldsEnabled(false);
  // Starts from an empty object, so credentials of an earlier test don't stay behind when
  // authentication is now off. It is a member because the answer comes after this function has
  // returned.
  mProxyUnderTest = proxysettings();
  mProxyUnderTest.setHost(mUi->s_p_hostLineedit->text());
  bool ok = false;
  const int port = mUi->s_p_portLineedit->text().toInt(&ok);
  // Text that is no number, such as an empty field, gives port 0.
  mProxyUnderTest.setPort(ok ? port : 0);
  const bool auth = mUi->s_p_authenticationCheckbox->isChecked();
  if (auth) mProxyUnderTest.setCredentials(mUi->s_p_usernameLineedit->text(), mUi->s_p_passwordLineedit->text());
  const QString host = mUi->s_p_hostLineedit->text();
  const QString user = mUi->s_p_usernameLineedit->text();
  const QString password = mUi->s_p_passwordLineedit->text();
  QPointer<mwGui> self(this);
  // The test answers later; the window may be gone by then.
  mProxyUnderTest.test([self, host, port, auth, user, password](Error err) {
    if (!self) return;
    self->mUi->s_p_manualProxyApplyButton->setText(tr("Apply"));
    self->setProxyFieldsEnabled(true);
    Prompt::Box box;
    box.parent = self;
    box.title = WhiteLabel::Get()->windowTitle();
    // A failed test stores nothing and leaves the Apply button in place for another try.
    if (err.type() != Error::NoError) {
      box.name = QStringLiteral("proxy-failed");
      box.icon = QMessageBox::Warning;
      box.text = tr("Could not connect to proxy");
      box.informativeText = tr("Please check your proxy settings and try again");
      Prompt::open(box, nullptr);
      return;
    }
    self->mUi->s_p_manualProxyApplyButton->hide();
    box.name = QStringLiteral("proxy-verified");
    box.icon = QMessageBox::Information;
    box.text = tr("Proxy settings verified");
    box.informativeText = tr("The client was able to reach the server using these proxy settings");
    // What was verified is stored, whatever the fields hold by the time the box is closed.
    MWSettings* s = MWSettings::instance();
    s->setProxyHost(host);
    s->setProxyPort(port);
    s->setUseProxyAuth(auth);
    s->setProxyPass(password);
    s->setProxyUname(user);
    // The mode comes last, so manual is not switched on before the host, port and credentials are
    // in the store.
    s->setUseProxy(2);
    Prompt::open(box, nullptr);
  });
}
