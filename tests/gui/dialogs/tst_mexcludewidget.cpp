#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeView>
#define MOLVO_TEST_APPLICATION QApplication
#include <QtTest>

#include "gui/dialogs/mexcludewidget.h"
#include "gui/models/mfilesystemmodel.h"
#include "gui/models/mountpointmodel.h"
#include "screenshot.h"
#include "settings/mwsettings.h"
#include "testenv.h"

namespace {

QWidget* bar(MExcludeWidget* w) { return w->findChild<QWidget*>(QStringLiteral("bottomButtonBar")); }
QTreeView* tree(MExcludeWidget* w) { return w->findChild<QTreeView*>(QStringLiteral("treeView")); }

// Lists the folders down to the entry and waits for their entries; the view's index of it.
QModelIndex listed(MExcludeWidget* w, const QString& path) {
  MFileSystemModel* m = w->fileSystemModel();
  const QString parent = QFileInfo(path).path();
  if (parent != path && parent.size() > 1) listed(w, parent);
  const QModelIndex source = m->index(path, 0);
  if (!source.isValid()) return QModelIndex();
  if (m->isDir(source) && m->getItem(source)->loadState() != MFileSystemItem::LoadState::Loaded) {
    if (m->canFetchMore(source)) m->fetchMore(source);
    QSignalSpy loaded(m, &MFileSystemModel::directoryLoaded);
    for (int n = 0; n < 100 && m->getItem(source)->loadState() != MFileSystemItem::LoadState::Loaded; ++n)
      loaded.wait(100);
  }
  const auto* proxy = static_cast<const QSortFilterProxyModel*>(tree(w)->model());
  return proxy->mapFromSource(m->index(path, 0));
}

// Ticks or clears the entry's box, as a click in the view does.
bool toggle(MExcludeWidget* w, const QString& path) {
  QAbstractItemModel* view = tree(w)->model();
  const QModelIndex i = listed(w, path);
  const bool checked = view->data(i, Qt::CheckStateRole).toInt() == Qt::Checked;
  return view->setData(i, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

}  // namespace

class TestMExcludeWidget : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void barFollowsTheChecks();
  void applyHandsThePathsOnce();
  void cancelAndCloseHandNothing();
  void dataDirectoryCannotChange_data();
  void dataDirectoryCannotChange();
  void levelUpToTheTop();

 private:
  QString m_backup;  // the backup folder, which holds the client's data directory
  QString m_data;
};

void TestMExcludeWidget::initTestCase() {
  m_data = QDir::cleanPath(MWSettings::instance()->appDirLocation());
  QVERIFY(!m_data.isEmpty());
  m_backup = QFileInfo(m_data).path();
  for (const QString& f : {QStringLiteral("/notes.md"), QStringLiteral("/docs/a.txt"), QStringLiteral("/docs/b.txt")})
    QVERIFY(MolvoTest::writeFile(m_backup + f, "x"));
  QVERIFY(MolvoTest::writeFile(m_data + QStringLiteral("/db/sync.db"), "x"));
  QVERIFY(MolvoTest::writeFile(m_data + QStringLiteral("2/keep.txt"), "x"));
}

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
  QTRY_VERIFY(tree(&w)->model()->rowCount(listed(&w, m_backup + QStringLiteral("/docs"))) == 2);
  MolvoTest::saveScreenshot(&w, QStringLiteral("exclusions-pending"));
  QVERIFY(toggle(&w, m_backup + QStringLiteral("/notes.md")));  // taken back
  QVERIFY(!bar(&w)->isVisible());
}

void TestMExcludeWidget::applyHandsThePathsOnce() {
  MountpointModel mounts;
  QSignalSpy added(&mounts, &MountpointModel::excludesAdded);
  QSignalSpy removed(&mounts, &MountpointModel::excludesRemoved);
  MExcludeWidget w(m_backup, &mounts);
  w.show();
  QVERIFY(listed(&w, m_backup + QStringLiteral("/docs")).isValid());
  QVERIFY(toggle(&w, m_backup + QStringLiteral("/docs/a.txt")));
  QVERIFY(toggle(&w, m_backup + QStringLiteral("/notes.md")));
  QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("applyButton")), Qt::LeftButton);
  QCOMPARE(added.count(), 1);
  QStringList paths = added.at(0).at(1).toStringList();
  paths.sort();
  QCOMPARE(paths, (QStringList{m_backup + QStringLiteral("/docs/a.txt"), m_backup + QStringLiteral("/notes.md")}));
  QCOMPARE(removed.count(), 0);
  QVERIFY(!w.fileSystemModel()->hasChanges());
  QVERIFY(!bar(&w)->isVisible());
  // Shown as left out now; ticking it again and applying puts it back.
  QCOMPARE(tree(&w)->model()->data(listed(&w, m_backup + QStringLiteral("/notes.md")), Qt::CheckStateRole).toInt(),
           int(Qt::Unchecked));
  QVERIFY(toggle(&w, m_backup + QStringLiteral("/notes.md")));
  QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("applyButton")), Qt::LeftButton);
  QCOMPARE(added.count(), 1);
  QCOMPARE(removed.count(), 1);
  QCOMPARE(removed.at(0).at(1).toStringList(), QStringList{m_backup + QStringLiteral("/notes.md")});
}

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
  QVERIFY(toggle(w, m_backup + QStringLiteral("/notes.md")));
  w->close();  // with a change pending
  QTRY_VERIFY(w.isNull());
  QCOMPARE(added.count(), 0);
  QCOMPARE(removed.count(), 0);
}

void TestMExcludeWidget::dataDirectoryCannotChange_data() {
  QTest::addColumn<QString>("below");  // the path relative to the backup folder's parent of data
  QTest::addColumn<bool>("changes");
  QTest::newRow("the data directory") << QString() << false;
  QTest::newRow("below it") << QStringLiteral("/db") << false;
  QTest::newRow("a file below it") << QStringLiteral("/db/sync.db") << false;
  QTest::newRow("its \"2\" sibling") << QStringLiteral("2") << true;
  QTest::newRow("below the sibling") << QStringLiteral("2/keep.txt") << true;
}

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

void TestMExcludeWidget::levelUpToTheTop() {
  MountpointModel mounts;
  MExcludeWidget w(m_backup + QStringLiteral("/docs"), &mounts);
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w, 20000));
  auto* up = w.findChild<QPushButton*>(QStringLiteral("levelUpButton"));
  auto* location = w.findChild<QLabel*>(QStringLiteral("locationLabel"));
  QCOMPARE(up->text(), QStringLiteral("Up one level"));
  QTest::mouseClick(up, Qt::LeftButton);
  QCOMPARE(location->text(), m_backup);
  auto* upBar = w.findChild<QWidget*>(QStringLiteral("levelUpBar"));
  int steps = 0;
  while (upBar->isVisible() && steps++ < 64) QTest::mouseClick(up, Qt::LeftButton);
  QVERIFY(!upBar->isVisible());
  QVERIFY(!tree(&w)->rootIndex().isValid());
  // Double-clicking a file changes nothing.
  const QModelIndex file = listed(&w, m_backup + QStringLiteral("/docs/a.txt"));
  emit tree(&w)->doubleClicked(file);
  QCOMPARE(w.fileSystemModel()->currentPath(), m_backup + QStringLiteral("/docs"));
}

MOLVO_TEST_MAIN(TestMExcludeWidget)
#include "tst_mexcludewidget.moc"
