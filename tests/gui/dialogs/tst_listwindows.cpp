/*
 * Drives the windows that list failed uploads, download queues and sync troubles with real models
 * and simulated clicks and keys, then checks row buttons, signals and how long the windows live.
 * Each upload or queue test builds its own model. The sync tests share one model, attached once in
 * initTestCase to the process-wide transforms index, so each of them takes out the rows it put in
 * and leaves the model empty for the next. Details windows are opened by the code under test and
 * found again among the application's top-level windows.
 */
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
// Defined ahead of the project headers; the tests create widgets, which need a QApplication and
// not just a QCoreApplication.
#define MOLVO_TEST_APPLICATION QApplication
#include <QtTest>

#include "gui/dialogs/downloadqueuewidget.h"
#include "gui/dialogs/transformerrordetailswidget.h"
#include "gui/dialogs/transformerrorwidget.h"
#include "gui/dialogs/uploaderrorwidget.h"
#include "gui/models/downloadqueuemodel.h"
#include "gui/models/uploaderrormodel.h"
#include "screenshot.h"
#include "sync/transforms/index.h"
#include "sync/transforms/transformmodel.h"
#include "testenv.h"

namespace {

// The buttons of the table's last column, row by row (null where a row has none).
QList<QPushButton*> rowButtons(QTableView* table, int column) {
  // The list index equals the row number, so callers can use at(1) for row 1. findChild looks only
  // inside the cell's widget: a cell without a widget, or whose widget holds no button, gives null
  // and keeps its place.
  QList<QPushButton*> out;
  for (int r = 0; r < table->model()->rowCount(); ++r) {
    QWidget* editor = table->indexWidget(table->model()->index(r, column));
    out << (editor ? editor->findChild<QPushButton*>() : nullptr);
  }
  return out;
}

QStringList texts(const QList<QPushButton*>& buttons) {
  QStringList out;
  for (QPushButton* b : buttons) out << (b ? b->text() : QStringLiteral("<none>"));
  return out;
}

// The expected texts when n rows all read the same: times(2, "x") is {"x", "x"}, and n = 0 gives
// an empty list.
QStringList times(int n, const QString& s) {
  QStringList out;
  for (int i = 0; i < n; ++i) out << s;
  return out;
}

DownloadJobDescription job(const QString& from, const QString& to) {
  DownloadJobDescription d;
  d.uri = from;
  d.path = to;
  return d;
}

// The id is what removeErrorUpload later takes, so a test gives each error its own. The mountpoint
// is 1 while the windows are opened with 3, which lets the row counts show that the list is not
// narrowed to one folder.
UploadErrorManager::UploadError uploadError(int id, const QString& path) {
  UploadErrorManager::UploadError e;
  e.id = id;
  e.mountpoint = 1;
  e.path = path;
  e.error = Error(Error::UnkownError, QStringLiteral("Internal Server Error"));
  return e;
}

// A click gives the test no pointer to the window it opens, so this searches for it. Hidden
// windows are skipped, as one may be closed but not yet deleted. The first match wins, so a test
// must see the old details window gone before it opens another.
transformerrordetailswidget* openDetails() {
  for (QWidget* t : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<transformerrordetailswidget*>(t))
      if (d->isVisible()) return d;
  return nullptr;
}

// The caller keeps the result: the object goes to added_block, and its id is what removed_block
// needs later.
transforms::blockerror_ptr block(const QString& path) {
  return transforms::blockerror::create(MSync::BlockedUploadFile, 0, 0, path, QString());
}

}  // namespace

