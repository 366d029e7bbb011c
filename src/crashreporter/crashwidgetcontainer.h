#pragma once

#include <QObject>
#include <QString>

#include "common/error.h"
#include "crashreporter/helpfulfile.h"

class CrashUploadWidget;

// Lives on the GUI thread and owns the crash upload window: passes the reporter's progress on to
// it and turns the window's outcome into do_upload(), abort_please() or completed(). The window
// is created by the first start(), so the container itself may be built on any thread and moved.
class CrashWidgetContainer : public QObject {
  Q_OBJECT

 public:
  CrashWidgetContainer(Crashreporter::FullReport report, bool query_first);
  ~CrashWidgetContainer() override;

 signals:
  void do_upload(Crashreporter::FullReport report);
  void abort_please();
  // The user closed or hid the window for good; always NoError.
  void completed(Error err);

 private slots:
  void window_closed(bool abort);

 public slots:
  void started_upload(int id, qlonglong size, QString path);
  void progress_upload(int id, qlonglong completed, qlonglong total);
  void completed_upload(int id);
  void report_finished(Error err);
  void start();

 private:
  Crashreporter::FullReport report;
  CrashUploadWidget* widget = nullptr;
  bool closed = false;
  bool query_stage = false;
  // The window's outcome is passed on once: a hidden window that later closes by its timer
  // must not end the report a second time.
  bool reported = false;
};
