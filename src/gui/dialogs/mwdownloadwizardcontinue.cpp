/*
 * Builds the wizard's form and takes it from the chosen rows to a finished job. init sorts the
 * rows into files and folders and hands them to a parser, which works in another thread and
 * reports back through signals. Meanwhile triggerDelayedUpdateOfSpace judges the chosen location.
 * Both strands meet in checkPrepareStatusAndComplete, which enables the start button once the job
 * is prepared, the backup folders are known and the space suffices. Start and cancel both go
 * through closeOnce; after a start the form waits for committed_job before it passes the job on.
 */
#include "gui/dialogs/mwdownloadwizardcontinue.h"

#include <QAction>
#include <QBitmap>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMutex>
#include <QPushButton>
#include <QThread>

#include "gui/models/parserthreads.h"
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "common/filesystem.h"
#include "common/mlogger.h"
#include "common/shellutil.h"
#include "common/util.h"
#include "gui/models/treemodel.h"
#include "settings/molvoconfig.h"
#include "settings/mwsettings.h"

namespace {
MLogger::Logger mwdownloadwizardcontinueLog() { return MLogger::Logger(QStringLiteral("MDLWC")); }

// Guards the shared probe: setFreeSpaceProbe writes it and triggerDelayedUpdateOfSpace copies it,
// both under this lock.
QMutex s_probeLock;
// Hands out a reference to the one shared probe, so the caller must hold s_probeLock while using
// it. While the function is empty, the real file system is measured.
mwDownloadWizardContinue::FreeSpaceProbe& probe() {
  static mwDownloadWizardContinue::FreeSpaceProbe p;
  return p;
}

QSpacerItem* hspacer() { return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum); }
QSpacerItem* vspacer(int h) { return new QSpacerItem(20, h, QSizePolicy::Minimum, QSizePolicy::Expanding); }

// Expanding spacers on both sides keep the widgets in the middle. Null widgets are skipped, so one
// to three can be passed. The row has no parent yet; the layout it is added to takes it over.
QHBoxLayout* centredRow(QWidget* a, QWidget* b = nullptr, QWidget* c = nullptr) {
  auto* row = new QHBoxLayout;
  row->addItem(hspacer());
  for (QWidget* w : {a, b, c})
    if (w) row->addWidget(w);
  row->addItem(hspacer());
  return row;
}

// The tree shows a file's modification time shifted into local time; the job needs it in UTC.
uint unshifted(uint shown) {
  // The offset depends on the instant, and the shown value is itself off by that offset, so the
  // first pass gives just a guess. At two hours ahead, a shown 1007200 gives 1000000.
  const qint64 guess = qint64(shown) - QDateTime::fromSecsSinceEpoch(shown).offsetFromUtc();
  // The second pass looks the offset up at the guess. This matters within hours of a clock change,
  // where the shown value may fall on the other side of it.
  const qint64 utc = qint64(shown) - QDateTime::fromSecsSinceEpoch(guess).offsetFromUtc();
  // The result is unsigned, so a time before 1970 becomes 0. A shown 3600 at two hours ahead would
  // be -3600 and wrap round to a huge value.
  return utc < 0 ? 0u : uint(utc);
}
}  // namespace