// QtTest runs the private slots in the order they are declared, initTestCase first and once. A
// sync test that left a row behind would break the row counts of those after it.
class TestListWindows : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();

  void uploadErrorsRetryAll();
  void folderTroublesAreListed();

  void queueButtonsFollowTheQueues();
  void queueThatTakesARemovedRowGetsItsButton();
  void queueWindowClosesOnce();

  void syncErrorButtonsFollowRows();
  void aNoticeThatAsksOpensItsQuestion();
  void aNameNotUtf8IsNamedAndExplained();
  void retryOfANameFixIsOneQueuedRetry();
  void blockedItemHasNoRetry();
  void syncErrorWindowsCloseOnCtrlW();

 private:
  // Made in initTestCase as a child of this object and used by every sync test, so its rows
  // outlive a single test.
  transformmodel* m_transforms = nullptr;
  // A temporary folder. The name-fix tests write real files in it; the notice tests only build
  // paths from it.
  QString m_tree;
};

void TestListWindows::initTestCase() {
  // The index's own timer would retry too; here only the window asks.
  transforms::index::get()->setInterval(24 * 3600 * 1000);
  m_transforms = new transformmodel(this);
  m_transforms->productName = QStringLiteral("Molvo");
  // From here on, a transform added to the index shows up as a row of the model, which the
  // name-fix tests rely on.
  m_transforms->setIndex(transforms::index::get());
  // Both callbacks ignore the action, so every blocked item has the same title, "Upload blocked",
  // which the button and label checks compare against.
  m_transforms->setBlockFuncs([](blockitem::block_action) { return QStringLiteral("Upload blocked"); },
                              [](blockitem::block_action) { return QStringLiteral("The file failed too often."); });
  // Watches the shared model through all later tests and reports an inconsistent row change as a
  // failure of the test that made it.
  new QAbstractItemModelTester(m_transforms, QAbstractItemModelTester::FailureReportingMode::QtTest, this);
  m_tree = MolvoTest::makeTempFolder(QStringLiteral("sync"));
}

// A backup folder's own troubles are listed beside its failed uploads, each under its folder.
void TestListWindows::folderTroublesAreListed() {
  UploadErrorModel model;
  UploadErrorWidget w(3, &model);
  model.addErrorUpload(uploadError(11, QStringLiteral("/home/u/Photos/a.jpg")));
  // A folder's trouble is carried as an ordinary upload error; its id comes from folderWarningId
  // instead of being a plain number such as 11. The error text set by the helper is then replaced
  // with the folder's own.
  UploadErrorManager::UploadError unreadable = uploadError(UploadErrorManager::folderWarningId(1, 2), "/home/u/Photos/private");
  unreadable.error = Error(Error::PermissionDenied, QStringLiteral("The folder /home/u/Photos/private cannot be read, so what "
                                                                   "it holds is not backed up."));
  UploadErrorManager::UploadError held = uploadError(UploadErrorManager::folderWarningId(2, 3), "/home/u/Camera");
  held.error = Error(Error::DataChanged, QStringLiteral("The folder /home/u/Camera is empty now; its backup keeps the 812 "
                                                        "files it had until you choose whether the backup follows the folder."));
  model.addErrorUpload(unreadable);
  model.addErrorUpload(held);
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w, 20000));
  auto* table = w.findChild<QTableView*>(QStringLiteral("tableView"));
  QCOMPARE(table->model()->rowCount(), 3);
  // Rows follow the order of adding, so the third error is row 2, and column 0 shows its message
  // unchanged.
  QCOMPARE(table->model()->index(2, 0).data().toString(), held.error.message());
  MolvoTest::saveScreenshot(&w, QStringLiteral("upload-errors-folders"));
  // Removal goes by id while the window is open and must take exactly one row: 3 become 2.
  model.removeErrorUpload(held.id);
  QCOMPARE(table->model()->rowCount(), 2);
}

