#include "crashreporter/crashuploadwidget.h"

#include <QCloseEvent>
#include <QLayout>
#include <atomic>
#include <utility>

#include "common/count.h"
#include "ui_crashuploadwidget.h"

namespace {
std::atomic<int> g_close_delay_ms{5000};
}  // namespace

void CrashUploadWidget::set_close_delay(int milliseconds) { g_close_delay_ms = milliseconds; }

int CrashUploadWidget::close_delay() { return g_close_delay_ms; }

CrashUploadWidget::CrashUploadWidget(bool query_first, QString product_name, Crashreporter::FullReport report,
                                     QWidget* parent)
    : QWidget(parent),
      product_name(std::move(product_name)),
      query_stage(query_first),
      report(std::move(report)),
      close_delay_ms(g_close_delay_ms),
      ui(new Ui_CrashUploadWidget) {
  ui->setupUi(this);
  setWindowModality(Qt::ApplicationModal);
  ui->progressBar->hide();

  for (const Crashreporter::HelpfulFile& record : this->report.files) {
    File entry;
    entry.size = record.size;
    entry.file = record;
    entries.insert(record.path, entry);
  }
  retext();
}

CrashUploadWidget::~CrashUploadWidget() { delete ui; }

// The texts of the stage the window is in, and its count, in the language of the moment.
void CrashUploadWidget::retext() {
  setWindowTitle(tr("Send application logs"));
  if (uploading) {
    setup_uploading_stage();
    if (all_done) ui->dobutton->setText(tr("Close"));
  } else if (query_stage) {
    setup_query_stage();
  } else {
    setup_do_stage();
  }
  redraw_progress();
  // As high as the stage's words need: the form's 200 pixels cut the count off under a title
  // of three lines.
  layout()->activate();
  const int needed = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width()) : sizeHint().height();
  setFixedHeight(qMax(200, needed));
}

void CrashUploadWidget::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retext();
  QWidget::changeEvent(event);
}

void CrashUploadWidget::setup_query_stage() {
  ui->title_label->setText(
      tr("%1 has detected a crash. Do you want to send a crash report to the developers?").arg(product_name));
  ui->dobutton->setText(tr("Send"));
  ui->cancelbutton->setText(tr("Cancel"));
  ui->progress_widget_inner->hide();
}

void CrashUploadWidget::setup_do_stage() {
  // The title quotes the button, so a translated "Upload" reads the same in both places.
  ui->dobutton->setText(tr("Upload"));
  ui->title_label->setText(tr("Send application logs and debug information to %1\n\nPress '%2' to send")
                               .arg(product_name, ui->dobutton->text()));
  ui->cancelbutton->setText(tr("Cancel"));
  ui->progress_widget_inner->show();
}

void CrashUploadWidget::setup_uploading_stage() {
  ui->title_label->setText(
      tr("We are currently uploading the files relevant to this crash. You can close this dialog without "
         "aborting the uploads"));
  ui->dobutton->setText(tr("Hide"));
  ui->cancelbutton->setText(tr("Abort"));
  ui->progress_widget_inner->show();
}

void CrashUploadWidget::started_upload(int id, qint64 size, QString path) {
  // The session data and anything else that is not a file of the report stays out of view.
  auto entry = entries.find(path);
  if (entry == entries.end()) return;
  running_ids.insert(id, path);
  entry->id = id;
  entry->size = size;
}

void CrashUploadWidget::progress_upload(int id, qint64 completed, qint64 total) {
  Q_UNUSED(total);
  auto running = running_ids.constFind(id);
  if (running == running_ids.constEnd()) return;
  auto entry = entries.find(running.value());
  if (entry == entries.end()) return;
  if (completed < entry->sent) return;
  entry->sent = completed;
  redraw_progress();
}

void CrashUploadWidget::completed_upload(int id) {
  auto running = running_ids.find(id);
  if (running == running_ids.end()) return;
  const QString path = running.value();
  running_ids.erase(running);
  done_ids.insert(id, path);
  auto entry = entries.find(path);
  if (entry != entries.end()) entry->sent = entry->size;
  redraw_progress();

  if (done_ids.size() == entries.size()) {
    ui->cancelbutton->setEnabled(false);
    ui->dobutton->setText(tr("Close"));
    all_done = true;
    close_timer.setSingleShot(true);
    close_timer.start(close_delay_ms);
    connect(&close_timer, &QTimer::timeout, this, &CrashUploadWidget::timeout_end, Qt::UniqueConnection);
  }
}

CrashUploadWidget::Counts CrashUploadWidget::get_count() const {
  Counts counts;
  counts.completed = done_ids.size();
  counts.files = entries.size();
  for (const File& entry : entries) {
    if (running_ids.contains(entry.id) || done_ids.contains(entry.id)) counts.done += entry.sent;
    counts.total += entry.size;
  }
  return counts;
}

void CrashUploadWidget::redraw_progress() {
  const Counts counts = get_count();
  if (counts.completed < counts.files || !uploading) {
    // Count's subtraction keeps the bytes at zero should a file send more than it announced.
    const Count left = Count(counts.files, counts.total) - Count(counts.completed, counts.done);
    ui->progresLabel->setText(left.tr());
  } else {
    ui->progresLabel->setText(tr("All done"));
  }
}

void CrashUploadWidget::closeEvent(QCloseEvent* event) {
  // The window is gone for the user; the done stage's timer must not report its end again.
  close_timer.stop();
  hide();
  event->accept();
  emit closed_by_user(false);
}

void CrashUploadWidget::timeout_end() {
  hide();
  emit closed_by_user(false);
}

void CrashUploadWidget::on_dobutton_clicked() {
  if (close_timer.isActive()) close_timer.stop();
  if (all_done) {
    hide();
    emit closed_by_user(false);
  } else if (uploading) {
    // Hiding ends nothing: the window keeps counting and the done stage closes it later.
    hide();
  } else if (query_stage) {
    query_stage = false;
    setup_do_stage();
  } else {
    uploading = true;
    setup_uploading_stage();
    emit start_uploading(report);
  }
}

void CrashUploadWidget::on_cancelbutton_clicked() {
  hide();
  emit closed_by_user(true);
}