// The English texts set here are placeholders; the constructor and init put translated ones over
// the labels and buttons in use. The widgets hang below the form as children, so Qt deletes them
// with it.
void Ui_mwDownloadWizardContinue::setupUi(QWidget* form) {
  form->setObjectName(QStringLiteral("mwDownloadWizardContinue"));
  form->resize(648, 485);
  form->setWindowTitle(QStringLiteral("Form"));
  form->setStyleSheet(QString());
  auto* verticalLayout_4 = new QVBoxLayout(form);
  verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
  verticalLayout_4->setSpacing(0);
  verticalLayout_4->setContentsMargins(0, 0, 0, 0);
  failframe = new QWidget(form);
  failframe->setObjectName(QStringLiteral("failframe"));
  // An alpha of 153 out of 255 lets 40 percent of what lies behind show through.
  failframe->setStyleSheet(QStringLiteral("#failframe { background-color: rgba(0, 0, 0, 153); }"));
  verticalLayout_4->addWidget(failframe);
  auto* verticalLayout_3 = new QVBoxLayout(failframe);
  verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
  verticalLayout_3->addItem(vspacer(40));
  mainFrame = new QWidget(failframe);
  mainFrame->setObjectName(QStringLiteral("mainFrame"));
  // The constructor works out its vertical margins for a panel 400 high, so the two numbers belong
  // together.
  mainFrame->setMinimumHeight(400);
  // The selectors match object names, so renaming a widget drops its style.
  mainFrame->setStyleSheet(QStringLiteral(
      "#mainFrame { background-color: #EDF5F9; border-radius: 10px; padding: 0px; }\n"
      "#statusLabelValueHeader { font-size: 36px; color: #666666; color: rgb(26, 62, 124); }\n"
      "#statusLabelValue, #dotdotlabel { font-size: 20px; color: #333333; }\n"
      "#choseLocationLabel, #spaceAvaliableValue { font-size: 14px; color: #666666; }"));
  verticalLayout_3->addWidget(mainFrame);
  verticalLayout_3->addItem(vspacer(40));

  auto* verticalLayout = new QVBoxLayout(mainFrame);
  verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
  verticalLayout->setContentsMargins(15, 15, 15, 20);
  statusLabelValueHeader = new QLabel(QStringLiteral("Preparing..."), mainFrame);
  statusLabelValueHeader->setObjectName(QStringLiteral("statusLabelValueHeader"));
  statusLabelValueHeader->setAlignment(Qt::AlignCenter);
  verticalLayout->addWidget(statusLabelValueHeader);
  statusLabelValue = new QLabel(QStringLiteral("13 items remaining"), mainFrame);
  statusLabelValue->setObjectName(QStringLiteral("statusLabelValue"));
  statusLabelValue->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  dotdotlabel = new QLabel(QStringLiteral("....."), mainFrame);
  dotdotlabel->setObjectName(QStringLiteral("dotdotlabel"));
  // The fixed width keeps the status text beside it still while animateStatusText changes the
  // number of dots.
  dotdotlabel->setFixedWidth(30);
  QHBoxLayout* horizontalLayout_4 = centredRow(statusLabelValue, dotdotlabel);
  horizontalLayout_4->setContentsMargins(-1, 30, -1, -1);
  verticalLayout->addLayout(horizontalLayout_4);
  verticalLayout->addItem(vspacer(72));

  auto* verticalLayout_2 = new QVBoxLayout;
  choseLocationLabel = new QLabel(QStringLiteral("Chose where to save your download:"), mainFrame);
  choseLocationLabel->setObjectName(QStringLiteral("choseLocationLabel"));
  choseLocationLabel->setAlignment(Qt::AlignCenter);
  choseLocationLabel->setIndent(0);
  verticalLayout_2->addWidget(choseLocationLabel);
  auto* horizontalLayout = new QHBoxLayout;
  horizontalLayout->setContentsMargins(100, -1, 100, -1);
  choseLocationUri = new QLineEdit(mainFrame);
  choseLocationUri->setObjectName(QStringLiteral("choseLocationUri"));
  choseLocationChangeButton = new QPushButton(QStringLiteral("Change"), mainFrame);
  choseLocationChangeButton->setObjectName(QStringLiteral("choseLocationChangeButton"));
  choseLocationChangeButton->setMinimumSize(80, 30);
  horizontalLayout->addWidget(choseLocationUri);
  horizontalLayout->addWidget(choseLocationChangeButton);
  verticalLayout_2->addLayout(horizontalLayout);
  checkBox = new QCheckBox(QStringLiteral("CheckBox"), mainFrame);
  checkBox->setObjectName(QStringLiteral("checkBox"));
  verticalLayout_2->addLayout(centredRow(checkBox));
  spaceAvaliableStatusIconLabel = new QLabel(mainFrame);
  spaceAvaliableStatusIconLabel->setObjectName(QStringLiteral("spaceAvaliableStatusIconLabel"));
  spaceAvaliableStatusIconLabel->setFixedWidth(24);
  spaceAvaliableStatusIconLabel->setPixmap(QPixmap(QStringLiteral(":/images/non-wl-images/check_icon_24.png")));
  spaceAvaliableValue = new QLabel(QStringLiteral("Calculating size ...."), mainFrame);
  spaceAvaliableValue->setObjectName(QStringLiteral("spaceAvaliableValue"));
  spaceAvaliableValue->setMinimumHeight(24);
  spaceAvaliableValue->setIndent(0);
  QHBoxLayout* horizontalLayout_3 = centredRow(spaceAvaliableStatusIconLabel, spaceAvaliableValue);
  horizontalLayout_3->setContentsMargins(-1, 24, -1, -1);
  verticalLayout_2->addLayout(horizontalLayout_3);
  verticalLayout->addLayout(verticalLayout_2);
  verticalLayout->addItem(vspacer(71));

  startDownloadButton = new QPushButton(QStringLiteral("Start download"), mainFrame);
  startDownloadButton->setObjectName(QStringLiteral("startDownloadButton"));
  startDownloadButton->setMinimumSize(100, 30);
  cancelButton = new QPushButton(QStringLiteral("Cancel"), mainFrame);
  cancelButton->setObjectName(QStringLiteral("cancelButton"));
  cancelButton->setMinimumSize(100, 30);
  verticalLayout->addLayout(centredRow(startDownloadButton, cancelButton));

  // Qt pairs slots such as on_cancelButton_clicked with the child of that object name, which is
  // how the buttons and the location field are wired. It must come after the names are set, and
  // renaming a widget or a slot cuts the link without a compile error.
  QMetaObject::connectSlotsByName(form);
}