void TestListWindows::uploadErrorsRetryAll() {
  UploadErrorModel model;
  QSignalSpy retries(&model, &UploadErrorModel::retryPlease);
  UploadErrorWidget w(3, &model);
  model.addErrorUpload(uploadError(11, QStringLiteral("/home/u/Photos/a.jpg")));
  model.addErrorUpload(uploadError(12, QStringLiteral("/home/u/Work/<b>b</b>.txt")));
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w, 20000));
  auto* table = w.findChild<QTableView*>(QStringLiteral("tableView"));
  QCOMPARE(table->model()->rowCount(), 2);  // every folder's, though opened for one
  MolvoTest::saveScreenshot(&w, QStringLiteral("upload-errors"));
  auto* retry = w.findChild<QPushButton*>(QStringLiteral("retry"));
  // Each click sends one signal carrying -1, not the 3 the window was opened with. The button is
  // disabled at once and enabled again later; without waiting for that, the second click would hit
  // a disabled button and the count would stay at 1.
  for (int click = 1; click <= 2; ++click) {
    QTest::mouseClick(retry, Qt::LeftButton);
    QCOMPARE(retries.count(), click);
    QCOMPARE(retries.last().at(0).toInt(), -1);
    QVERIFY(!retry->isEnabled());
    QTRY_VERIFY(retry->isEnabled());
  }
  // This window lives on the stack and is shown again after closing, so closing may only hide it.
  // Each close is announced: two closes, two signals.
  QSignalSpy closed(&w, &UploadErrorWidget::closed);
  w.close();
  w.show();
  w.close();
  QCOMPARE(closed.count(), 2);
}

void TestListWindows::queueButtonsFollowTheQueues() {
  DownloadQueueModel model;
  new QAbstractItemModelTester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest, &model);
  // The window deletes itself when closed, so it is made on the heap and watched through a
  // QPointer.
  QPointer<DownloadQueueWidget> w = new DownloadQueueWidget(&model);
  QSignalSpy aborts(&model, &DownloadQueueModel::abort_please);
  model.queue_started(1, job(QStringLiteral("/Molvo/Sync/Photos"), QStringLiteral("/home/u/Downloads/Photos")),
                      CountPair(Count(0, 0), Count(3, 300)));
  // Queue 2 has 3 of 3 files but 100 of 300 bytes. It must still count as unfinished and offer
  // Abort, not Clear.
  model.queue_started(2, job(QStringLiteral("/dev/<i>Docs</i>"), QStringLiteral("/home/u/Downloads/Docs")),
                      CountPair(Count(3, 100), Count(3, 300)));  // every file, not every byte
  w->show();
  QVERIFY(QTest::qWaitForWindowExposed(w.data(), 20000));
  auto* table = w->findChild<QTableView*>(QStringLiteral("tableView"));
  QCOMPARE(w->windowTitle(), QStringLiteral("Download queues"));
  QCOMPARE(texts(rowButtons(table, 5)), (QStringList{QStringLiteral("Abort"), QStringLiteral("Abort")}));
  // Columns 0 to 4 hold no widgets; the button column is the only one with an editor.
  for (int c = 0; c < 5; ++c) QVERIFY(!table->indexWidget(model.index(0, c)));
  QCOMPARE(table->horizontalHeader()->sectionResizeMode(2), QHeaderView::ResizeToContents);

  // Abort is only a request: the model emits the queue's number, 1, and the row stays, as the two
  // texts compared after pausing show.
  QTest::mouseClick(rowButtons(table, 5).at(0), Qt::LeftButton);
  QCOMPARE(aborts.count(), 1);
  QCOMPARE(aborts.at(0).at(0).toInt(), 1);

  // Pausing must change the buttons that already exist, in both rows, and not just those made
  // later.
  model.setPaused(true);
  QCOMPARE(texts(rowButtons(table, 5)), (QStringList{QStringLiteral("Cannot abort download queue when paused"),
                                                     QStringLiteral("Cannot abort download queue when paused")}));
  MolvoTest::saveScreenshot(w.data(), QStringLiteral("download-queues-paused"));
  QTest::mouseClick(rowButtons(table, 5).at(1), Qt::LeftButton);
  QCOMPARE(aborts.count(), 1);  // the model does nothing while paused
  model.setPaused(false);

  // Queue 2 reaches 300 of 300 bytes and is then announced complete. Its button alone turns to
  // Clear, while row 0 is back to Abort now that the pause is over.
  model.queue_updated(2, CountPair(Count(3, 300), Count(3, 300)));
  model.queue_completed(2);
  QCOMPARE(texts(rowButtons(table, 5)), (QStringList{QStringLiteral("Abort"), QStringLiteral("Clear")}));
  MolvoTest::saveScreenshot(w.data(), QStringLiteral("download-queues"));
  // Clear, unlike Abort, takes the row out of the model directly. The button left over belongs to
  // queue 1.
  QTest::mouseClick(rowButtons(table, 5).at(1), Qt::LeftButton);
  QCOMPARE(model.rowCount(), 1);
  QCOMPARE(texts(rowButtons(table, 5)), QStringList{QStringLiteral("Abort")});
  // The model is on the stack and would be destroyed at the end of the test while the window still
  // used it, so the window goes first.
  delete w;
}

