/*
 * Drives the crash upload window through its stages, from question to ready, uploading and done,
 * both alone and inside the container that owns it. Input comes from buttons looked up by object
 * name and from upload reports; results are read from labels, button texts, counts and signals.
 * The container passes upload reports on to the window and turns the window's end into completed
 * or abort_please. Progress is booked by upload id, so it counts only once started_upload has tied
 * that id to a path of the report.
 */
#include <QApplication>
// Widgets need a full QApplication, so the test main is given this class by name, ahead of the
// includes below.
#define MOLVO_TEST_APPLICATION QApplication

#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

#include "common/util.h"
#include "crashreporter/crashuploadwidget.h"
#include "crashreporter/crashwidgetcontainer.h"
#include "testenv.h"

using Crashreporter::FullReport;
using Crashreporter::HelpfulFile;

namespace {

HelpfulFile record(const QString& path, qint64 size, HelpfulFile::Type type = HelpfulFile::Logfile) {
  HelpfulFile file;
  file.path = path;
  file.size = size;
  file.type = type;
  file.valid = true;
  return file;
}

// Three files of 1000 bytes each.
FullReport threeFiles() {
  FullReport report;
  report.files = {record(QStringLiteral("/logs/a.log"), 1000), record(QStringLiteral("/logs/b.log"), 1000),
                  record(QStringLiteral("/crash/MolvoWorld_1.crash"), 1000, HelpfulFile::Crash)};
  return report;
}

// findChild compares object names letter for letter, so the strings in these helpers, progresLabel
// included, have to equal the names set in the form. The two text helpers use the result at once
// and need the label to exist.
QPushButton* doButton(QWidget* w) { return w->findChild<QPushButton*>(QStringLiteral("dobutton")); }
QPushButton* cancelButton(QWidget* w) { return w->findChild<QPushButton*>(QStringLiteral("cancelbutton")); }
QString titleText(QWidget* w) { return w->findChild<QLabel*>(QStringLiteral("title_label"))->text(); }
QString progressText(QWidget* w) { return w->findChild<QLabel*>(QStringLiteral("progresLabel"))->text(); }

QString countText(int files, qint64 bytes) {
  // One file takes the singular. The expected text is put together here, not taken from the
  // window's own counting; only the size format is shared.
  if (files == 1) return QStringLiteral("1 file ( %1 )").arg(Util::SizeCalc(bytes));
  return QStringLiteral("%1 files ( %2 )").arg(files).arg(Util::SizeCalc(bytes));
}

// The upload windows that exist right now.
QList<CrashUploadWidget*> windows() {
  QList<CrashUploadWidget*> found;
  // Hidden top-level widgets are listed too, so a window that was hidden but not deleted still
  // counts.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* window = qobject_cast<CrashUploadWidget*>(w)) found.append(window);
  }
  return found;
}

const QString readyTitle =
    QStringLiteral("Send application logs and debug information to Molvocloud\n\nPress 'Upload' to send");

}  // namespace

