#pragma once

#include <QObject>
#include <QString>

#include "common/error.h"
#include "crashreporter/helpfulfile.h"
#include "crashreporter/reporter.h"
#include "protocol/tasks/mftptask.h"

class CrashWidgetContainer;
class MNetworkAccessManager;
class QThread;

namespace MFTP {

// Offers to send crash dumps, logs and databases to the diagnostics endpoint and sends them when
// the user agrees. The reporter works on the task's thread; the upload window is created on the
// window thread. start() always returns true and completed() follows once; result() is then true
// when nothing had to be shown or the run ended without error, and success() is always true.
class ReportCrashTask : public MftpTask {
  Q_OBJECT

 public:
  // A null window thread means the application's (GUI) thread.
  ReportCrashTask(MNetworkAccessManager* manager, QString appdir, QThread* thread, bool query_first,
                  bool offer_all, QObject* parent);
  // Also releases the upload window: it follows this task's reporter, which goes with the task.
  ~ReportCrashTask() override;

  void set_must_copy(bool copy) { must_copy = copy; }

  bool start() override;
  QString toString() const override { return QStringLiteral("CrashReportTask"); }

 public slots:
  void abort_requested();
  void do_upload(Crashreporter::FullReport report);

 private slots:
  void report_finished(Error err);

 private:
  void connect_container();
  void disconnect_container();

  Crashreporter::Reporter reporter;
  QThread* window_thread = nullptr;
  bool must_copy = false;
  bool force = false;
  bool question = false;
  // Created by start() without a parent; deleted (deferred, on its own thread) with the task.
  CrashWidgetContainer* container = nullptr;
};

}  // namespace MFTP
