/*
 * Builds the application object inside the test process, against an emulator, and offers helpers
 * that work its windows and download parser much as a user's actions would. start() comes first,
 * because the later steps need its settings and the object it makes; waitForStartup() then pumps
 * events until the start-up mode is Done. The helpers poll with time limits, since the client does
 * much of its work through the event loop or on other threads.
 */
#include "clientworld.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMenu>
#include <QMetaObject>
#include <QStackedWidget>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <functional>

#include "app/authrecordstore.h"
#include "app/molvoworld.h"
#include "download/parser/mdownloadparser.h"
#include "gui/mainwindow/mwgui.h"
#include "gui/mainwindow/mwguiform.h"
#include "gui/tray/mwsystemtray.h"
#include "gui/widgets/custommenu.h"
#include "gui/widgets/mwfolderview.h"
#include "gui/windowmanager.h"
#include "emulator/emulator.h"
#include "profile.h"
#include "settings/molvoconfig.h"
#include "settings/mwsettings.h"
#include "testenv.h"

namespace MolvoTest {

// `why` may be null. `m_world` is set near the end, so it is still null after any failure, and
// stop() then returns false.
bool ClientWorld::start(QString* why, const std::function<void()>& beforeRun) {
  QString reason;
  auto fail = [&](const QString& text) {
    if (why) *why = text;
    return false;
  };
  if (m_world) return fail(QStringLiteral("the client is already running in this process"));
  useClientNames();
  if (!m_emulator.start()) return fail(QStringLiteral("the emulator did not start"));
  const bool loaded = m_emulator.call([&](emu::Emulator& e) { return e.account().load(devSeed(), &reason); });
  if (!loaded) return fail(QStringLiteral("the development account did not load: %1").arg(reason));
  m_emulator.call([](emu::Emulator& e) { pointClientAt(e); });
  if (!prepareFinishedSetup(
          devAccount(), [](const QString& k, const QByteArray& v) { AuthRecordStore::storeRecord(k, v); }, &reason))
    return fail(QStringLiteral("the profile was not written: %1").arg(reason));
  // Written before the object exists, so its start-up finds sync off. `beforeRun` comes later and
  // can therefore switch it on again.
  MWSettings::instance()->set_sync_is_started(false);
  if (beforeRun) beforeRun();
  m_world = new MolvoWorld;
  m_world->run();
  endWithoutTeardown();
  return true;
}

// The mode is tested before the deadline, so a start-up that is already done succeeds even with a
// timeout of 0. The short sleep keeps the loop from spinning when processEvents() has nothing to
// do and returns at once.
bool ClientWorld::waitForStartup(QString* why, int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  while (MWSettings::instance()->startupMode() != StartupMode::Done) {
    if (deadline.hasExpired()) {
      if (why) *why = QStringLiteral("the client's start-up did not end in %1 ms").arg(timeoutMs);
      return false;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QThread::msleep(5);
  }
  return true;
}

bool ClientWorld::stop() {
  // The direct connection runs the slot in the caller's thread before this returns. True means
  // that the slot was found and called, not that the shutdown has ended.
  return m_world && QMetaObject::invokeMethod(m_world, "start_shutdown", Qt::DirectConnection);
}

DownloadJobDescription wizardDownloadJob(const QString& remoteFolder, const QString& target, int timeoutMs) {
  MWSettings* s = MWSettings::instance();
  auto* parser = new MDownload::MDownloadParser(s->uname(), s->url(), s->appDirLocation());
  parser->setRequestPrepareFunc([](QNetworkRequest& r) { Molvo::Config::Get().setHeaders(&r); });
  // For user "u", device "d" and remote folder "Docs" the path is "/u/d/Docs".
  parser->addFolder(QStringLiteral("/%1/%2/%3").arg(s->uname(), devAccount().device, remoteFolder));
  auto* thread = new QThread;
  thread->start();
  parser->moveToThread(thread);
  // The parser is not deleted here; its destruction ends the thread. The QThread object belongs to
  // the calling thread, so a quit() coming from the parser's thread is delivered by the event loop
  // that waitFor pumps.
  QObject::connect(parser, &QObject::destroyed, thread, &QThread::quit);
  bool started = false, committed = false, finished = false, kept = false;
  DownloadJobDescription job;
  // Queued to this thread, where the flags are read.
  QObject context;
  QObject::connect(parser, &MDownload::MDownloadParser::jobCommitted, &context, [&](bool k, DownloadJobDescription d) {
    committed = true;
    kept = k;
    job = d;
  });
  QObject::connect(thread, &QThread::finished, &context, [&] { finished = true; });
  QObject::connect(parser, &MDownload::MDownloadParser::startedQueue, &context, [&](DownloadJobDescription) { started = true; });
  const auto waitFor = [timeoutMs](const std::function<bool()>& done) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
      if (deadline.hasExpired()) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
      QThread::msleep(5);
    }
    return true;
  };
  QMetaObject::invokeMethod(parser, "startLoading", Qt::QueuedConnection);
  const bool listed = waitFor([&] { return started; });
  // Sent after a timeout too, so the parser is asked to stop in either case.
  QMetaObject::invokeMethod(parser, "stoprightnow", Qt::QueuedConnection, Q_ARG(bool, true));
  const bool done = listed && waitFor([&] { return committed && finished; });
  if (!done) return DownloadJobDescription();  // the thread is left to the process's end
  // Destroying a QThread that still runs is fatal, so this is reached only after `finished` was
  // seen.
  delete thread;
  if (!kept) return DownloadJobDescription();
  job.path = target;
  return job;
}

// The entry is found by its exact text "Open". A window that is not exposed within 20 seconds
// causes a warning but is still returned.
mwGui* openMainWindow(MolvoWorld* world) {
  if (MWSystemTray* tray = Tray::ComponentPointer(); tray && tray->menu())
    for (QAction* a : tray->menu()->actions())
      if (a->text() == QStringLiteral("Open")) a->trigger();
  mwGui* w = world->windowManager()->mainWindow();
  if (w && !QTest::qWaitForWindowExposed(w, 20000)) qWarning("the main window was not exposed");
  return w;
}

QStringList chooseFolderMenuEntry(mwGui* w, int row, const QString& entry) {
  w->ui()->stackedWidget->setCurrentIndex(0);
  mwFolderView* view = w->ui()->folderView;
  QRect at;
  // The rectangle is empty until the view has laid out the row, so it is polled up to 100 times at
  // 50 ms, about 5 seconds.
  for (int i = 0; i < 100 && (at = view->visualRect(view->model()->index(row, 0))).isEmpty(); ++i) QTest::qWait(50);
  QStringList shown;
  // Armed before the menu is requested: a menu that runs its own event loop would hold up the call
  // below, and the timer fires inside that loop. For a menu that does not block, 100 ms falls
  // within the 200 ms wait at the end.
  QTimer::singleShot(100, [&] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      QAction* chosen = nullptr;
      for (QAction* a : menu->actions()) {
        shown << a->text();
        // Every text starts with an empty string, so an empty `entry` is ruled out and just lists
        // the menu. If several texts match, the last one is chosen.
        if (!entry.isEmpty() && a->text().startsWith(entry)) chosen = a;
      }
      // Closed first, so that a window or dialog opened by the action does not have to compete
      // with the popup for input.
      menu->close();
      if (chosen) chosen->trigger();
    }
  });
  QMetaObject::invokeMethod(w, "on_folderView_customContextMenuRequested", Q_ARG(QPoint, at.center()));
  QTest::qWait(200);
  return shown;
}

}  // namespace MolvoTest