// The probe is static, so this changes it for every wizard at once; an empty function brings back
// the real measurement.
void mwDownloadWizardContinue::setFreeSpaceProbe(FreeSpaceProbe p) {
  QMutexLocker l(&s_probeLock);
  probe() = std::move(p);
}

// The start button stays off until init has run and the parser has answered. The location is
// checked from here on, so it may be judged before the job is known.
mwDownloadWizardContinue::mwDownloadWizardContinue(treeModel* model, const QList<QModelIndex>& indexes, QSize size,
                                                   QWidget* parent)
    : QWidget(parent), ui(new Ui_mwDownloadWizardContinue), model(model), indexes(indexes) {
  ui->setupUi(this);
  ui->cancelButton->setText(tr("Cancel"));
  ui->startDownloadButton->setText(tr("Start download"));
  ui->statusLabelValue->setText(tr("Waiting for server"));
  ui->statusLabelValueHeader->setText(tr("Preparing download"));
  ui->spaceAvaliableStatusIconLabel->hide();
  ui->checkBox->hide();
  // Equal margins leave a panel of 640 by 400 in the middle of the given size: 1024 by 768 gives
  // 192 at the sides and 184 above and below.
  const int h = int(std::lround((size.width() - 640) / 2.0));
  const int v = int(std::lround((size.height() - 400) / 2.0));
  ui->failframe->setContentsMargins(h, v, h, v);
  resize(size);
  ui->choseLocationUri->setText(MWSettings::instance()->lastDownloadLocation());
  // Setting the text from code sends no textEdited, so the remembered location has to be checked
  // by hand.
  triggerDelayedUpdateOfSpace();
  ui->startDownloadButton->setEnabled(false);
  auto* escape = new QAction(this);
  escape->setShortcut(QKeySequence(Qt::Key_Escape));
  // Escape must also work while the location field or a button has the focus.
  escape->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(escape, &QAction::triggered, this, &mwDownloadWizardContinue::on_cancelButton_clicked);
  addAction(escape);
}

mwDownloadWizardContinue::~mwDownloadWizardContinue() {
  // Frees just the struct of pointers; the widgets belong to this object and go with it.
  delete ui;
  if (spaceTimer) spaceTimer->deleteLater();
}

// The buttons and the location's label follow a change of language at once; the progress and
// free-space lines take the new language at their next step.
void mwDownloadWizardContinue::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    ui->cancelButton->setText(tr("Cancel"));
    ui->startDownloadButton->setText(tr("Start download"));
    ui->choseLocationChangeButton->setText(tr("Change"));
    ui->choseLocationLabel->setText(tr("Choose where to save your download:"));
  }
  QWidget::changeEvent(event);
}