// Two queues with buttons; the first is cleared, so the second moves up; a new queue then
// takes the second row again and must have its button.
void TestListWindows::queueThatTakesARemovedRowGetsItsButton() {
  DownloadQueueModel model;
  DownloadQueueWidget w(&model);
  w.show();
  // Done equals total in both files and bytes, so a queue started with this pair shows Clear from
  // the start, without queue_completed.
  const CountPair done(Count(1, 10), Count(1, 10));
  model.queue_started(1, job(QStringLiteral("/a"), QStringLiteral("/x/a")), done);
  model.queue_started(2, job(QStringLiteral("/b"), QStringLiteral("/x/b")), CountPair(Count(0, 0), Count(1, 10)));
  auto* table = w.findChild<QTableView*>(QStringLiteral("tableView"));
  QCOMPARE(texts(rowButtons(table, 5)), (QStringList{QStringLiteral("Clear"), QStringLiteral("Abort")}));
  // The argument is the queue's number, not its row. Queue 2 moves from row 1 to row 0 and must
  // keep its Abort button.
  model.clearDownloadQueue(1);
  QCOMPARE(texts(rowButtons(table, 5)), QStringList{QStringLiteral("Abort")});
  // Queue 3 lands in row 1, where queue 2's button used to be; a view that remembered rows as
  // already served would leave it bare.
  model.queue_started(3, job(QStringLiteral("/c"), QStringLiteral("/x/c")), CountPair(Count(0, 0), Count(2, 20)));
  QCOMPARE(texts(rowButtons(table, 5)), (QStringList{QStringLiteral("Abort"), QStringLiteral("Abort")}));
  // Queue 4 takes row 2, never used before, and is already finished, so new rows and reused rows
  // are checked side by side.
  model.queue_started(4, job(QStringLiteral("/d"), QStringLiteral("/x/d")), done);
  QCOMPARE(texts(rowButtons(table, 5)),
           (QStringList{QStringLiteral("Abort"), QStringLiteral("Abort"), QStringLiteral("Clear")}));
}

void TestListWindows::queueWindowClosesOnce() {
  DownloadQueueModel model;
  QPointer<DownloadQueueWidget> w = new DownloadQueueWidget(&model);
  // The spy keeps its record after the window is gone, so the count can be read once the deletion,
  // which comes through the event loop, has happened.
  QSignalSpy closed(w.data(), &DownloadQueueWidget::closed);
  w->show();
  QVERIFY(QTest::qWaitForWindowExposed(w.data(), 20000));
  w->close();
  QTRY_VERIFY(w.isNull());
  QCOMPARE(closed.count(), 1);
}

