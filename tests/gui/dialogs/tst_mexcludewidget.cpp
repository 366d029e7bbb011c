/*
 * Works the exclusion window of a backup folder through its tree, buttons and close, and checks
 * what reaches the MountpointModel signals excludesAdded and excludesRemoved. A tick goes through
 * the view's proxy into the MFileSystemModel, where it stays pending until it is applied, taken
 * back or cancelled. Questions on the way are answered by a function set on Prompt, or by clicks
 * on the real message boxes when none is set. All tests use the folder tree that initTestCase()
 * writes once, and what one of them adds on disk stays for those after it.
 */
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTreeView>
#define MOLVO_TEST_APPLICATION QApplication
#include <QtTest>

#include "gui/dialogs/mexcludewidget.h"
#include "gui/models/mfilesystemmodel.h"
#include "gui/models/mountpointmodel.h"
#include "gui/prompt.h"
#include "screenshot.h"
#include "settings/mwsettings.h"
#include "testenv.h"

namespace {

QWidget* bar(MExcludeWidget* w) { return w->findChild<QWidget*>(QStringLiteral("bottomButtonBar")); }
QTreeView* tree(MExcludeWidget* w) { return w->findChild<QTreeView*>(QStringLiteral("treeView")); }

// Lists the folders down to the entry and waits for their entries; the view's index of it.
QModelIndex listed(MExcludeWidget* w, const QString& path) {
  // Recurses to the parent first, because an entry can only be found once its folder is listed.
  // For /a/b/c it lists /a, then /a/b, then c; it stops before the root, whose path is one
  // character long.
  MFileSystemModel* m = w->fileSystemModel();
  const QString parent = QFileInfo(path).path();
  if (parent != path && parent.size() > 1) listed(w, parent);
  const QModelIndex source = m->index(path, 0);
  // An entry the model does not know ends as an invalid index, which callers check with isValid().
  if (!source.isValid()) return QModelIndex();
  if (m->isDir(source) && m->getItem(source)->loadState() != MFileSystemItem::LoadState::Loaded) {
    if (m->canFetchMore(source)) m->fetchMore(source);
    QSignalSpy loaded(m, &MFileSystemModel::directoryLoaded);
    // The state is checked on each round because directoryLoaded may be sent for another folder,
    // or may have come before the spy existed. The wait is bounded: 100 rounds of at most 100 ms,
    // about 10 seconds.
    for (int n = 0; n < 100 && m->getItem(source)->loadState() != MFileSystemItem::LoadState::Loaded; ++n)
      loaded.wait(100);
  }
  // The view shows a proxy and not the file system model itself, so a source index has to be
  // mapped before the view or its model can use it. The cast relies on that proxy being a
  // QSortFilterProxyModel.
  const auto* proxy = static_cast<const QSortFilterProxyModel*>(tree(w)->model());
  return proxy->mapFromSource(m->index(path, 0));
}

// Ticks or clears the entry's box, as a click in the view does.
bool toggle(MExcludeWidget* w, const QString& path) {
  QAbstractItemModel* view = tree(w)->model();
  const QModelIndex i = listed(w, path);
  // Only a full tick counts as checked, so a partly checked folder becomes fully checked.
  const bool checked = view->data(i, Qt::CheckStateRole).toInt() == Qt::Checked;
  // Hands back what setData() says: false means the model refused the change, which
  // dataDirectoryCannotChange() relies on.
  return view->setData(i, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

}  // namespace

// Windows that a test closes are made with new and held in a QPointer, since they delete
// themselves on close; those that are never closed live on the stack.
class TestMExcludeWidget : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void barFollowsTheChecks();
  void applyHandsThePathsOnce();
  void cancelAndCloseHandNothing();
  void dataDirectoryCannotChange_data();
  void dataDirectoryCannotChange();
  void closeAsksAboutPendingChanges_data();
  void closeAsksAboutPendingChanges();
  void neverAboveTheBackupFolder();
  void questionsPictured();

 private:
  QString m_backup;  // the backup folder, which holds the client's data directory
  // Kept without a trailing slash, so that a suffix can be appended directly, be it "/db" for a
  // folder below or "2" for a sibling.
  QString m_data;
};

// QtTest runs this before the other slots, which take m_backup and m_data as set.
void TestMExcludeWidget::initTestCase() {
  // cleanPath() drops a trailing slash, which the next steps need: for /t/data the parent is /t
  // and appending "2" names /t/data2, while /t/data/ would give /t/data as its own parent.
  m_data = QDir::cleanPath(MWSettings::instance()->appDirLocation());
  QVERIFY(!m_data.isEmpty());
  m_backup = QFileInfo(m_data).path();
  for (const QString& f : {QStringLiteral("/notes.md"), QStringLiteral("/docs/a.txt"), QStringLiteral("/docs/b.txt")})
    QVERIFY(MolvoTest::writeFile(m_backup + f, "x"));
  QVERIFY(MolvoTest::writeFile(m_data + QStringLiteral("/db/sync.db"), "x"));
  // A sibling whose name begins with the data directory's name, to tell a true path check from a
  // comparison of leading characters.
  QVERIFY(MolvoTest::writeFile(m_data + QStringLiteral("2/keep.txt"), "x"));
}

// The button bar is visible exactly while changes are pending: it shows after the first tick and
// goes again once the same entry is ticked back, as the state then equals the starting one.
void TestMExcludeWidget::barFollowsTheChecks() {
  MountpointModel mounts;
  MExcludeWidget w(m_backup, &mounts);
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w, 20000));
  QVERIFY(listed(&w, m_backup).isValid());
  QCOMPARE(tree(&w)->rootIndex(), listed(&w, m_backup));
  QCOMPARE(w.findChild<QLabel*>(QStringLiteral("locationLabel"))->text(), m_backup);
  QVERIFY(!bar(&w)->isVisible());
  QVERIFY(toggle(&w, m_backup + QStringLiteral("/notes.md")));
  QVERIFY(bar(&w)->isVisible());
  tree(&w)->expand(listed(&w, m_backup + QStringLiteral("/docs")));
  // Two rows are a.txt and b.txt. This holds because neverAboveTheBackupFolder(), which adds
  // docs/inner, is declared later and so runs later.
  QTRY_VERIFY(tree(&w)->model()->rowCount(listed(&w, m_backup + QStringLiteral("/docs"))) == 2);
  MolvoTest::saveScreenshot(&w, QStringLiteral("exclusions-pending"));
  QVERIFY(toggle(&w, m_backup + QStringLiteral("/notes.md")));  // taken back
  QVERIFY(!bar(&w)->isVisible());
}