// Appends, so several calls add up, and even an empty list counts as received. Nothing is checked
// here: while a good location is waiting, the 10 ms poll in triggerDelayedUpdateOfSpace notices
// the flag on its next round.
void mwDownloadWizardContinue::setMountpointPaths(QStringList paths) {
  backupPaths += paths;
  backupPathsReceived = true;
}

void mwDownloadWizardContinue::forceIntermediatePath(const QString& name) {
  intermediatePath = name;
  hasIntermediatePath = true;
}

MDownload::MDownloadParser* mwDownloadWizardContinue::createParser() {
  MWSettings* s = MWSettings::instance();
  auto* p = new MDownload::MDownloadParser(s->uname(), s->url(), s->appDirLocation());
  // The lambda captures nothing, so it does not depend on the dialog still being there when a
  // request is made.
  p->setRequestPrepareFunc([](QNetworkRequest& r) { Molvo::Config::Get().setHeaders(&r); });
  return p;
}

// Call it once: the lists below are added to, not cleared, and a second call would make a second
// parser. It cannot be folded into the constructor, because createParser is virtual and a
// subclass's version would not be reached from there.
void mwDownloadWizardContinue::init() {
  ui->choseLocationChangeButton->setText(tr("Change"));
  ui->choseLocationLabel->setText(tr("Choose where to save your download:"));
  started = false;
  prepared = false;
  for (const QModelIndex& index : qAsConst(indexes)) {
    treeItem* item = model->getItem(index);
    if (!item || item->isDotDot()) continue;
    const bool deleted = item->isDeleted() || item->hasTrashParent();
    if (item->isFile() || item->isRevision()) {
      if (deleted) mwdownloadwizardcontinueLog().info(QStringLiteral("Including deleted file %1").arg(item->fullPath()));
      SyncManagerMessage::SyncFile f;
      f.size = item->fileSize();
      f.revision = item->revisionNumber();
      f.checksum = item->md5();
      // The modification time is turned back from its shifted form; the creation time is passed on
      // as it is.
      f.modified = unshifted(item->modifiedTime());
      f.created = item->createdTime();
      // A revision takes the name of the file it hangs under, or its own name if it has no parent.
      f.name = item->isRevision() && item->parent() ? item->parent()->name() : item->name();
      f.remotepath = QLatin1Char('/') + item->fullPath();
      f.state = SyncManagerMessage::SyncFile::Completed;
      chosenFiles << f;
    } else {
      if (deleted) {
        mwdownloadwizardcontinueLog().info(QStringLiteral("Including deleted files in %1").arg(item->fullPath()));
        // A deleted folder ends up in both lists: the parser is told to include deletes for it and
        // also to add it like any other folder.
        deletedFolders << QLatin1Char('/') + item->fullPath();
      }
      folders << QLatin1Char('/') + item->fullPath();
    }
  }
  ui->startDownloadButton->setEnabled(false);
  MDownload::MDownloadParser* p = createParser();
  parser = p;
  // The parser gets its folders and files before startFor gives it a thread, so these direct calls
  // do not meet work already running there.
  p->setIncludeDeletes(deletedFolders);
  for (const QString& f : qAsConst(folders)) p->addFolder(f);
  p->addFiles(chosenFiles);
  parserThread = ParserThreads::startFor(p);
  connect(p, &MDownload::MDownloadParser::parseProgress, this, &mwDownloadWizardContinue::updateFromParser);
  connect(p, &MDownload::MDownloadParser::startedQueue, this, &mwDownloadWizardContinue::started_job);
  connect(p, &MDownload::MDownloadParser::parseWarning, this, &mwDownloadWizardContinue::parseWarning);
  connect(p, &MDownload::MDownloadParser::jobCommitted, this, &mwDownloadWizardContinue::committed_job);
  connect(this, &mwDownloadWizardContinue::closedByUser, p, &MDownload::MDownloadParser::stoprightnow);
  startPrepareText();
  // Queued, so the load runs in the parser's thread and after the connections above exist; no
  // signal is missed. The method is looked up by name at run time, so renaming it breaks the call
  // without a compile error.
  QMetaObject::invokeMethod(p, "startLoading", Qt::QueuedConnection);
}