void TestListWindows::syncErrorButtonsFollowRows() {
  transformerrorwidget w(m_transforms);
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w, 20000));
  auto* table = w.findChild<QTableView*>(QStringLiteral("tableView"));
  // Holds only if the sync tests before this one cleaned up; the row numbers below count from an
  // empty table.
  QCOMPARE(m_transforms->rowCount(), 0);
  QCOMPARE(table->findChildren<QPushButton*>().size(), 0);

  const auto one = block(QStringLiteral("/sync/one.txt"));
  const auto two = block(QStringLiteral("/sync/<b>two</b>.txt"));
  const auto three = block(QStringLiteral("/sync/three.txt"));
  const auto four = block(QStringLiteral("/sync/four.txt"));
  m_transforms->added_block(one);
  m_transforms->added_block(two);
  m_transforms->added_block(three);
  QCOMPARE(texts(rowButtons(table, 0)), times(3, QStringLiteral("Upload blocked")));
  MolvoTest::saveScreenshot(&w, QStringLiteral("sync-errors"));

  // Removing the first of three moves "two" to row 0 and "three" to row 1. "four" then takes row
  // 2, a row that had a button before, and must get one again.
  m_transforms->removed_block(one->id);
  QCOMPARE(texts(rowButtons(table, 0)), times(2, QStringLiteral("Upload blocked")));
  m_transforms->added_block(four);
  QCOMPARE(texts(rowButtons(table, 0)), times(3, QStringLiteral("Upload blocked")));

  // A row's button opens its details and retries nothing.
  QTest::mouseClick(rowButtons(table, 0).at(0), Qt::LeftButton);
  // Row 0 is "two" by now, so its id is the one the details window must carry.
  QTRY_VERIFY(openDetails());
  QPointer<transformerrordetailswidget> details(openDetails());
  QCOMPARE(details->id(), two->id);
  QCOMPARE(details->findChild<QLabel*>(QStringLiteral("path_value"))->text(),
           QStringLiteral("\"/sync/<b>two</b>.txt\""));
  // Plain text keeps the <b> in the file name visible; read as rich text, the tags would vanish
  // and the path shown would be wrong.
  QCOMPARE(details->findChild<QLabel*>(QStringLiteral("path_value"))->textFormat(), Qt::PlainText);
  QCOMPARE(details->findChild<QLabel*>(QStringLiteral("error_value"))->text(), QStringLiteral("Upload blocked"));
  // A blocked item cannot be retried from here. isVisibleTo asks about the button's own state, so
  // the check holds even if the window is not on screen yet.
  QVERIFY(!details->findChild<QPushButton*>(QStringLiteral("pushButton"))->isVisibleTo(details));
  // Its row going closes it; another row's does not.
  m_transforms->removed_block(three->id);
  // Gives posted events a turn before checking that the window survived the removal of another
  // row.
  QCoreApplication::processEvents();
  QVERIFY(details);
  m_transforms->removed_block(two->id);
  QTRY_VERIFY(details.isNull());
  m_transforms->removed_block(four->id);
  QCOMPARE(m_transforms->rowCount(), 0);
}

// The sync's notices on the problem list: one that asks (held deletes) opens its question from
// its row, never the details window; one that only tells opens its details, with its reason.
void TestListWindows::aNoticeThatAsksOpensItsQuestion() {
  transformerrorwidget w(m_transforms);
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w, 20000));
  auto* table = w.findChild<QTableView*>(QStringLiteral("tableView"));
  // Connected before the notices are set, because a notice that asks does so on arrival as well as
  // on a click.
  QSignalSpy asked(m_transforms, &transformmodel::question);
  MSync::SyncNotice held;
  held.kind = MSync::SyncNotice::HeldLocalDeletes;
  held.path = m_tree;
  held.count = 24;
  held.total = 24;
  held.roots = QStringList{m_tree + QStringLiteral("/photos")};
  MSync::SyncNotice unreadable;
  unreadable.kind = MSync::SyncNotice::UnreadableFolder;
  unreadable.path = m_tree + QStringLiteral("/locked");
  unreadable.reason = QStringLiteral("Permission denied");
  m_transforms->set_notice(held);
  m_transforms->set_notice(unreadable);
  // The held deletes asked once when set and the unreadable folder did not ask. The click on row 0
  // below brings the count to 2.
  QCOMPARE(asked.count(), 1);
  QCOMPARE(texts(rowButtons(table, 0)),
           (QStringList{QStringLiteral("Held: 24 files deleted here"),
                        QStringLiteral("The folder cannot be read")}));
  MolvoTest::saveScreenshot(&w, QStringLiteral("sync-notices"));
  QTest::mouseClick(rowButtons(table, 0).at(0), Qt::LeftButton);
  QCOMPARE(asked.count(), 2);
  // Runs waiting events first, so a details window opened by way of the event loop would be found
  // here.
  QCoreApplication::processEvents();
  QVERIFY(!openDetails());
  QTest::mouseClick(rowButtons(table, 0).at(1), Qt::LeftButton);
  QTRY_VERIFY(openDetails());
  QPointer<transformerrordetailswidget> details(openDetails());
  MolvoTest::saveScreenshot(details.data(), QStringLiteral("sync-notice-details"));
  // Notices are taken out by their key, not by an item id, and an open details window must follow
  // its row in this case too.
  m_transforms->clear_notice(unreadable.key());
  QTRY_VERIFY(details.isNull());
  m_transforms->clear_notice(held.key());
  QCOMPARE(m_transforms->rowCount(), 0);
}

