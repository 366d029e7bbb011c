#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>

#include "../../remotetree.h"
#include "gui/dialogs/mfullscreenimageviewer.h"
#include "gui/dialogs/mwfiledetaildialog.h"
#include "gui/models/imageloader.h"
#include "gui/widgets/mdoubleclicklabel.h"
#include "gui/widgets/mlabelbutton.h"
#include "screenshot.h"

// The detail dialog and the full-screen viewer over real listings of the emulator's file
// service, with the process's image loader fetching through the file protocol.
class TestFileDetailDialog : public QObject {
  Q_OBJECT

  RemoteTree rt;
  std::unique_ptr<treeModel> model;
  treeItem* pics = nullptr;
  treeItem* single = nullptr;
  treeItem* docs = nullptr;
  QString cache;

  // Thumbnail (mode=thumb) or full-size (mode=bin) requests that named the file.
  int requestsFor(const QString& name, const QString& mode) const {
    int n = 0;
    for (const emu::Request& r : rt.fx.emu.requests())
      if (r.path.endsWith(QLatin1Char('/') + name) && r.queryItem(QStringLiteral("mode")) == mode) ++n;
    return n;
  }
  QModelIndex indexOf(treeItem* folder, const QString& name) {
    return model->indexOf(RemoteTree::child(folder, name));
  }
  // The main window stand-in the dialog lies over.
  struct Main {
    QWidget window;
    Main() {
      window.resize(900, 700);
      window.show();
      window.activateWindow();  // no window manager here: the shortcuts need it active
      (void)QTest::qWaitForWindowActive(&window, 20000);
    }
  };
  mwFileDetailDialog* open(Main& main, const QModelIndex& index) {
    auto* dialog = new mwFileDetailDialog(model.get(), index, model->getItem(index), main.window.size(), &main.window);
    dialog->setDotsInterval(20);
    // As the main window answers: the revisions are fetched, added, announced.
    connect(dialog, &mwFileDetailDialog::loadRevisions, this, [this, dialog](QString, QModelIndex i) {
      treeItem* item = model->getItem(i);
      rt.expand(model.get(), item);
      dialog->modelRefreshed(i);
    });
    dialog->show();
    return dialog;
  }
  void waitForThumb(const QString& md5) {
    QTRY_VERIFY_WITH_TIMEOUT(treeModel::imageLoader->hasImage(md5, MImageLarge), 10000);
  }

 private slots:
  void initTestCase() {
    QVERIFY(rt.setUp());
    cache = MolvoTest::makeTempFolder(QStringLiteral("thumbs"));
    treeModel::imageLoader = new ImageLoader(cache, qApp);
    emu::Account& a = rt.account();
    a.putFile(QStringLiteral("/laptop/Docs/Pics/a.jpg"), RemoteTree::jpeg(Qt::red, 640, 480), 1700000000);
    a.putFile(QStringLiteral("/laptop/Docs/Pics/a.jpg"), RemoteTree::jpeg(Qt::darkRed, 640, 480), 1700000100);
    a.putFile(QStringLiteral("/laptop/Docs/Pics/b <b>&amp; x.jpg"), RemoteTree::jpeg(Qt::green, 640, 480));
    a.putFile(QStringLiteral("/laptop/Docs/Pics/notes.txt"), "n");
    a.putFile(QStringLiteral("/laptop/Docs/Pics/c.jpg"), RemoteTree::jpeg(Qt::blue, 480, 640));
    a.putFile(QStringLiteral("/laptop/Docs/Single/only.png"), RemoteTree::jpeg(Qt::yellow));
    a.putFile(QStringLiteral("/laptop/Docs/Single/readme.txt"), "r");
    a.putFile(QStringLiteral("/laptop/Docs/Broken/bad.jpg"), RemoteTree::jpeg(Qt::cyan));
    a.putFile(QStringLiteral("/laptop/Docs/Broken/huge.jpg"), RemoteTree::jpeg(Qt::magenta));
    a.putFile(QStringLiteral("/laptop/Docs/report.pdf"), "pdf");
    model = rt.model();
    treeItem* laptop = rt.expand(model.get(), model->getItem(model->index(0, 0)));
    docs = rt.expand(model.get(), RemoteTree::child(laptop, QStringLiteral("Docs")));
    pics = rt.expand(model.get(), RemoteTree::child(docs, QStringLiteral("Pics")));
    single = rt.expand(model.get(), RemoteTree::child(docs, QStringLiteral("Single")));
    QVERIFY(pics && single);
  }
  void cleanup() {
    rt.fx.emu.clearFaults();
    emu::Browse::of(rt.fx.emu).thumbFault = emu::Browse::None;
  }