void mwDownloadWizardContinue::startPrepareText() {
  animationTimer = new QTimer(this);
  animationTimer->setInterval(200);
  connect(animationTimer, &QTimer::timeout, this, &mwDownloadWizardContinue::animateStatusText);
  animationTimer->start();
  animationStep = 0;
}

void mwDownloadWizardContinue::animateStatusText() {
  // Counting comes first, so the first tick shows two dots. Step 4 shows five, step 5 none and
  // step 6 one again; the six steps take 1.2 seconds.
  ++animationStep;
  static const char* const dots[] = {".", "..", "...", "....", ".....", ""};
  ui->dotdotlabel->setText(QString::fromLatin1(dots[animationStep % 6]));
}

void mwDownloadWizardContinue::stopAnimation() {
  // Each progress report comes through here, so the timer may be gone already.
  if (animationTimer) {
    animationTimer->stop();
    animationTimer->deleteLater();
    animationTimer = nullptr;
  }
  ui->dotdotlabel->hide();
}

void mwDownloadWizardContinue::updateFromParser(qint64 totalfiles, qint64 totalbytes) {
  stopAnimation();
  // The plural form of tr takes an int, hence the narrower count.
  files = int(totalfiles);
  bytes = totalbytes;
  ui->statusLabelValue->setText(
      tr("Processing... %n files, %1 so far", nullptr, files).arg(Util::SizeCalc(bytes)));
}

void mwDownloadWizardContinue::parseWarning(MDownload::EncounteredError err) {
  mwdownloadwizardcontinueLog().warn(QStringLiteral("Unable to create %1 files locally. Or fixed %2 paths").arg(err.failedfiles).arg(err.fixedpaths));
  // Replaces an earlier warning and redraws nothing. started_job and checkPrepareStatusAndComplete
  // read it later, and a failed folder in it blocks the start.
  warnings = err;
}

void mwDownloadWizardContinue::started_job(DownloadJobDescription j) {
  job = j;
  stopAnimation();
  files = job.files;
  bytes = job.bytes;
  ui->statusLabelValue->setText(tr("%n files, %1", nullptr, files).arg(Util::SizeCalc(bytes)));
  if (warnings.failedfiles > 0) mwdownloadwizardcontinueLog().warn(QStringLiteral("Problem for %1 files when downloading").arg(warnings.failedfiles));
  if (!warnings.failedfolders.isEmpty()) {
    // A job missing a folder's files is not what the user asked for: it cannot be started.
    ui->statusLabelValueHeader->setText(tr("Some folders could not be read"));
    ui->statusLabelValue->setText(warnings.failedfolders.join(QStringLiteral(", ")));
  } else {
    ui->statusLabelValueHeader->setText(tr("Ready to download!"));
  }
  // Must be set before the check, which returns at once while it is false. That check uses the
  // last measurement; the space is then measured afresh, since parsing may have taken a while.
  prepared = true;
  checkPrepareStatusAndComplete();
  triggerDelayedUpdateOfSpace();
}

// Waits for a pause in typing: a further keystroke restarts the one-second timer, so the path is
// judged a second after the last one. The button goes off meanwhile, so a path not yet checked
// cannot be started.
void mwDownloadWizardContinue::startDelayedUpdateOfSpace() {
  if (!spaceTimer) {
    spaceTimer = new QTimer(this);
    spaceTimer->setSingleShot(true);
    connect(spaceTimer, &QTimer::timeout, this, &mwDownloadWizardContinue::triggerDelayedUpdateOfSpace);
  }
  if (!spaceTimer->isActive()) {
    ui->spaceAvaliableValue->setText(tr("Calculating available space..."));
    setIcon(0);
  } else {
    spaceTimer->stop();
  }
  spaceTimer->start(1000);
  ui->startDownloadButton->setEnabled(false);
}

void mwDownloadWizardContinue::on_choseLocationUri_textEdited(QString) {
  startDelayedUpdateOfSpace();
  // Starting from zero gives the new path its full run of retries.
  spaceChecks = 0;
}