// A name that is not UTF-8 is listed by its path as decoded (each bad byte as U+FFFD), and its
// details say what the user can do.
void TestListWindows::aNameNotUtf8IsNamedAndExplained() {
  transformerrorwidget w(m_transforms);
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w, 20000));
  auto* table = w.findChild<QTableView*>(QStringLiteral("tableView"));
  // No file is written: the list works from the notice alone. Kind and path are enough here,
  // without the reason the unreadable folder needed.
  MSync::SyncNotice named;
  named.kind = MSync::SyncNotice::NameNotUtf8;
  named.path = m_tree + QStringLiteral("/archive/caf") + QChar(QChar::ReplacementCharacter) + QStringLiteral(".txt");
  m_transforms->set_notice(named);
  QCOMPARE(texts(rowButtons(table, 0)), QStringList{QStringLiteral("The name is not valid UTF-8")});
  MolvoTest::saveScreenshot(&w, QStringLiteral("sync-notice-name-not-utf8"));
  QTest::mouseClick(rowButtons(table, 0).at(0), Qt::LeftButton);
  QTRY_VERIFY(openDetails());
  QPointer<transformerrordetailswidget> details(openDetails());
  MolvoTest::saveScreenshot(details.data(), QStringLiteral("sync-notice-name-not-utf8-details"));
  m_transforms->clear_notice(named.key());
  QTRY_VERIFY(details.isNull());
  QCOMPARE(m_transforms->rowCount(), 0);
}

void TestListWindows::retryOfANameFixIsOneQueuedRetry() {
  // The trailing space is what the index repairs: "report.txt " becomes "report.txt".
  const QString bad = m_tree + QStringLiteral("/report.txt ");
  QVERIFY(MolvoTest::writeFile(bad, "x"));
  // Added to the index and not to the model; the row appears because the two were joined in
  // initTestCase.
  transforms::index::get()->add(transforms::transform::create(bad));
  QCOMPARE(m_transforms->rowCount(), 1);
  // The model's index carries its item as an internal pointer; the cast reads the id that the
  // details window must show.
  const int id = static_cast<transformmodeliteminterface*>(m_transforms->index(0, 0).internalPointer())->id();

  transformerrorwidget list(m_transforms);
  list.show();
  QVERIFY(QTest::qWaitForWindowExposed(&list, 20000));
  auto* table = list.findChild<QTableView*>(QStringLiteral("tableView"));
  QTRY_COMPARE(rowButtons(table, 0).size(), 1);
  QTRY_VERIFY(rowButtons(table, 0).at(0));
  QTest::mouseClick(rowButtons(table, 0).at(0), Qt::LeftButton);
  QTRY_VERIFY(openDetails());
  QPointer<transformerrordetailswidget> details(openDetails());
  QCOMPARE(details->id(), id);
  QVERIFY(QTest::qWaitForWindowExposed(details.data(), 20000));
  MolvoTest::saveScreenshot(details.data(), QStringLiteral("sync-error-details"));
  QSignalSpy retried(details.data(), &transformerrordetailswidget::retry_clicked);
  auto* retry = details->findChild<QPushButton*>(QStringLiteral("pushButton"));
  QVERIFY(retry->isVisible());
  // The index's own timer is set to 24 hours, so the rename that follows comes from this click.
  QTest::mouseClick(retry, Qt::LeftButton);
  QCOMPARE(retried.count(), 1);
  // Posted, not run in the click: the file is still there, and so is the window.
  QVERIFY(QFile::exists(bad));
  QVERIFY(details);
  // The index fixes the name; the row goes, and its details window with it.
  QTRY_VERIFY(!QFile::exists(bad));
  // The file must have been renamed, not merely removed from its old name.
  QVERIFY(QFile::exists(m_tree + QStringLiteral("/report.txt")));
  QTRY_VERIFY(details.isNull());
  QCOMPARE(m_transforms->rowCount(), 0);
}

