/*
 * Stands between the crash reporter and its window: it builds the window on start(), forwards
 * upload progress to it, and turns its closing into one final signal, abort_please() or
 * completed(). The reported flag keeps that outcome single, while closed cuts off progress after
 * an abort.
 */
#include "crashreporter/crashwidgetcontainer.h"

#include <utility>

#include "common/mlogger.h"
#include "crashreporter/crashuploadwidget.h"

namespace {
MLogger::Logger logger() { return MLogger::logger(QStringLiteral("CRWC")); }
}  // namespace

CrashWidgetContainer::CrashWidgetContainer(Crashreporter::FullReport report, bool query_first)
    : QObject(nullptr), report(std::move(report)), query_stage(query_first) {}

// The window is created without a parent, so nothing else deletes it.
CrashWidgetContainer::~CrashWidgetContainer() { delete widget; }

void CrashWidgetContainer::start() {
  // A repeated start() shows the same window again and does not connect its signals twice.
  if (!widget) {
    widget = new CrashUploadWidget(query_stage, QStringLiteral("Molvocloud"), report, nullptr);
    connect(widget, &CrashUploadWidget::closed_by_user, this, &CrashWidgetContainer::window_closed);
    connect(widget, &CrashUploadWidget::start_uploading, this, &CrashWidgetContainer::do_upload);
  }
  widget->show();
  logger().trace(QStringLiteral("Showing chrash reporter"));
}

void CrashWidgetContainer::window_closed(bool abort) {
  // The window can announce its closing more than once, for example by button and later by close
  // event; the first one decides.
  if (reported) return;
  reported = true;
  closed = abort;
  if (abort) {
    logger().trace(QStringLiteral("Window closed. Aborting"));
    // From the event loop, not from within the click that got us here.
    QMetaObject::invokeMethod(
        this, [this] { emit abort_please(); }, Qt::QueuedConnection);
  } else {
    logger().trace(QStringLiteral("Window closed. Done"));
    emit completed(Error());
  }
}

void CrashWidgetContainer::started_upload(int id, qlonglong size, QString path) {
  // Only an abort sets closed, so a window closed normally still receives updates while hidden.
  if (widget && !closed) widget->started_upload(id, size, path);
}

void CrashWidgetContainer::progress_upload(int id, qlonglong completed, qlonglong total) {
  if (widget && !closed) widget->progress_upload(id, completed, total);
}

void CrashWidgetContainer::completed_upload(int id) {
  if (widget && !closed) widget->completed_upload(id);
}

void CrashWidgetContainer::report_finished(Error err) { Q_UNUSED(err); }
