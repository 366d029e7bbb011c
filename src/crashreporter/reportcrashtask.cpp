/*
 * Runs one crash report as a task: searches for files, lets a window ask about them and has the
 * reporter send them. start() searches first and, when there is something to show, builds the
 * container, moves it to the window's thread and from then on talks to it through signals and
 * slots. The reporter's progress goes to the window, whose completed() normally ends the task.
 * After an abort the window is cut off and the reporter's finished() ends the task instead.
 */
#include "crashreporter/reportcrashtask.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <utility>

#include "common/mlogger.h"
#include "crashreporter/crashwidgetcontainer.h"
#include "settings/molvoconfig.h"
#include "settings/mwsettings.h"

namespace MFTP {

namespace {

MLogger::Logger log() { return MLogger::logger(QStringLiteral("CRT")); }

QString pointerText(const void* pointer) {
  return QStringLiteral("0x%1").arg(reinterpret_cast<quintptr>(pointer), 0, 16);
}

QString boolText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

}  // namespace

ReportCrashTask::ReportCrashTask(MNetworkAccessManager* manager, QString appdir, QThread* thread,
                                 bool query_first, bool offer_all, QObject* parent)
    : MftpTask(manager, parent),
      reporter(manager, MWSettings::instance()->uname(), appdir,
               QString::fromLatin1(Molvo::Config::Get().Useragent()), nullptr),
      window_thread(thread),
      force(offer_all),
      question(query_first) {
  // The report crosses from this thread to the window's and back in queued calls.
  qRegisterMetaType<Crashreporter::FullReport>("Crashreporter::FullReport");
  // A queued call has to copy its arguments, and Qt drops the call when it does not know their
  // type.
  qRegisterMetaType<Error>("Error");

  Crashreporter::Host host;
  // Port 443 makes Host::url() build an https address.
  host.port = 443;
  host.user = MWSettings::instance()->uname();
  host.host = Crashreporter::Host::configured_host();
  reporter.set_host(host);

  log().debug(QStringLiteral("ReportCrashTask::ReportCrashTask(MNetworkAccessManager* %1, QString %2, "
                             "QThread* %3, bool %4, bool %5)")
                  .arg(pointerText(manager), appdir, pointerText(thread), boolText(query_first),
                       boolText(offer_all)));
}

ReportCrashTask::~ReportCrashTask() {
  // The container may live on another thread, so it is not deleted directly; its own event loop
  // does it.
  if (container) container->deleteLater();
}

bool ReportCrashTask::start() {
  // The choice is read here, so set_must_copy() has an effect only before start().
  reporter.set_copy_files(must_copy);
  // 15 has the bits 1, 2 and 4 set, so dumps, logs and databases are all searched.
  const Crashreporter::FullReport report = reporter.get_files(15);

  // Logs and databases alone open the window only when force is set; one crash dump is enough
  // without it. A report that carries a cache error has no files and so takes the quiet path
  // below.
  const bool show = (force && !report.files.isEmpty()) || report.has_new_crashes();
  if (!show) {
    setResult(true);
    log().info(QStringLiteral("No crashes. Defering complete"));
    postCompleted();
    return true;
  }

  container = new CrashWidgetContainer(report, question);
  // Without a window thread the window still needs the GUI thread: a container moved nowhere
  // would never be started, and the task would never complete.
  QThread* target = window_thread;
  if (!target && QCoreApplication::instance()) target = QCoreApplication::instance()->thread();
  if (target) container->moveToThread(target);
  // Connected before the queued start, so that no signal of the window can be missed.
  connect_container();
  QMetaObject::invokeMethod(container, "start", Qt::QueuedConnection);
  return true;
}

// Whatever is connected here must also be cut in disconnect_container(), pair for pair; a pair
// left over would keep the window talking to the task after an abort.
void ReportCrashTask::connect_container() {
  connect(&reporter, &Crashreporter::Reporter::completed, container, &CrashWidgetContainer::completed_upload);
  connect(&reporter, &Crashreporter::Reporter::started, container, &CrashWidgetContainer::started_upload);
  connect(&reporter, &Crashreporter::Reporter::progress, container, &CrashWidgetContainer::progress_upload);
  connect(&reporter, &Crashreporter::Reporter::finished, container, &CrashWidgetContainer::report_finished);
  connect(container, &CrashWidgetContainer::completed, this, &ReportCrashTask::report_finished);
  connect(container, &CrashWidgetContainer::do_upload, this, &ReportCrashTask::do_upload);
  connect(container, &CrashWidgetContainer::abort_please, this, &ReportCrashTask::abort_requested);
}

void ReportCrashTask::disconnect_container() {
  disconnect(&reporter, &Crashreporter::Reporter::completed, container,
             &CrashWidgetContainer::completed_upload);
  disconnect(&reporter, &Crashreporter::Reporter::started, container, &CrashWidgetContainer::started_upload);
  disconnect(&reporter, &Crashreporter::Reporter::progress, container,
             &CrashWidgetContainer::progress_upload);
  disconnect(&reporter, &Crashreporter::Reporter::finished, container,
             &CrashWidgetContainer::report_finished);
  disconnect(container, &CrashWidgetContainer::completed, this, &ReportCrashTask::report_finished);
  disconnect(container, &CrashWidgetContainer::do_upload, this, &ReportCrashTask::do_upload);
  disconnect(container, &CrashWidgetContainer::abort_please, this, &ReportCrashTask::abort_requested);
}

void ReportCrashTask::do_upload(Crashreporter::FullReport report) {
  log().info(QStringLiteral("Sending report"));
  reporter.send_report(std::move(report));
}

// The window's link to report_finished() is cut before the reporter's is made, otherwise the
// window and the reporter could each end the task. The unique connection keeps a second abort
// request from adding a second link.
void ReportCrashTask::abort_requested() {
  log().info(QStringLiteral("Abort received"));
  if (container) disconnect_container();
  // The end of the abort now reaches the task without the window.
  connect(&reporter, &Crashreporter::Reporter::finished, this, &ReportCrashTask::report_finished,
          Qt::UniqueConnection);
  reporter.abort();
}

// Reached from the window in a normal run and from the reporter after an abort. An abort brings a
// Cancelled error, so the result is then false.
void ReportCrashTask::report_finished(Error err) {
  log().trace(QStringLiteral("Report over %1").arg(err.errorString()));
  setResult(err.type() == Error::NoError);
  emit completed();
}

}  // namespace MFTP