// A retry of the index fixes every pending name at once, so a name fix waiting beside the
// blocked item shows whether anything was posted.
void TestListWindows::blockedItemHasNoRetry() {
  const QString bad = m_tree + QStringLiteral("/notes.txt ");
  QVERIFY(MolvoTest::writeFile(bad, "x"));
  transforms::index::get()->add(transforms::transform::create(bad));
  const auto held = block(QStringLiteral("/sync/held.txt"));
  m_transforms->added_block(held);
  QCOMPARE(m_transforms->rowCount(), 2);
  // The delegate is used without a window or table, so ids that no visible button would offer can
  // be passed to it directly.
  transformmodelwidgetdelegate delegate(m_transforms, nullptr);
  delegate.retryClicked(held->id);
  delegate.retryClicked(999999);  // a row that has gone
  // Gives a wrongly posted retry time to run; it would have renamed the file, and the next check
  // would fail.
  QTest::qWait(50);
  QVERIFY(QFile::exists(bad));
  // The name fix was added before the blocked item, so it is row 0.
  const int fix = static_cast<transformmodeliteminterface*>(m_transforms->index(0, 0).internalPointer())->id();
  // The counterpart to the two calls above: the same delegate does rename the file when given the
  // fix's id, so their silence was due to the ids.
  delegate.retryClicked(fix);
  QTRY_VERIFY(!QFile::exists(bad));
  QCOMPARE(m_transforms->rowCount(), 1);
  m_transforms->removed_block(held->id);
}

void TestListWindows::syncErrorWindowsCloseOnCtrlW() {
  const auto held = block(QStringLiteral("/sync/w.txt"));
  m_transforms->added_block(held);
  transformerrorwidget list(m_transforms);
  QSignalSpy closed(&list, &transformerrorwidget::closed);
  list.show();
  // Key shortcuts reach only the active window, so the test waits for activation before sending
  // Ctrl+W.
  list.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&list, 20000));
  QTest::keyClick(&list, Qt::Key_W, Qt::ControlModifier);
  QTRY_VERIFY(!list.isVisible());
  QCOMPARE(closed.count(), 1);
  list.show();  // the tray shows the same window again
  QVERIFY(QTest::qWaitForWindowExposed(&list, 20000));
  // Closing hid the window without detaching it from the model: the blocked item is still listed
  // when it is shown again.
  QCOMPARE(list.findChild<QTableView*>()->model()->rowCount(), 1);

  // Built straight from the id, without a row click. Unlike the list, it deletes itself when
  // closed, hence the heap and the QPointer.
  QPointer<transformerrordetailswidget> details = new transformerrordetailswidget(m_transforms, held->id);
  details->show();
  details->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(details.data(), 20000));
  QTest::keyClick(details.data(), Qt::Key_W, Qt::ControlModifier);
  QTRY_VERIFY(details.isNull());
  // Comes after the window is gone, because removing the row would close it too and hide a failure
  // of Ctrl+W.
  m_transforms->removed_block(held->id);
}

// The test class is declared in this source file, so its moc output has to be included here, after
// the class.
MOLVO_TEST_MAIN(TestListWindows)
#include "tst_listwindows.moc"