void mwDownloadWizardContinue::on_choseLocationUri_editingFinished() {
  triggerDelayedUpdateOfSpace();
  spaceChecks = 0;
}

void mwDownloadWizardContinue::on_choseLocationChangeButton_clicked() {
  const QString chosen = QFileDialog::getExistingDirectory(
      this, tr("Choose a folder to save the download in"), ui->choseLocationUri->text(),
      QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
  if (chosen.isEmpty()) return;
  if (QDir(chosen).exists()) ui->choseLocationUri->setText(chosen);
  // Called by hand, because setText does not count as an edit.
  triggerDelayedUpdateOfSpace();
}

// Sets locationOk and freeGiB, on which the final check rests. It plans its own next run: after 10
// ms while a good location waits for the backup folders, after 250 ms for a bad one, and not at
// all once the dialog is closed.
void mwDownloadWizardContinue::triggerDelayedUpdateOfSpace() {
  if (closed) return;
  if (spaceTimer) {
    spaceTimer->stop();
    // The running call may come from this very timer's timeout, so the timer must not be deleted
    // on the spot.
    spaceTimer->deleteLater();
    spaceTimer = nullptr;
  }
  ++spaceChecks;
  // Judged as the start will take it, without trailing separators.
  QString path = ui->choseLocationUri->text();
  while (path.size() > 1 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))) path.chop(1);
  qint64 free = -1;
  FreeSpaceProbe p;
  {
    QMutexLocker l(&s_probeLock);
    // Copied under the lock and called outside it, so a slow probe does not hold up
    // setFreeSpaceProbe.
    p = probe();
  }
  if (p) {
    free = p(path);
  } else {
    qint64 frsize = 0, bavail = 0;
    free = FileSystem::free_space_for_path(path, &frsize, &bavail);
    mwdownloadwizardcontinueLog().debug(QStringLiteral("freespace frsize[%1] bavail[%2]").arg(frsize).arg(bavail));
    qint64 other = 0;
    if (shellutil::get_free_space_for_path(path, &other)) {
      mwdownloadwizardcontinueLog().debug(QStringLiteral("freespace test: old[%1] new[%2] path[%3]").arg(free).arg(other).arg(path));
      // The two ways of asking may disagree. The larger answer counts, so a negative first one
      // loses to a real second one.
      free = qMax(free, other);
    } else {
      mwdownloadwizardcontinueLog().warn(QStringLiteral("freespace alternative failed"));
    }
  }
  // An empty field is ruled out first, since QDir would take it for the working directory.
  const bool exists = !path.isEmpty() && QDir(path).exists();
  // The division drops the fraction, so 5.7 GiB free counts as 5. A negative answer becomes 0 and
  // a missing folder -2, which the branches below tell apart.
  freeGiB = exists ? float(free < 0 ? 0 : free / (qint64(1) << 30)) : -2.f;
  const QString sync = MWSettings::instance()->SyncFolderLocation();
  QString text;
  // Comes first so that the sync folder is refused however much space it has. Letter case is
  // ignored when comparing with the folder itself, and an unset sync folder skips the test.
  if (!sync.isEmpty() && (path.compare(sync, Qt::CaseInsensitive) == 0 || Util::is_part_of_path(sync, path))) {
    text = tr("Cannot download into sync folder");
    locationOk = false;
  } else if (freeGiB > 0) {
    text = tr("Space available at the chosen location: %1 GB").arg(double(freeGiB), 0, 'f', 2);
    locationOk = true;
  } else if (freeGiB == -2.f) {
    text = tr("The location does not exist. Cannot calculate available space...");
    locationOk = false;
  } else {
    text = tr("Error getting disk space from system");
    locationOk = false;
  }
  // Enabled only by the complete check below, which also wants the backup folders and the job's size.
  if (!(locationOk && prepared && backupPathsReceived)) ui->startDownloadButton->setEnabled(false);
  if (!locationOk || backupPathsReceived) {
    ui->spaceAvaliableValue->setText(text);
    checkPrepareStatusAndComplete();
    // The folder may still turn up. Counting from 0, the twentieth check plans no further one, so
    // 19 waits of 250 ms make just under five seconds.
    if (!locationOk && spaceChecks <= 19) QTimer::singleShot(250, this, &mwDownloadWizardContinue::triggerDelayedUpdateOfSpace);
  } else {
    ui->spaceAvaliableValue->setText(tr("Waiting for database..."));
    QTimer::singleShot(10, this, &mwDownloadWizardContinue::triggerDelayedUpdateOfSpace);
  }
}