// Follows changes through a declined apply, an accepted one and the way back. Declining must lose
// nothing, and each accepted apply must send one signal with just the paths changed since the
// last.
void TestMExcludeWidget::applyHandsThePathsOnce() {
  MountpointModel mounts;
  QSignalSpy added(&mounts, &MountpointModel::excludesAdded);
  QSignalSpy removed(&mounts, &MountpointModel::excludesRemoved);
  MExcludeWidget w(m_backup, &mounts);
  w.show();
  QVERIFY(listed(&w, m_backup + QStringLiteral("/docs")).isValid());
  QVERIFY(toggle(&w, m_backup + QStringLiteral("/docs/a.txt")));
  QVERIFY(toggle(&w, m_backup + QStringLiteral("/notes.md")));
  // Leaving the backup takes the copies out of the account: asked first, and declined here.
  QStringList asked;
  // For the exclusion question 1 declines and 0 agrees. The answerer captures this variable by
  // reference, so setting it below changes the next answer.
  int answer = 1;
  Prompt::setAnswerer([&](const Prompt::Box& box) {
    asked << box.name;
    return answer;
  });
  // The answerer refers to local variables and must not outlive them. The guard is declared after
  // them and so is destroyed first, also when a failed check returns early.
  auto guard = qScopeGuard([] { Prompt::setAnswerer(nullptr); });
  QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("applyButton")), Qt::LeftButton);
  QTRY_COMPARE(asked, QStringList{QStringLiteral("exclude-from-backup")});
  QCOMPARE(added.count(), 0);
  // Declining keeps the ticks pending, so the second click on Apply has the same two paths to hand
  // over.
  QVERIFY(w.fileSystemModel()->hasChanges());
  answer = 0;
  QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("applyButton")), Qt::LeftButton);
  QTRY_COMPARE(added.count(), 1);
  QStringList paths = added.at(0).at(1).toStringList();
  // The test does not rely on the order in which the model collects the paths.
  paths.sort();
  QCOMPARE(paths, (QStringList{m_backup + QStringLiteral("/docs/a.txt"), m_backup + QStringLiteral("/notes.md")}));
  QCOMPARE(removed.count(), 0);
  QVERIFY(!w.fileSystemModel()->hasChanges());
  QVERIFY(!bar(&w)->isVisible());
  // Shown as left out now; ticking it again and applying puts it back, with nothing to ask.
  QCOMPARE(tree(&w)->model()->data(listed(&w, m_backup + QStringLiteral("/notes.md")), Qt::CheckStateRole).toInt(),
           int(Qt::Unchecked));
  QVERIFY(toggle(&w, m_backup + QStringLiteral("/notes.md")));
  asked.clear();
  QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("applyButton")), Qt::LeftButton);
  QTRY_COMPARE(removed.count(), 1);
  QVERIFY(asked.isEmpty());
  QCOMPARE(added.count(), 1);
  // Only the path ticked again is handed over; docs/a.txt stays excluded and must not appear.
  QCOMPARE(removed.at(0).at(1).toStringList(), QStringList{m_backup + QStringLiteral("/notes.md")});
}

