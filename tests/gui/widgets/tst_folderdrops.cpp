/*
 * Starts a whole client once, then drops a mixed list of URLs on a folder view wired to that
 * client's live model and compares the model's paths before and after. A drop passes from the
 * view's viewport through pathDropped to the model, and the new paths show up there some time
 * later, so the result is polled for. The account's write lock is switched on for one drop and off
 * again before the drops that count.
 */
#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QDir>
#include <QMimeData>
#include <QSignalSpy>
#include <QUrl>

#include "app/molvoworld.h"
#include "backup/coordinator/backupmanager.h"
#include "clientworld.h"
#include "gui/models/mountpointmodel.h"
#include "gui/prompt.h"
#include "gui/widgets/mwfolderdelegate.h"
#include "gui/widgets/mwfolderview.h"
#include "protocol/types/user.h"
#include "screenshot.h"
#include "server/accountinfo.h"
#include "server/applicationstate.h"
#include "testenv.h"

// Folders dropped on the backup list of the running client reach its backup-folder manager,
// which adds exactly the folders among them.
class TestFolderDrops : public QObject {
  Q_OBJECT

  MolvoTest::ClientWorld client;
  // Null until initTestCase has started the client; the tests reach the model and the coordinator
  // through it.
  MolvoWorld* world = nullptr;

  // Plays a drag by hand: the enter event comes first, as in a real drag, and both go to the
  // viewport, where an item view gets its drops. sendEvent returns after delivery, so the mime
  // data on the stack lives long enough.
  static void drop(mwFolderView& view, const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    const QPoint at = view.viewport()->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &enter);
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &dropped);
  }
  // Changes the shared application state, so a test that locks the account has to unlock it for
  // what follows.
  static void setWriteLocked(bool locked) {
    Molvo::AccountInfo info = Molvo::ApplicationState::accountInfo();
    Mftp::User user;
    user.username = QStringLiteral("ann");
    user.capacity = qint64(1) << 34;
    user.writeLocked = locked;
    info.update(user);
    Molvo::ApplicationState::setAccountInfo(info);
  }

 private slots:
  void initTestCase() {
    QString why;
    // Prompts get the answer 0 at once, so no dialog can hold up a run with nobody at the screen.
    QVERIFY2(client.start(&why, [] { Prompt::setAnswerer([](const Prompt::Box&) { return 0; }); }), qPrintable(why));
    world = client.world();
    QVERIFY2(client.waitForStartup(&why), qPrintable(why));
    QTRY_VERIFY_WITH_TIMEOUT(world->backupCoordinator() && world->backupCoordinator()->isBuilt(), 20000);
  }

  void droppedFoldersAreAdded() {
    MountpointModel* model = world->mountpointModel();
    const QStringList before = model->paths();
    const QString dir = MolvoTest::makeTempFolder(QStringLiteral("drops"));
    for (const char* name : {"Photos", "Letters", "Music"}) QVERIFY(QDir().mkpath(dir + "/" + name));
    QVERIFY(MolvoTest::writeFile(dir + "/notes.txt", "n"));
    mwFolderView view;
    view.setDragDropMode(QAbstractItemView::DropOnly);
    mwFolderDelegate delegate(model);
    delegate.view = &view;
    view.setItemDelegate(&delegate);
    view.setModel(model);
    connect(&view, &mwFolderView::pathDropped, model, &MountpointModel::drop);
    view.resize(700, 360);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view, 20000));

    // A good folder dropped while locked must give one write_locked. The pathDropped spy is made
    // after this, so its count of 3 covers the second drop alone.
    setWriteLocked(true);
    QSignalSpy locked(&view, &mwFolderView::write_locked);
    drop(view, {QUrl::fromLocalFile(dir + "/Photos")});
    QCOMPARE(locked.count(), 1);
    setWriteLocked(false);

    QSignalSpy dropped(&view, &mwFolderView::pathDropped);
    // Six URLs, three of them folders on disk: the text file, the missing path and the web address
    // drop out, and "Letters/" must arrive without its trailing slash.
    drop(view, {QUrl::fromLocalFile(dir + "/Photos"), QUrl::fromLocalFile(dir + "/notes.txt"),
                QUrl::fromLocalFile(dir + "/missing"), QUrl(QStringLiteral("https://example.com/Letters")),
                QUrl::fromLocalFile(dir + "/Letters/"), QUrl::fromLocalFile(dir + "/Music")});
    QCOMPARE(dropped.count(), 3);
    QStringList expected = before;
    expected << dir + "/Photos" << dir + "/Letters" << dir + "/Music";
    expected.sort();
    // Waiting for the size alone would miss a folder too many that arrives late, so the test waits
    // 200 ms more before it compares the exact lists.
    QTRY_VERIFY_WITH_TIMEOUT(model->paths().size() >= expected.size(), 20000);
    QTest::qWait(200);
    QStringList paths = model->paths();
    paths.sort();
    QCOMPARE(paths, expected);
    QVERIFY(!MolvoTest::saveScreenshot(&view, QStringLiteral("folderview-dropped")).isEmpty());
  }
};

MOLVO_TEST_MAIN(TestFolderDrops)
#include "tst_folderdrops.moc"