  // Opening fetches the preview, then both neighbours; the arrow keys step round the folder
  // past ".." and the text file; a cached neighbour is shown at once without a request.
  void steppingThroughAFolder() {
    Main main;
    QVERIFY(QTest::qWaitForWindowExposed(&main.window, 20000));
    rt.fx.emu.clearRequests();
    const QModelIndex a = indexOf(pics, QStringLiteral("a.jpg"));
    mwFileDetailDialog* dialog = open(main, a);
    QPointer<mwFileDetailDialog> guard(dialog);
    QCOMPARE(dialog->filenameLabel()->text(), QString("a.jpg"));
    QCOMPARE(dialog->filenameLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(dialog->filepathValue()->text(), QString("/laptop/Docs/Pics"));
    QVERIFY(dialog->previewDotsRunning());
    QTRY_VERIFY(dialog->tableView()->isVisible());
    waitForThumb(dialog->item()->md5());
    QTRY_VERIFY(!dialog->preview()->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(!dialog->previewDotsRunning());
    // both neighbours asked for once the preview came: "b ..." next, "c.jpg" before (round)
    QTRY_COMPARE(requestsFor(QStringLiteral("b <b>&amp; x.jpg"), QStringLiteral("thumb")), 1);
    QTRY_COMPARE(requestsFor(QStringLiteral("c.jpg"), QStringLiteral("thumb")), 1);
    QCOMPARE(requestsFor(QStringLiteral("a.jpg"), QStringLiteral("thumb")), 1);
    waitForThumb(model->getItem(indexOf(pics, QStringLiteral("c.jpg")))->md5());
    waitForThumb(model->getItem(indexOf(pics, QStringLiteral("b <b>&amp; x.jpg")))->md5());
    QVERIFY(!MolvoTest::saveScreenshot(&main.window, QStringLiteral("filedetail-image")).isEmpty());

    QTest::keyClick(&main.window, Qt::Key_Right);
    QCOMPARE(dialog->item()->name(), QString("b <b>&amp; x.jpg"));
    QCOMPARE(dialog->filenameLabel()->text(), QString("b <b>&amp; x.jpg"));
    QTest::keyClick(&main.window, Qt::Key_Right);  // past notes.txt
    QCOMPARE(dialog->item()->name(), QString("c.jpg"));
    QTest::keyClick(&main.window, Qt::Key_Right);  // round, past ".."
    QCOMPARE(dialog->item()->name(), QString("a.jpg"));
    QTest::keyClick(&main.window, Qt::Key_Left);
    QCOMPARE(dialog->item()->name(), QString("c.jpg"));
    QTest::qWait(100);
    QCOMPARE(requestsFor(QStringLiteral("a.jpg"), QStringLiteral("thumb")), 1);  // all from the cache
    QCOMPARE(requestsFor(QStringLiteral("b <b>&amp; x.jpg"), QStringLiteral("thumb")), 1);
    QCOMPARE(requestsFor(QStringLiteral("c.jpg"), QStringLiteral("thumb")), 1);

    QSignalSpy closed(dialog, &mwFileDetailDialog::closedByUser);
    QTest::keyClick(&main.window, Qt::Key_Escape);
    QCOMPARE(closed.count(), 1);
    QTRY_VERIFY(!guard);
  }

  // A late answer for the file stepped away from changes nothing: the table keeps the file
  // shown, and Download fetches a revision of that file.
  void lateRefreshOfThePreviousFile() {
    Main main;
    QVERIFY(QTest::qWaitForWindowExposed(&main.window, 20000));
    const QModelIndex a = indexOf(pics, QStringLiteral("a.jpg"));
    treeItem* aItem = model->getItem(a);
    auto* dialog = new mwFileDetailDialog(model.get(), a, aItem, main.window.size(), &main.window);
    QSignalSpy loads(dialog, &mwFileDetailDialog::loadRevisions);
    dialog->show();
    if (!aItem->hasGottenRevisions()) QTRY_COMPARE(loads.count(), 1);
    dialog->nextButton()->click();  // to "b ...", whose revisions come first
    const QModelIndex b = dialog->currentIndex();
    rt.expand(model.get(), model->getItem(b));
    dialog->modelRefreshed(b);
    QCOMPARE(dialog->tableView()->rootIndex().data().toString(), QString("b <b>&amp; x.jpg"));
    rt.expand(model.get(), aItem);
    dialog->modelRefreshed(a);  // late, for the file before
    QCOMPARE(dialog->tableView()->rootIndex().data().toString(), QString("b <b>&amp; x.jpg"));
    QVERIFY(!MolvoTest::saveScreenshot(&main.window, QStringLiteral("filedetail-revisions")).isEmpty());
    QSignalSpy downloads(dialog, &mwFileDetailDialog::startDownloading);
    QWidget* row = dialog->tableView()->indexWidget(dialog->tableView()->model()->index(0, 3, dialog->tableView()->rootIndex()));
    QVERIFY(row);
    auto* download = row->findChild<QPushButton*>(QStringLiteral("downloadButton"));
    QVERIFY(download);
    QCOMPARE(download->text(), QString("Download"));
    QCOMPARE(row->findChild<QPushButton*>(QStringLiteral("shareButton"))->text(), QString("Share"));
    QTest::mouseClick(download, Qt::LeftButton);
    QCOMPARE(downloads.count(), 1);
    const QModelIndex revision = downloads.at(0).at(0).value<QModelIndex>();
    QCOMPARE(revision.parent(), b.sibling(b.row(), 0));
    QVERIFY(model->getItem(revision)->isRevision());
    QVERIFY(dialog->isHidden());
  }

  // A 500 on the preview: four retries, then it gives up (and says so in the preview); the
  // errors of another file's request are not counted. A huge declared size is an error too.
  void previewErrors_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("huge");
    QTest::newRow("500") << "bad.jpg" << false;
    QTest::newRow("huge dimensions") << "huge.jpg" << true;
  }
  void previewErrors() {
    QFETCH(QString, name);
    QFETCH(bool, huge);
    treeItem* broken = rt.expand(model.get(), RemoteTree::child(docs, QStringLiteral("Broken")));
    const QModelIndex index = indexOf(broken, name);
    rt.expand(model.get(), model->getItem(index));  // its revisions, before the faults
    rt.fx.emu.clearRequests();
    if (huge) {
      emu::Browse::of(rt.fx.emu).thumbFault = emu::Browse::HugeDimensions;
    } else {
      emu::FaultRule rule;
      rule.role = emu::Role::FileSystem;
      rule.method = "GET";
      rule.path = QStringLiteral("/mfs/%1/laptop/Docs/Broken/%2").arg(rt.user(), name);
      rule.fault = emu::Fault::withStatus(500, "down");
      rt.fx.emu.addFault(rule);
    }
    Main main;
    mwFileDetailDialog* dialog = open(main, index);
    const QString path = dialog->item()->fullPath();
    // another requester's failure first: not this dialog's business
    QMetaObject::invokeMethod(treeModel::imageLoader, "errorLoadingImage", Q_ARG(QString, QStringLiteral("x/y.jpg")),
                              Q_ARG(QString, QStringLiteral("0123456789abcdef0123456789abcdef")), Q_ARG(QString, QStringLiteral("x")));
    QTRY_VERIFY_WITH_TIMEOUT(dialog->givenUp(), 15000);
    QTest::qWait(200);
    QCOMPARE(dialog->errorCount(), 5);
    QCOMPARE(requestsFor(name, QStringLiteral("thumb")), 5);
    QCOMPARE(dialog->preview()->text(), QString("No preview"));
    QVERIFY(!treeModel::imageLoader->hasImage(dialog->item()->md5(), MImageLarge));
    if (!huge) QVERIFY(!MolvoTest::saveScreenshot(&main.window, QStringLiteral("filedetail-giving-up")).isEmpty());
    Q_UNUSED(path);
    dialog->closeButton()->click();
  }

  // The only image of a folder: stepping keeps it and nothing is preloaded.
  void singleImage() {
    Main main;
    const QModelIndex only = indexOf(single, QStringLiteral("only.png"));
    mwFileDetailDialog* dialog = open(main, only);
    waitForThumb(dialog->item()->md5());
    rt.fx.emu.clearRequests();
    dialog->nextButton()->click();
    QCOMPARE(dialog->currentIndex(), only);
    dialog->prevButton()->click();
    QCOMPARE(dialog->currentIndex(), only);
    QTest::qWait(100);
    QCOMPARE(rt.fx.emu.requests().size(), 0);
    dialog->closeButton()->click();
  }

  // Search results have no ".." row: Next from the last image wraps to row 0.
  void searchResults() {
    bool ok = false;
    QList<MWFile*> found = rt.search(QStringLiteral(".jpg"), &ok);
    QVERIFY(ok);
    const int row = model->addSearchResult(found, QStringLiteral(".jpg"));
    qDeleteAll(found);
    treeItem* root = model->getItem(model->index(row, 0));
    QVERIFY(root->childCount() >= 3);
    const QModelIndex last = model->indexOf(root->child(root->childCount() - 1));
    Main main;
    mwFileDetailDialog* dialog = open(main, last);
    QCOMPARE(dialog->getNextImage(last), model->indexOf(root->child(0)));
    dialog->nextButton()->click();
    QCOMPARE(dialog->currentIndex(), model->indexOf(root->child(0)));
    QVERIFY(dialog->item()->isSearchResult());
    dialog->closeButton()->click();
  }

  // A file that is not an image: no preview, no strip, a lower box, no shortcuts; the
  // location of an archive path loses its first six characters; the veil's margins round up.
  void notAnImageAndGeometry() {
    Main main;
    QVERIFY(QTest::qWaitForWindowExposed(&main.window, 20000));
    const QModelIndex pdf = indexOf(docs, QStringLiteral("report.pdf"));
    mwFileDetailDialog* dialog = open(main, pdf);
    QVERIFY(dialog->preview()->isHidden());
    QVERIFY(!dialog->nextButton()->isVisible());
    QVERIFY(dialog->contextActions().isEmpty());
    QCOMPARE(dialog->veil()->contentsMargins(), QMargins(145, 200, 145, 200));
    QTRY_VERIFY(dialog->tableView()->isVisible());
    QVERIFY(!MolvoTest::saveScreenshot(&main.window, QStringLiteral("filedetail-document")).isEmpty());
    QSignalSpy closed(dialog, &mwFileDetailDialog::closedByUser);
    QTest::keyClick(&main.window, Qt::Key_Escape);
    QCOMPARE(closed.count(), 0);
    dialog->setupLocation(QStringLiteral("/Molvo/archive/2020"));
    QCOMPARE(dialog->filepathValue()->text(), QString("/archive/2020"));
    dialog->setupLocation(QStringLiteral("/Molvo/Archived stuff"));
    QCOMPARE(dialog->filepathValue()->text(), QString("/Archived stuff"));
    QCOMPARE(mwFileDetailDialog::folderOf(QStringLiteral("ann/laptop/Docs/a.txt")), QString("/laptop/Docs"));
    dialog->closeButton()->click();
    QCOMPARE(closed.count(), 1);

    const QModelIndex a = indexOf(pics, QStringLiteral("a.jpg"));
    mwFileDetailDialog exact(model.get(), a, model->getItem(a), QSize(610, 610), nullptr);
    QCOMPARE(exact.veil()->contentsMargins(), QMargins(0, 0, 0, 0));
    mwFileDetailDialog wider(model.get(), a, model->getItem(a), QSize(611, 611), nullptr);
    QCOMPARE(wider.veil()->contentsMargins(), QMargins(1, 1, 1, 1));
  }

  // The viewer: a cached full-size image is shown at once without a request and without
  // preloading; otherwise the thumbnail first, then the original, then both neighbours.
  void viewer() {
    const QModelIndex a = indexOf(pics, QStringLiteral("a.jpg"));
    treeItem* aItem = model->getItem(a);
    waitForThumb(aItem->md5());
    rt.fx.emu.clearRequests();
    auto* v = new MFullScreenImageViewer(a, model.get(), aItem);
    QPointer<MFullScreenImageViewer> guard(v);
    v->resize(800, 600);
    v->show();
    v->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(v, 20000));
    QTRY_VERIFY(!v->imageLabel()->pixmap(Qt::ReturnByValue).isNull());  // the thumbnail
    QTRY_VERIFY_WITH_TIMEOUT(treeModel::imageLoader->hasImage(aItem->md5(), MImageOriginal), 10000);
    QTRY_COMPARE(requestsFor(QStringLiteral("c.jpg"), QStringLiteral("bin")), 1);
    QTRY_COMPARE(requestsFor(QStringLiteral("b <b>&amp; x.jpg"), QStringLiteral("bin")), 1);
    QCOMPARE(requestsFor(QStringLiteral("a.jpg"), QStringLiteral("bin")), 1);
    QTRY_VERIFY(v->imageLabel()->pixmap(Qt::ReturnByValue).width() > 300);
    QVERIFY(!MolvoTest::saveScreenshot(v, QStringLiteral("viewer")).isEmpty());

    // Stepping finds the preloaded original.
    QTest::keyClick(v, Qt::Key_Right);
    QCOMPARE(v->item()->name(), QString("b <b>&amp; x.jpg"));
    QTRY_VERIFY_WITH_TIMEOUT(treeModel::imageLoader->hasImage(v->item()->md5(), MImageOriginal), 10000);

    QSignalSpy closed(v, &MFullScreenImageViewer::closedByUser);
    QTest::keyClick(v, Qt::Key_Escape);
    QCOMPARE(closed.count(), 1);
    QTRY_VERIFY(!guard);

    // Cached original: no request at all.
    rt.fx.emu.clearRequests();
    auto* cached = new MFullScreenImageViewer(a, model.get(), aItem);
    QPointer<MFullScreenImageViewer> g2(cached);
    cached->resize(640, 480);
    cached->show();
    cached->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(cached, 20000));
    QTRY_VERIFY(!cached->imageLabel()->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(!cached->dotsRunning());
    QTest::qWait(150);
    QCOMPARE(rt.fx.emu.requests().size(), 0);
    QSignalSpy closedByReturn(cached, &MFullScreenImageViewer::closedByUser);
    QTest::keyClick(cached, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(closedByReturn.count(), 1);
    QTRY_VERIFY(!g2);

    auto* clicked = new MFullScreenImageViewer(a, model.get(), aItem);
    QPointer<MFullScreenImageViewer> g3(clicked);
    clicked->show();
    QVERIFY(QTest::qWaitForWindowExposed(clicked, 20000));
    QSignalSpy closedByClick(clicked, &MFullScreenImageViewer::closedByUser);
    QTest::mouseDClick(clicked->imageLabel(), Qt::LeftButton);
    QCOMPARE(closedByClick.count(), 1);
    QTRY_VERIFY(!g3);
  }

  // A double click on the preview opens the viewer on the file shown; the dialog keeps its file.
  void previewOpensTheViewer() {
    Main main;
    const QModelIndex c = indexOf(pics, QStringLiteral("c.jpg"));
    mwFileDetailDialog* dialog = open(main, c);
    QVERIFY(QTest::qWaitForWindowExposed(&main.window, 20000));
    QTest::mouseDClick(dialog->preview(), Qt::LeftButton);
    QTRY_VERIFY(dialog->viewer());
    QCOMPARE(dialog->viewer()->item()->name(), QString("c.jpg"));
    QVERIFY(dialog->viewer()->isFullScreen());
    dialog->viewer()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog->viewer(), 20000));
    QTest::keyClick(dialog->viewer(), Qt::Key_Escape);
    QTRY_VERIFY(!dialog->viewer());
    QCOMPARE(dialog->item()->name(), QString("c.jpg"));
    dialog->closeButton()->click();
  }
};

MOLVO_TEST_MAIN(TestFileDetailDialog)
#include "tst_mwfiledetaildialog.moc"