// Closing with changes pending asks: keep the window open, drop them, or apply them.
void TestMExcludeWidget::closeAsksAboutPendingChanges_data() {
  QTest::addColumn<QList<int>>("answers");  // to the close question, then to the exclusion's
  QTest::addColumn<bool>("closed");
  QTest::addColumn<int>("handed");
  QTest::newRow("cancel keeps the window and its changes") << QList<int>{2} << false << 0;
  QTest::newRow("discard closes and hands nothing") << QList<int>{1} << true << 0;
  QTest::newRow("apply hands the change and closes") << QList<int>{0, 0} << true << 1;
  QTest::newRow("apply, then declining the exclusion, keeps the window") << QList<int>{0, 1} << false << 0;
}

// The row's answers are used up in the order of the questions, and the number of questions asked
// must match the number of answers given.
void TestMExcludeWidget::closeAsksAboutPendingChanges() {
  QFETCH(QList<int>, answers);
  QFETCH(bool, closed);
  QFETCH(int, handed);
  MountpointModel mounts;
  QSignalSpy added(&mounts, &MountpointModel::excludesAdded);
  QPointer<MExcludeWidget> w = new MExcludeWidget(m_backup, &mounts);
  w->show();
  QVERIFY(toggle(w, m_backup + QStringLiteral("/notes.md")));
  QStringList asked;
  Prompt::setAnswerer([&](const Prompt::Box& box) {
    asked << box.name;
    // asked already holds the current question, hence the - 1: with {0, 1} the close question gets
    // 0 and applies, then the exclusion question gets 1 and declines. A question beyond the list
    // gets 2, which cancels the close.
    return answers.value(asked.size() - 1, 2);
  });
  auto guard = qScopeGuard([] { Prompt::setAnswerer(nullptr); });
  w->close();
  QTRY_COMPARE(asked.size(), answers.size());
  QCOMPARE(asked.first(), QStringLiteral("exclusions-unapplied"));
  if (closed) {
    QTRY_VERIFY(w.isNull());
  } else {
    // Gives a wrongly scheduled deletion time to happen, as it would not show right after close().
    QTest::qWait(50);
    QVERIFY(!w.isNull());
    QVERIFY(w->isVisible());
    QVERIFY(w->fileSystemModel()->hasChanges());
    // The window stayed open, so it has not deleted itself and the test has to do it.
    delete w;
  }
  QCOMPARE(added.count(), handed);
}

// The two questions as the user sees them, answered by a click on their buttons.
void TestMExcludeWidget::questionsPictured() {
  MountpointModel mounts;
  QSignalSpy added(&mounts, &MountpointModel::excludesAdded);
  QPointer<MExcludeWidget> w = new MExcludeWidget(m_backup, &mounts);
  w->show();
  QVERIFY(QTest::qWaitForWindowExposed(w.data(), 20000));
  QVERIFY(toggle(w, m_backup + QStringLiteral("/notes.md")));
  // Finds whichever question is open now, or null. It is called again for each question, since the
  // second is a box of its own.
  auto box = [] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* m = qobject_cast<QMessageBox*>(top); m && m->isVisible()) return m;
    return static_cast<QMessageBox*>(nullptr);
  };
  // No answerer is set in this test, so Prompt shows real boxes. The button is chosen by its
  // visible text, and a missing one is named in the failure message.
  auto answer = [&](const QString& picture, const QString& button) {
    QMessageBox* m = nullptr;
    QTRY_VERIFY((m = box()));
    QVERIFY(QTest::qWaitForWindowExposed(m, 20000));
    MolvoTest::saveScreenshot(m, picture);
    QAbstractButton* chosen = nullptr;
    for (QAbstractButton* b : m->buttons())
      if (b->text() == button) chosen = b;
    QVERIFY2(chosen, qPrintable(button));
    chosen->click();
  };
  // Returns while the question is still open; otherwise the clicks below would never be reached.
  w->close();
  answer(QStringLiteral("exclusions-close-question"), QStringLiteral("Apply Changes"));
  answer(QStringLiteral("exclusions-exclude-question"), QStringLiteral("Exclude"));
  QTRY_VERIFY(w.isNull());
  QCOMPARE(added.count(), 1);
}

