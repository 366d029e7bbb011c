// The backup schedule tab: continuous backup or one weekly schedule (a start time, a run length
// and the days), handed to the backup-folder manager through the folder model.

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

#include "common/mlogger.h"
#include "gui/mainwindow/mwgui.h"
#include "gui/mainwindow/mwguiform.h"
#include "gui/models/mountpointmodel.h"
#include "gui/prompt.h"
#include "gui/widgets/flowlayout.h"
#include "settings/whitelabel.h"

namespace {

// Keeps the schedule form and the model's list of periods in step. setupScheduledBackup loads the
// list into the day boxes and time fields, and the Apply slot turns them back into one period per
// checked day. In between, edits lead to checkSetChanged, which compares form and model through
// is_schedule_changed and shows or hides the Apply row. The model's schedules signal then reloads
// the form or reports an error. The day boxes must exist before anything is loaded, which
// setupScheduleTab sees to.
MLogger::Logger mwguischeduleLog() { return MLogger::logger(QStringLiteral("GUI")); }

// Monday comes first, at index 0, while the periods count days from 1. The English words serve as
// translation keys and as parts of the boxes' object names, so changing one affects both.
const char* const kDayNames[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

// Minutes from the period's start to its end within a day, a negative one wrapping midnight.
int runMinutes(const MScheduler::MSchedulerPeriod& p) {
  // From 22:00 to 06:00 is 360 - 1320 = -960, and adding 1440 gives 480 minutes, or 8 hours. The
  // days are not looked at, so equal clock times give 0 even when the end falls on another day.
  int difference = (p.end.hour * 60 + p.end.minute) - (p.start.hour * 60 + p.start.minute);
  if (difference < 0) difference += 1440;
  return difference;
}

}  // namespace

// Takes the zero-based index, not the 1 to 7 used by periods. Anything outside 0 to 6 gets a
// fixed, untranslated text.
QString mwGui::dayOfWeek(int i) {
  if (i < 0 || i > 6) return QStringLiteral("Someday?");
  return tr(kDayNames[i]);
}

// Builds the seven day boxes and their lookup tables, then loads the form. The order matters:
// setupScheduledBackup uses the boxes from mDayValue without a null check.
void mwGui::setupScheduleTab() {
  if (mMountpointModel) connect(mMountpointModel, &MountpointModel::schedules, this, &mwGui::schedules);
  connect(mUi->comboBox_2, QOverload<int>::of(&QComboBox::activated), this, &mwGui::checkSetChanged);
  // The days wrap to a second line where their names do not fit the page's width.
  auto* layout = new FlowLayout(-1, -1, -1);
  for (int i = 0; i < 7; ++i) {
    auto* box = new QCheckBox(dayOfWeek(i));
    box->setObjectName(QStringLiteral("day_%1").arg(QString::fromLatin1(kDayNames[i])));
    // clicked comes from the user only, not from setChecked, so loading a schedule or choosing a
    // preset does not set off these handlers.
    connect(box, &QCheckBox::clicked, this, &mwGui::s_UpdateWeekDaySelector);
    connect(box, &QCheckBox::clicked, this, [this] { checkSetChanged(); });
    mBoxName.insert(box, QString::fromLatin1(kDayNames[i]));
    // The same box is filed under two numbers: Wednesday is 2 in mDayIndex and 3 in mDayValue.
    // mBoxDay leads back from the box to 3.
    mDayIndex.insert(i, box);
    mDayValue.insert(i + 1, box);
    mBoxDay.insert(box, i + 1);
    layout->addWidget(box);
  }
  mUi->s_WeekDayWidget->setLayout(layout);
  toggleSchedulingWigdets(true);
  setupScheduledBackup(false);
  mUi->s_ScheduleStatusLastCompletedUploadLabel->hide();
  mUi->s_ScheduleStatusLastCompletedLabel->hide();
  mUi->s_ScheduleStatusNextScheduledLabel->hide();
}

void mwGui::toggleSchedulingWigdets(bool enabled) {
  for (QCheckBox* box : mDayIndex) box->setEnabled(enabled);
  mUi->s_p_automaticBackup->setEnabled(enabled);
  mUi->s_p_scheduledBackup->setEnabled(enabled);
  mUi->comboBox_2->setEnabled(enabled);
  mUi->s_ScheduledStartAtTimeEdit->setEnabled(enabled);
  mUi->s_ScheduledStopAfterNHoursTimeEdit->setEnabled(enabled);
}

// Discards the form's state and reloads it from the model. Passing true keeps the scheduled view
// open even when no period is stored; with false, an empty list means automatic backup.
void mwGui::setupScheduledBackup(bool showScheduled) {
  const QList<MScheduler::MSchedulerPeriod> list =
      mMountpointModel ? mMountpointModel->scheduleList() : QList<MScheduler::MSchedulerPeriod>();
  mScheduledMode = showScheduled || !list.isEmpty();
  for (int day = 1; day <= 7; ++day) {
    QCheckBox* box = mDayValue.value(day);
    box->setChecked(false);
    for (const MScheduler::MSchedulerPeriod& p : list) {
      if (p.start.day != day) continue;
      box->setChecked(true);
      // The form has a single start and length for all days, so each period found overwrites the
      // last, and the latest day in the week decides what is shown.
      mUi->s_ScheduledStartAtTimeEdit->setTime(QTime(p.start.hour, p.start.minute));
      const int difference = runMinutes(p);
      // QTime cannot hold 24:00, so a period that ends at the same clock time on another day is
      // shown as 23:00. Otherwise the minutes are split: 90 becomes 1:30.
      const QTime length = difference == 0 && p.end.day != p.start.day ? QTime(23, 0)
                                                                       : QTime(difference / 60, difference % 60);
      mUi->s_ScheduledStopAfterNHoursTimeEdit->setTime(length);
    }
  }
  mUi->s_ScheduledBackupBox->setVisible(mScheduledMode);
  if (mScheduledMode)
    mUi->s_p_scheduledBackup->setChecked(true);
  else
    mUi->s_p_automaticBackup->setChecked(true);
  // Done last, when all the boxes are set: it matches the preset to them and has checkSetChanged
  // judge the finished form.
  s_UpdateWeekDaySelector(false);
}

// Derives the preset from the boxes: 0 for all days, 1 for Monday to Friday, 2 for the weekend and
// 3 for any other mix, such as Monday to Saturday. The argument is ignored.
void mwGui::s_UpdateWeekDaySelector(bool) {
  auto on = [this](int i) { return mDayIndex.value(i)->isChecked(); };
  const bool weekdays = on(0) && on(1) && on(2) && on(3) && on(4);
  const bool noWeekdays = !on(0) && !on(1) && !on(2) && !on(3) && !on(4);
  int preset = 3;
  if (weekdays && on(5) && on(6))
    preset = 0;
  else if (weekdays && !on(5) && !on(6))
    preset = 1;
  else if (noWeekdays && on(5) && on(6))
    preset = 2;
  // setCurrentIndex does not emit activated, so this does not come back and alter the boxes.
  mUi->comboBox_2->setCurrentIndex(preset);
  checkSetChanged();
}

// Decides whether the Apply row is on show. It also enables both buttons every time, so callers
// that want them disabled must do that afterwards.
void mwGui::checkSetChanged(int) {
  mUi->s_ScheduledBackupCancelChangesButton->show();
  mUi->s_ScheduledBackupApplyButton->show();
  mUi->s_ScheduledBackupCancelChangesButton->setEnabled(true);
  mUi->s_ScheduledBackupApplyButton->setEnabled(true);
  bool any = false;
  for (QCheckBox* box : mDayIndex) any = any || box->isChecked();
  // With no day checked there is no schedule to apply, so the row is hidden even if the stored one
  // differs.
  if (!any) {
    mUi->s_UseScheduleApplyButtonWidget->hide();
    return;
  }
  const bool changed = is_schedule_changed();
  // isVisible() would be false whenever the tab itself is hidden. isVisibleTo asks about the row's
  // own state below fillerWidget, whichever page is in front.
  if (mUi->s_UseScheduleApplyButtonWidget->isVisibleTo(mUi->fillerWidget) != changed)
    mUi->s_UseScheduleApplyButtonWidget->setVisible(changed);
}

// The reverse of s_UpdateWeekDaySelector: sets the boxes from the preset. Preset 3 matches none of
// the tests and leaves them as they are.
void mwGui::on_comboBox_2_activated(QString) {
  const int preset = mUi->comboBox_2->currentIndex();
  for (int i = 0; i < 7; ++i) {
    QCheckBox* box = mDayIndex.value(i);
    if (preset == 0) box->setChecked(true);
    if (preset == 1) box->setChecked(i < 5);
    if (preset == 2) box->setChecked(i >= 5);
  }
}

// Compares times with the first stored period only, as the form has one start and one length. With
// nothing stored the times are skipped, and any checked day counts as a change.
bool mwGui::is_schedule_changed() const {
  const QList<MScheduler::MSchedulerPeriod> list =
      mMountpointModel ? mMountpointModel->scheduleList() : QList<MScheduler::MSchedulerPeriod>();
  if (!list.isEmpty()) {
    const MScheduler::MSchedulerPeriod& first = list.first();
    const int difference = runMinutes(first);
    const QTime length = mUi->s_ScheduledStopAfterNHoursTimeEdit->time();
    const QTime start = mUi->s_ScheduledStartAtTimeEdit->time();
    if (difference / 60 != length.hour() || difference % 60 != length.minute()) return true;
    if (first.start.hour != start.hour() || first.start.minute != start.minute()) return true;
  }
  // As sets, order and repeats do not matter: stored days {1, 3} against checked {1, 3, 5} is a
  // change.
  QSet<int> checked, stored;
  for (auto it = mBoxDay.constBegin(); it != mBoxDay.constEnd(); ++it)
    if (it.key()->isChecked()) checked.insert(it.value());
  for (const MScheduler::MSchedulerPeriod& p : list) stored.insert(p.start.day);
  return checked != stored;
}

// Makes one period for each checked day, all with the same start and length, and replaces the
// model's whole list with them.
void mwGui::on_s_ScheduledBackupApplyButton_clicked() {
  const QTime start = mUi->s_ScheduledStartAtTimeEdit->time();
  const QTime length = mUi->s_ScheduledStopAfterNHoursTimeEdit->time();
  QList<MScheduler::MSchedulerPeriod> list;
  for (int day = 1; day <= 7; ++day) {
    if (!mDayValue.value(day)->isChecked()) continue;
    const MScheduler::MSchedulerPoint begin(day, start.hour(), start.minute());
    list.append(MScheduler::MSchedulerPeriod(begin, begin + length, -1));
  }
  if (!mMountpointModel) return;
  // A schedules signal emitted during setSchedules does not reach the slot. Connecting again
  // afterwards is essential, or later updates and errors would go unseen.
  disconnect(mMountpointModel, &MountpointModel::schedules, this, &mwGui::schedules);
  mMountpointModel->setSchedules(list);
  connect(mMountpointModel, &MountpointModel::schedules, this, &mwGui::schedules);
}

// Drops unsaved edits by reloading. If nothing is stored, this also returns the form to automatic
// backup.
void mwGui::on_s_ScheduledBackupCancelChangesButton_clicked() { setupScheduledBackup(false); }

void mwGui::on_s_ScheduledStartAtTimeEdit_timeChanged(QTime) { checkSetChanged(); }

void mwGui::on_s_ScheduledStopAfterNHoursTimeEdit_timeChanged(QTime) { checkSetChanged(); }

void mwGui::on_s_p_automaticBackup_clicked() {
  // Comes before the reload, because setupScheduledBackup works out mScheduledMode again from the
  // model's list and would return to scheduled mode if periods were still there.
  if (mMountpointModel) mMountpointModel->clearSchedules();
  mScheduledMode = false;
  setupScheduledBackup(false);
  mUi->s_ScheduleStatusNextScheduledLabel->hide();
  // The reload ends in checkSetChanged, which enables these buttons, so disabling them has to
  // follow it.
  mUi->s_ScheduledBackupApplyButton->setEnabled(false);
  mUi->s_ScheduledBackupCancelChangesButton->setEnabled(false);
}

// Opens the schedule form without storing anything; the model changes only on Apply. The buttons
// are disabled again after the reload and wake up with the next edit.
void mwGui::on_s_p_scheduledBackup_clicked() {
  mUi->s_ScheduledBackupApplyButton->setEnabled(false);
  if (!mScheduledMode) mUi->s_UseScheduleApplyButtonWidget->show();
  mScheduledMode = true;
  setupScheduledBackup(true);
  mUi->s_ScheduleStatusNextScheduledLabel->hide();
  mUi->s_ScheduledBackupApplyButton->setEnabled(false);
  mUi->s_ScheduledBackupCancelChangesButton->setEnabled(false);
}

// Answers the model's signal. The periods passed in are only counted for the log; the form itself
// is filled from scheduleList().
void mwGui::schedules(QList<MScheduler::MSchedulerPeriod> intervals, Error error) {
  mUi->s_p_automaticBackup->setEnabled(true);
  mUi->s_p_scheduledBackup->setEnabled(true);
  if (error.type() != Error::NoError) {
    Prompt::Box box;
    box.name = QStringLiteral("schedule-failed");
    box.parent = this;
    box.icon = QMessageBox::Warning;
    box.title = WhiteLabel::Get()->windowTitle();
    box.text = tr("Error setting schedules");
    box.informativeText = error.errorString();
    box.textFormat = Qt::PlainText;
    box.autoClickMs = 10000;
    QPointer<mwGui> self(this);
    const QString text = error.errorString();
    Prompt::open(box, [self, text](int) {
      mwguischeduleLog().trace(QStringLiteral("Error %1").arg(text));
      // The form is reloaded once the prompt is answered, if the window still exists. Passing true
      // keeps the user in scheduled mode after the failure.
      if (self) self->setupScheduledBackup(true);
    });
  } else {
    mwguischeduleLog().trace(QStringLiteral("Got schedules update %1").arg(intervals.size()));
    setupScheduledBackup(false);
  }
  // Follows the reload in the successful case, since checkSetChanged may have shown the row again.
  mUi->s_UseScheduleApplyButtonWidget->hide();
}