void mwDownloadWizardContinue::checkPrepareStatusAndComplete() {
  // Until the parser has answered there is no size to compare, so icon and button are left alone.
  if (!prepared) return;
  if (!locationOk || !backupPathsReceived || !warnings.failedfolders.isEmpty() || started) {
    setIcon(2);
    ui->startDownloadButton->setEnabled(false);
    return;
  }
  // Bytes to GiB: 1610612736 bytes are 1.5. With 1.9 GiB free, counted as 1, such a job is
  // refused; with 2 it passes.
  const double jobGiB = double(bytes) * std::pow(2.0, -30);
  if (jobGiB < 0) return;
  if (jobGiB < double(freeGiB)) {
    setIcon(1);
    ui->startDownloadButton->setEnabled(true);
  } else {
    setIcon(2);
    ui->startDownloadButton->setEnabled(false);
  }
  // Also reached when the job is too big, so the next wizard starts out with this location either
  // way.
  MWSettings::instance()->setLastDownloadLocation(ui->choseLocationUri->text());
}

// 0 hides the icon, 1 shows the check mark and other numbers the error sign.
void mwDownloadWizardContinue::setIcon(int n) {
  if (n == 0) {
    ui->spaceAvaliableStatusIconLabel->hide();
    return;
  }
  const QPixmap pix(n == 1 ? QStringLiteral(":/images/non-wl-images/misc/check_icon_24.png")
                           : QStringLiteral(":/images/non-wl-images/misc/error_icon_24.png"));
  ui->spaceAvaliableStatusIconLabel->setPixmap(pix);
  // The mask cuts the label to the opaque part of the picture; one that failed to load has no
  // shape to give.
  if (!pix.isNull()) ui->spaceAvaliableStatusIconLabel->setMask(pix.mask());
  ui->spaceAvaliableStatusIconLabel->setVisible(true);
}

void mwDownloadWizardContinue::on_startDownloadButton_clicked() {
  if (started || !ui->startDownloadButton->isEnabled()) return;
  QString path = ui->choseLocationUri->text();
  while (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))) path.chop(1);
  if (!QDir(path).exists()) qDebug() << "ERROR NO SUCH PATH" << path;
  // Set before closeOnce, because committed_job ignores an answer while this is false.
  started = true;
  job.path = path;
  job.files = files;
  job.bytes = bytes;
  ui->startDownloadButton->setEnabled(false);
  ui->statusLabelValueHeader->setText(tr("Starting download"));
  // The job goes on once its database holds every file, with what it holds.
  closeOnce(true);
}

// Takes the parser's answer after a start; after a cancel it is ignored. On failure the form stays
// open with the message, and cancel is what is left, since started keeps the start button off.
void mwDownloadWizardContinue::committed_job(bool kept, DownloadJobDescription committed) {
  if (!started) return;
  if (!kept) {
    ui->statusLabelValueHeader->setText(tr("The download could not be prepared"));
    return;
  }
  // The totals of the committed job replace the earlier ones; the path chosen at the click is
  // kept.
  job.files = committed.files;
  job.bytes = committed.bytes;
  job.name = committed.name;
  job.databasepath = committed.databasepath;
  emit download_job_started(job);
  hide();
  deleteLater();
}

// The first decision stands: a cancel after a start still removes the form but sends no second
// signal. The flag also ends the space checks.
void mwDownloadWizardContinue::closeOnce(bool commit) {
  if (closed) return;
  closed = true;
  emit closedByUser(commit);
}

void mwDownloadWizardContinue::on_cancelButton_clicked() {
  if (spaceTimer) spaceTimer->stop();
  closeOnce(false);
  hide();
  // The click may come from a button that is a child of this form, so the form has to outlive the
  // signal.
  deleteLater();
}
