#pragma once

#include <QHash>
#include <QMap>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "crashreporter/helpfulfile.h"

class QCloseEvent;
class Ui_CrashUploadWidget;

// Asks whether to send a crash report or the application logs, then follows the reporter's
// uploads: query -> ready -> uploading -> done. The window only mirrors what it is told; it never
// talks to the network. Closing, hiding and aborting are reported through closed_by_user().
class CrashUploadWidget : public QWidget {
  Q_OBJECT

 public:
  // Progress of one file of the report.
  struct File {
    qint64 sent = 0;
    qint64 size = 0;  // the record's size until the reporter announces the upload's size
    Crashreporter::HelpfulFile file;
    int id = -1;  // the reporter's upload id, -1 until the upload starts
  };

  // The numbers behind the progress label.
  struct Counts {
    int completed = 0;  // uploads done
    int files = 0;      // files of the report
    qint64 done = 0;    // bytes sent by started and done uploads
    qint64 total = 0;   // bytes of every file
  };

  CrashUploadWidget(bool query_first, QString product_name, Crashreporter::FullReport report,
                    QWidget* parent = nullptr);
  ~CrashUploadWidget() override;

  void setup_query_stage();
  void setup_do_stage();

  void started_upload(int id, qint64 size, QString path);
  void progress_upload(int id, qint64 completed, qint64 total);
  void completed_upload(int id);

  Counts get_count() const;
  void redraw_progress();

  // How long the done stage stays open before the window closes itself; applies to windows
  // built afterwards (tests shorten it).
  static void set_close_delay(int milliseconds);
  static int close_delay();

 signals:
  void start_uploading(Crashreporter::FullReport report);
  void closed_by_user(bool aborted);

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private slots:
  void timeout_end();
  void on_dobutton_clicked();
  void on_cancelbutton_clicked();

 private:
  void retext();
  void setup_uploading_stage();

  QString product_name;
  bool query_stage = false;
  bool uploading = false;
  bool all_done = false;
  Crashreporter::FullReport report;
  QTimer close_timer;
  QMap<QString, File> entries;
  QHash<int, QString> running_ids;
  QHash<int, QString> done_ids;
  int close_delay_ms = 5000;
  Ui_CrashUploadWidget* ui = nullptr;  // owned
};