// Cancel drops the pending ticks and hides the bar but leaves the window open. The close that
// follows has nothing to ask about, and neither signal may have been sent by either step.
void TestMExcludeWidget::cancelAndCloseHandNothing() {
  MountpointModel mounts;
  QSignalSpy added(&mounts, &MountpointModel::excludesAdded);
  QSignalSpy removed(&mounts, &MountpointModel::excludesRemoved);
  QPointer<MExcludeWidget> w = new MExcludeWidget(m_backup, &mounts);
  w->show();
  QVERIFY(toggle(w, m_backup + QStringLiteral("/notes.md")));
  QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("CancelButton")), Qt::LeftButton);
  QVERIFY(!w->fileSystemModel()->hasChanges());
  QVERIFY(!bar(w)->isVisible());
  w->close();  // nothing pending: no question
  QTRY_VERIFY(w.isNull());
  QCOMPARE(added.count(), 0);
  QCOMPARE(removed.count(), 0);
}

// Each row's text is appended to m_data as it is, so "2" names the sibling directory and "/db" a
// folder inside.
void TestMExcludeWidget::dataDirectoryCannotChange_data() {
  QTest::addColumn<QString>("below");  // the path relative to the backup folder's parent of data
  QTest::addColumn<bool>("changes");
  QTest::newRow("the data directory") << QString() << false;
  QTest::newRow("below it") << QStringLiteral("/db") << false;
  QTest::newRow("a file below it") << QStringLiteral("/db/sync.db") << false;
  QTest::newRow("its \"2\" sibling") << QStringLiteral("2") << true;
  QTest::newRow("below the sibling") << QStringLiteral("2/keep.txt") << true;
}

// The client's data directory and what lies below it refuse the tick: toggle() returns false and
// nothing becomes pending. For the sibling both must be true, so one flag serves for both checks.
void TestMExcludeWidget::dataDirectoryCannotChange() {
  QFETCH(QString, below);
  QFETCH(bool, changes);
  MountpointModel mounts;
  MExcludeWidget w(m_backup, &mounts);
  const QString path = m_data + below;
  const QString folder = QFileInfo(path).path();
  QVERIFY(listed(&w, folder).isValid());
  QVERIFY(listed(&w, path).isValid());
  QCOMPARE(toggle(&w, path), changes);
  QCOMPARE(w.fileSystemModel()->hasChanges(), changes);
}

// The window shows the backup folder and what is below it, never what is above: "Up one
// level" leads back from a folder opened by a double click, as far as the backup folder.
void TestMExcludeWidget::neverAboveTheBackupFolder() {
  MountpointModel mounts;
  const QString root = m_backup + QStringLiteral("/docs");
  // Made before the window is built, so that the listing of docs includes it. It stays on disk for
  // the tests that follow.
  QVERIFY(QDir().mkpath(root + QStringLiteral("/inner")));
  MExcludeWidget w(root, &mounts);
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w, 20000));
  auto* up = w.findChild<QPushButton*>(QStringLiteral("levelUpButton"));
  auto* location = w.findChild<QLabel*>(QStringLiteral("locationLabel"));
  QCOMPARE(up->text(), QStringLiteral("Up one level"));
  QCOMPARE(location->text(), root);
  QVERIFY(!up->isEnabled());
  // The button is disabled at the backup folder, and a click on a disabled button must leave the
  // location as it is.
  QTest::mouseClick(up, Qt::LeftButton);
  QCOMPARE(location->text(), root);
  QCOMPARE(tree(&w)->rootIndex(), listed(&w, root));
  // Into a folder and back.
  emit tree(&w)->doubleClicked(listed(&w, root + QStringLiteral("/inner")));
  QCOMPARE(location->text(), root + QStringLiteral("/inner"));
  QVERIFY(up->isEnabled());
  // One step up from docs/inner is docs, the backup folder of this window, so the button is
  // disabled again.
  QTest::mouseClick(up, Qt::LeftButton);
  QCOMPARE(location->text(), root);
  QVERIFY(!up->isEnabled());
  // Double-clicking a file changes nothing.
  emit tree(&w)->doubleClicked(listed(&w, root + QStringLiteral("/a.txt")));
  QCOMPARE(location->text(), root);
  // It fits on the screen, its buttons with it.
  const QRect free = w.screen()->availableGeometry();
  // The size is put into the failure message, as the comparison alone would not tell by how much
  // the window is too large.
  QVERIFY2(w.height() <= free.height() && w.width() <= free.width(), qPrintable(QStringLiteral("%1x%2").arg(w.width()).arg(w.height())));
}

MOLVO_TEST_MAIN(TestMExcludeWidget)
#include "tst_mexcludewidget.moc"