class TestCrashUploadWidget : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Signal spies store arguments as QVariant, so both types have to be registered before a
    // signal carrying them is recorded.
    qRegisterMetaType<FullReport>();
    qRegisterMetaType<Error>();
    // The delay is set for all windows of this run. The waits of 150 ms further down rely on it
    // being this short.
    CrashUploadWidget::set_close_delay(50);
  }

  void cleanup() {
    // windows() returns a list of its own, so deleting a window does not disturb the loop.
    for (CrashUploadWidget* w : windows()) delete w;
  }

  void form() {
    CrashUploadWidget w(true, QStringLiteral("Molvocloud"), threeFiles());
    QCOMPARE(w.objectName(), QStringLiteral("CrashUploadWidget"));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    QCOMPARE(w.minimumSize(), QSize(500, 200));
    QCOMPARE(w.maximumSize(), QSize(500, 200));
    QCOMPARE(w.windowTitle(), QStringLiteral("Send application logs"));
    QCOMPARE(w.windowModality(), Qt::ApplicationModal);
    // A child reports itself visible only while its window is shown, so without this call the two
    // checks for hidden parts would pass for the wrong reason.
    w.show();
    QVERIFY(!w.findChild<QWidget*>(QStringLiteral("progressBar"))->isVisible());
    // The question hides the progress; it shows once the user has said yes.
    QWidget* progress = w.findChild<QWidget*>(QStringLiteral("progress_widget_inner"));
    QVERIFY(!progress->isVisible());
    QCOMPARE(titleText(&w),
             QStringLiteral("Molvocloud has detected a crash. Do you want to send a crash report to "
                            "the developers?"));
    QCOMPARE(doButton(&w)->text(), QStringLiteral("Send"));
    doButton(&w)->click();
    QVERIFY(progress->isVisible());
  }

  // presses: how often "dobutton" is pressed before the last action.
  void stages_data() {
    QTest::addColumn<bool>("queryFirst");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QString>("action");  // "do", "cancel" or "close"
    QTest::addColumn<int>("uploads");     // start_uploading emitted
    QTest::addColumn<QVariantList>("closed");
    QTest::addColumn<QString>("doText");
    QTest::addColumn<QString>("cancelText");
    QTest::addColumn<bool>("visible");

    const QVariantList none;
    // Expected arguments of closed_by_user: true after Cancel or Abort, false when the window is
    // simply closed, and an empty list when the signal must not come at all.
    const QVariantList aborted{true};
    const QVariantList done{false};
    QTest::newRow("query: Send only moves on")
        << true << 0 << QStringLiteral("do") << 0 << none << QStringLiteral("Upload")
        << QStringLiteral("Cancel") << true;
    QTest::newRow("query then Upload starts") << true << 1 << QStringLiteral("do") << 1 << none
                                              << QStringLiteral("Hide") << QStringLiteral("Abort") << true;
    QTest::newRow("ready: Upload starts") << false << 0 << QStringLiteral("do") << 1 << none
                                          << QStringLiteral("Hide") << QStringLiteral("Abort") << true;
    // Hide takes the window off the screen without emitting closed_by_user, so the upload goes on
    // and the buttons keep their texts.
    QTest::newRow("uploading: Hide goes on") << false << 1 << QStringLiteral("do") << 1 << none
                                             << QStringLiteral("Hide") << QStringLiteral("Abort") << false;
    QTest::newRow("query: Cancel") << true << 0 << QStringLiteral("cancel") << 0 << aborted
                                   << QStringLiteral("Send") << QStringLiteral("Cancel") << false;
    QTest::newRow("ready: Cancel") << false << 0 << QStringLiteral("cancel") << 0 << aborted
                                   << QStringLiteral("Upload") << QStringLiteral("Cancel") << false;
    QTest::newRow("uploading: Abort") << false << 1 << QStringLiteral("cancel") << 1 << aborted
                                      << QStringLiteral("Hide") << QStringLiteral("Abort") << false;
    // The close box does not move to another stage: the buttons keep the texts they had, and only
    // the signal and the visibility change.
    QTest::newRow("query: close box") << true << 0 << QStringLiteral("close") << 0 << done
                                      << QStringLiteral("Send") << QStringLiteral("Cancel") << false;
    QTest::newRow("ready: close box") << false << 0 << QStringLiteral("close") << 0 << done
                                      << QStringLiteral("Upload") << QStringLiteral("Cancel") << false;
    QTest::newRow("uploading: close box") << false << 1 << QStringLiteral("close") << 1 << done
                                          << QStringLiteral("Hide") << QStringLiteral("Abort") << false;
  }

  void stages() {
    QFETCH(bool, queryFirst);
    QFETCH(int, presses);
    QFETCH(QString, action);
    QFETCH(int, uploads);
    QFETCH(QVariantList, closed);
    QFETCH(QString, doText);
    QFETCH(QString, cancelText);
    QFETCH(bool, visible);

    CrashUploadWidget w(queryFirst, QStringLiteral("Molvocloud"), threeFiles());
    QSignalSpy started(&w, &CrashUploadWidget::start_uploading);
    QSignalSpy closedSpy(&w, &CrashUploadWidget::closed_by_user);
    w.show();
    // From the question, one press leads to ready and a second one starts the upload; without the
    // question, the first press already starts it.
    for (int i = 0; i < presses; ++i) QTest::mouseClick(doButton(&w), Qt::LeftButton);
    if (action == QLatin1String("do")) {
      QTest::mouseClick(doButton(&w), Qt::LeftButton);
    } else if (action == QLatin1String("cancel")) {
      QTest::mouseClick(cancelButton(&w), Qt::LeftButton);
    } else {
      QVERIFY(w.close());
    }

    QCOMPARE(started.count(), uploads);
    if (uploads) QCOMPARE(started.first().first().value<FullReport>().files.size(), 3);
    QVariantList got;
    // Collecting the argument of each emission checks number and value together, so a signal sent
    // twice fails as well.
    for (const QList<QVariant>& args : closedSpy) got.append(args.first());
    QCOMPARE(got, closed);
    QCOMPARE(doButton(&w)->text(), doText);
    QCOMPARE(cancelButton(&w)->text(), cancelText);
    QCOMPARE(w.isVisible(), visible);
  }

  void readyTitleThroughContainer() {
    // The second argument says whether to ask first. With false the window starts at the ready
    // stage, and the container supplies the name in the title.
    CrashWidgetContainer container(threeFiles(), false);
    container.start();
    QCOMPARE(windows().size(), 1);
    CrashUploadWidget* w = windows().first();
    QCOMPARE(titleText(w), readyTitle);
    QCOMPARE(doButton(w)->text(), QStringLiteral("Upload"));
  }

  // Three files of 3000 bytes in all: counted down as they go, then "All done", and the window
  // closes itself after the delay, which the container reports as the end.
  void progressToDone() {
    CrashWidgetContainer container(threeFiles(), false);
    QSignalSpy uploads(&container, &CrashWidgetContainer::do_upload);
    QSignalSpy completed(&container, &CrashWidgetContainer::completed);
    container.start();
    CrashUploadWidget* w = windows().first();
    QCOMPARE(progressText(w), countText(3, 3000));
    doButton(w)->click();
    QCOMPARE(uploads.count(), 1);

    // The session data is no file of the report and never shows.
    container.started_upload(0, 400, QStringLiteral("session_data"));
    container.progress_upload(0, 400, 400);
    container.completed_upload(0);
    QCOMPARE(progressText(w), countText(3, 3000));

    container.started_upload(1, 1000, QStringLiteral("/logs/a.log"));
    // The announced 1200 replaces the 1000 from the report, so the total becomes 1000 + 1200 +
    // 1000 = 3200.
    container.started_upload(2, 1200, QStringLiteral("/logs/b.log"));  // the size announced wins
    container.progress_upload(1, 600, 1000);
    // A file under way still counts as open, so the number stays 3 while its 600 bytes are already
    // taken off: 3200 - 600 = 2600.
    QCOMPARE(progressText(w), countText(3, 3200 - 600));
    container.progress_upload(1, 300, 1000);  // never backwards
    QCOMPARE(progressText(w), countText(3, 3200 - 600));
    container.progress_upload(7, 900, 1000);  // unknown id
    QCOMPARE(progressText(w), countText(3, 3200 - 600));

    container.completed_upload(1);
    // Completion books the whole file, not just the 600 bytes reported so far: 3200 - 1000 = 2200
    // remain in two files.
    QCOMPARE(progressText(w), countText(2, 2200));
    container.completed_upload(2);
    QCOMPARE(progressText(w), countText(1, 1000));
    QVERIFY(cancelButton(w)->isEnabled());

    container.started_upload(3, 1000, QStringLiteral("/crash/MolvoWorld_1.crash"));
    container.completed_upload(3);
    QCOMPARE(progressText(w), QStringLiteral("All done"));
    QCOMPARE(doButton(w)->text(), QStringLiteral("Close"));
    // With everything sent there is nothing left to abort, and the other button now closes the
    // window.
    QVERIFY(!cancelButton(w)->isEnabled());
    const CrashUploadWidget::Counts counts = w->get_count();
    QCOMPARE(counts.completed, 3);
    QCOMPARE(counts.files, 3);
    // Both sums use the announced sizes, so they meet at 3200 and not at the 3000 of the report.
    QCOMPARE(counts.done, qint64(3200));
    QCOMPARE(counts.total, qint64(3200));

    // The window closes from a timer, so nothing may have arrived before the event loop runs. The
    // wait allows 2000 ms, far more than the shortened delay, but returns with the first signal.
    QVERIFY(completed.isEmpty());
    QVERIFY(completed.wait(2000));
    QCOMPARE(completed.first().first().value<Error>().type(), Error::NoError);
    QVERIFY(!w->isVisible());
  }

  // Two records of one path make one entry; the later record's size counts.
  void samePathOnce() {
    FullReport report;
    report.files = {record(QStringLiteral("/logs/a.log"), 100), record(QStringLiteral("/logs/a.log"), 700)};
    CrashUploadWidget w(false, QStringLiteral("Molvocloud"), report);
    // The entry is keyed by path, so the sizes are not added up: the result is 700 and not 800.
    QCOMPARE(progressText(&w), countText(1, 700));
    QCOMPARE(w.get_count().files, 1);
  }

  void closeInDoneStageOnce() {
    CrashUploadWidget w(false, QStringLiteral("Molvocloud"), threeFiles());
    QSignalSpy closed(&w, &CrashUploadWidget::closed_by_user);
    w.show();
    doButton(&w)->click();
    int id = 1;
    for (const HelpfulFile& f : threeFiles().files) {
      w.started_upload(id, f.size, f.path);
      w.completed_upload(id++);
    }
    // Closing by hand comes before the automatic close is due. When the delay then runs out, it
    // must not emit closed_by_user again, which is why the test waits before counting.
    doButton(&w)->click();  // Close
    QTest::qWait(150);      // well past the shortened close delay
    QCOMPARE(closed.count(), 1);
    QCOMPARE(closed.first().first().toBool(), false);
    QVERIFY(!w.isVisible());
  }

  // The close box ends the report at once; the hidden window keeps counting, and its own close
  // in the done stage must not end the report a second time.
  void closeBoxThenDoneEndsOnce() {
    CrashWidgetContainer container(threeFiles(), false);
    QSignalSpy completed(&container, &CrashWidgetContainer::completed);
    container.start();
    CrashUploadWidget* w = windows().first();
    doButton(w)->click();
    QVERIFY(w->close());
    // Checked without running the event loop, so completed has to be emitted from within close, in
    // contrast to abort_please.
    QCOMPARE(completed.count(), 1);
    int id = 1;
    for (const HelpfulFile& f : threeFiles().files) {
      container.started_upload(id, f.size, f.path);
      container.completed_upload(id++);
    }
    // The window was only hidden and still takes reports, so it reaches the done stage and its
    // automatic close becomes due.
    QCOMPARE(progressText(w), QStringLiteral("All done"));
    QTest::qWait(150);
    QCOMPARE(completed.count(), 1);
  }

  void abortDropsProgress() {
    CrashWidgetContainer container(threeFiles(), false);
    QSignalSpy abort(&container, &CrashWidgetContainer::abort_please);
    QSignalSpy completed(&container, &CrashWidgetContainer::completed);
    container.start();
    CrashUploadWidget* w = windows().first();
    doButton(w)->click();
    container.started_upload(1, 1000, QStringLiteral("/logs/a.log"));
    cancelButton(w)->click();  // Abort
    QVERIFY(abort.isEmpty());  // delivered from the event loop, not from within the click
    QVERIFY(abort.wait(1000));
    QCOMPARE(abort.count(), 1);

    // After an abort, late reports may still come in for the running upload and for a new one.
    // None of them may count: the text is back at all 3 files and 3000 bytes, and nothing is
    // completed.
    container.progress_upload(1, 800, 1000);
    container.started_upload(2, 1000, QStringLiteral("/logs/b.log"));
    container.completed_upload(1);
    QCOMPARE(progressText(w), countText(3, 3000));
    QCOMPARE(w->get_count().completed, 0);
    // An abort is announced through abort_please alone; completed stays silent here.
    QVERIFY(completed.isEmpty());
  }

  void startTwiceOneWindow() {
    // QPointer turns null when the window is deleted, which makes its lifetime visible after the
    // container has gone.
    QPointer<CrashUploadWidget> window;
    {
      CrashWidgetContainer container(threeFiles(), true);
      container.start();
      QCOMPARE(windows().size(), 1);
      window = windows().first();
      QVERIFY(window->isVisible());
      // Hidden first, so that the second start has something to do: it has to show the same window
      // again and not make another.
      window->hide();
      container.start();
      QCOMPARE(windows().size(), 1);
      QCOMPARE(windows().first(), window.data());
      QVERIFY(window->isVisible());
    }
    QVERIFY(window.isNull());  // the container takes its window with it
  }
};

MOLVO_TEST_MAIN(TestCrashUploadWidget)
#include "tst_crashuploadwidget.moc"
