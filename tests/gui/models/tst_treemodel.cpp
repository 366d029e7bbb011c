#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QSignalSpy>
#include <QThread>
#include <QXmlStreamReader>

#include "../protocol/transferfixture.h"
#include "emulator/browse.h"
#include "emulator/fileservice.h"
#include "gui/models/imageloader.h"
#include "gui/models/mwfolder.h"
#include "gui/models/searchresultparser.h"
#include "gui/models/treemodel.h"
#include "protocol/core/stub.h"
#include "settings/mwsettings.h"

// The remote tree, fed from real listings of the file service, as its views see it.
class TestTreeModel : public QObject {
  Q_OBJECT

  TransferFixture fx;
  std::shared_ptr<Mftp::stub> stub;

  static QString user() { return TokenFixture::get().user; }

  // A GET through the file protocol, read as a listing.
  MWFolder listing(const QString& path) {
    QByteArray body;
    Error error(Error::UnkownError, QStringLiteral("no answer"));
    bool done = false;
    stub->get_data(path, [&](QByteArray b, Error e) {
      body = b;
      error = e;
      done = true;
    });
    emu::Emulator::waitFor([&] { return done; }, 20000);
    MWFolder f;
    if (error.type() != Error::NoError) {
      f.error = true;
      f.errorText = error.errorString();
      return f;
    }
    QXmlStreamReader reader(body);
    return MWFolder(&reader);
  }

  // The bytes of a GET through the file protocol.
  QByteArray body(const QString& path) {
    QByteArray out;
    bool done = false;
    stub->get_data(path, [&](QByteArray b, Error) {
      out = b;
      done = true;
    });
    emu::Emulator::waitFor([&] { return done; }, 20000);
    return out;
  }

  // One page of a search, run as the search field runs it: on a thread of its own.
  struct Page {
    QList<MWFile*> files;
    bool ok = false;
    bool completed = false;
  };
  Page search(const QString& text, int first, bool cancel = false) {
    auto* parser = new searchResultParser;
    parser->searchText = text;
    parser->first = first;
    auto* thread = new QThread;
    parser->moveToThread(thread);
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    QSignalSpy ended(thread, &QThread::finished);
    thread->start();
    Page page;
    // The answer is taken only while this call runs: a search that outlives a timed-out wait
    // must not write into a page that is gone.
    QObject answerContext;
    connect(parser, &searchResultParser::completedSearch, &answerContext, [&](QList<MWFile*> files, bool ok, QString) {
      page.files = files;
      page.ok = ok;
      page.completed = true;
    });
    QMetaObject::invokeMethod(parser, "startParsing", Qt::QueuedConnection);
    if (cancel) parser->cancel();
    emu::Emulator::waitFor([&] { return ended.count() > 0; }, 20000);
    [&] { QVERIFY2(ended.count() > 0, "the search thread did not end"); }();
    QCoreApplication::processEvents();
    return page;
  }

  static QByteArray jpeg(QColor colour) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    image.save(&b, "JPG");
    return out;
  }

 private slots:
  void initTestCase() {
    QVERIFY(fx.setUp());
    Mftp::initialize_stubs();
    stub = Mftp::stub::create();
    MWSettings::instance()->setUname(fx.emu.account().user.username);
    emu::Account& a = fx.emu.account();
    a.putFile(QStringLiteral("/laptop/Docs/a.txt"), "alpha", 1700000000);
    a.putFile(QStringLiteral("/laptop/Docs/a.txt"), "alpha 2", 1700000100);
    a.putFile(QStringLiteral("/laptop/Docs/Sub/c.txt"), "gamma");
    a.putFile(QStringLiteral("/laptop/Docs/Old/d.txt"), "delta");
    a.remove(QStringLiteral("/laptop/Docs/Old"));
    a.putFile(QStringLiteral("/laptop/Docs/up.txt"), "uploading")->attributes.insert("incomplete", true);
    a.putFile(QStringLiteral("/laptop/Docs/a+b&c#d %ü.txt"), "odd");
    a.putFile(QStringLiteral("/laptop/Docs/photo.jpg"), jpeg(Qt::red));
    for (int i = 0; i < 150; ++i) a.putFile(QStringLiteral("/laptop/Docs/Many/match-%1.txt").arg(i, 3, 10, QLatin1Char('0')), "m");
    for (int i = 0; i < 100; ++i) a.putFile(QStringLiteral("/laptop/Docs/Exact/even-%1.txt").arg(i, 3, 10, QLatin1Char('0')), "e");
  }
  void cleanupTestCase() { stub.reset(); }

  // From the root listing down: devices and special roots on top, ".." first in each folder,
  // deleted marks carried down, revisions below a file; every change as a view expects it.
  void realListings() {
    const MWFolder rootListing = listing(QLatin1Char('/') + fx.emu.account().user.username);
    QVERIFY2(!rootListing.error, qPrintable(rootListing.errorText));
    treeModel model(fx.manager.get(), rootListing);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QCOMPARE(model.rowCount(), 4);  // laptop, photos, trash, archive
    QCOMPARE(model.columnCount(), 10);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QString("Navigate"));
    treeItem* laptop = model.getItem(model.index(0, 0));
    QCOMPARE(laptop->name(), QString("laptop"));
    QVERIFY(laptop->isDevice());

    model.addToModel(laptop, model.index(0, 0), listing(QStringLiteral("/%1/laptop").arg(user())));
    QCOMPARE(laptop->childCount(), 2);
    QVERIFY(laptop->child(0)->isDotDot());
    treeItem* docs = laptop->child(1);
    QCOMPARE(docs->name(), QString("Docs"));

    const MWFolder docsListing = listing(QStringLiteral("/%1/laptop/Docs").arg(user()));
    QVERIFY2(!docsListing.error, qPrintable(docsListing.errorText));
    model.addToModel(docs, model.indexOf(docs), docsListing);
    QVERIFY(docs->hasGottenChildren());
    QVERIFY(docs->child(0)->isDotDot());
    QStringList names;
    for (int i = 1; i < docs->childCount(); ++i) names << docs->child(i)->name();
    QCOMPARE(names, QStringList({"Exact", "Many", "Old", "Sub", "a+b&c#d %ü.txt", "a.txt", "photo.jpg", "up.txt"}));
    treeItem* old = docs->child(3);
    QVERIFY(old->isDeleted());
    model.addToModel(old, model.indexOf(old), listing(QStringLiteral("/%1/laptop/Docs/Old").arg(user())));
    QVERIFY(old->child(1)->isDeleted());  // carried down

    // Listing the same folder again replaces it.
    model.addToModel(docs, model.indexOf(docs), docsListing);
    QCOMPARE(docs->childCount(), names.size() + 1);

    treeItem* a = docs->child(6);
    QVERIFY(a->isFile());
    QCOMPARE(a->data(5).toString(), TransferFixture::md5("alpha 2"));
    model.addToModel(a, model.indexOf(a), listing(QStringLiteral("/%1/laptop/Docs/a.txt").arg(user())));
    QVERIFY(a->hasGottenRevisions());
    QVERIFY(a->childCount() >= 1);
    QVERIFY(a->child(0)->isRevision());
    QVERIFY(model.flags(model.indexOf(a->child(0), 3)) & Qt::ItemIsEditable);

    // Paths as the download wizard and the share command read them.
    const QString u = user();
    const QList<QPair<treeItem*, QString>> paths = {
        {laptop, u + "/laptop"},
        {docs, u + "/laptop/Docs"},
        {a, u + "/laptop/Docs/a.txt"},
        {a->child(0), u + "/laptop/Docs/a.txt"},
        {model.getItem(model.index(2, 0)), u + "/Molvo/Trash"},
    };
    for (const auto& p : paths) QCOMPARE(p.first->fullPath(), p.second);
    QCOMPARE(model.fullPath(model.indexOf(docs)), u + "/laptop/Docs");
    QCOMPARE(model.fullPath(QModelIndex()), QString());
    QVERIFY(!model.getItem(QModelIndex()));  // not the root: the wizard would queue the account
    QVERIFY(model.getItem(model.index(2, 0))->hasTrashParent() == false);
  }

  // A large listing read off the GUI thread arrives in chunks, each announced; a second
  // listing for the same folder drops the first; a listing of a folder that leaves the tree is
  // dropped; a refused listing changes nothing and says so.
  void listingsInChunks() {
    const int entries = 3 * treeModel::kFillChunk + 17;
    emu::seedLargeFolder(fx.emu, QStringLiteral("/laptop/Docs/Big"), entries);
    const QByteArray big = body(QStringLiteral("/%1/laptop/Docs/Big").arg(user()));
    treeModel model(fx.manager.get(), listing(QLatin1Char('/') + user()));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    treeItem* laptop = model.getItem(model.index(0, 0));
    model.addToModel(laptop, model.indexOf(laptop), listing(QStringLiteral("/%1/laptop").arg(user())));
    treeItem* docs = laptop->child(1);
    model.addToModel(docs, model.indexOf(docs), listing(QStringLiteral("/%1/laptop/Docs").arg(user())));
    treeItem* folder = nullptr;
    for (int i = 0; i < docs->childCount(); ++i)
      if (docs->child(i)->name() == QLatin1String("Big")) folder = docs->child(i);
    QVERIFY(folder);

    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy added(&model, &treeModel::listingAdded);
    model.addListing(folder, big);
    model.addListing(folder, big);  // replaces the first, which never shows
    QVERIFY(model.isFilling(folder));
    QVERIFY(added.wait(20000));
    QCOMPARE(added.count(), 1);
    QVERIFY(!model.isFilling(folder));
    QCOMPARE(folder->childCount(), entries + 1);
    QVERIFY(folder->child(0)->isDotDot());
    QVERIFY(folder->hasGottenChildren());
    QVERIFY(inserted.count() >= 4);
    for (const auto& args : inserted) QVERIFY(args.at(2).toInt() - args.at(1).toInt() < treeModel::kFillChunk);

    // The folder's parent is listed again while the folder's own listing is under way.
    model.addListing(folder, big);
    model.addToModel(docs, model.indexOf(docs), listing(QStringLiteral("/%1/laptop/Docs").arg(user())));
    QTest::qWait(300);
    QCOMPARE(added.count(), 1);

    QSignalSpy failed(&model, &treeModel::listingFailed);
    const int before = laptop->childCount();
    model.addListing(laptop, QByteArray("<folder name=\"laptop\"><folder name=\"cut"));
    QVERIFY(failed.wait(5000));
    QVERIFY(failed.at(0).at(1).value<MWFolder>().error);
    QCOMPARE(laptop->childCount(), before);

    // Read on the pool, a listing of folders and files gives the rows, in the order, that
    // addToModel gives: "..", the folders, then the files.
    auto rows = [](treeItem* item) {
      QStringList out;
      for (int i = 0; i < item->childCount(); ++i)
        out << (item->child(i)->isFile() ? QStringLiteral("file ") : QStringLiteral("dir ")) + item->child(i)->name();
      return out;
    };
    const QStringList atOnce = rows(docs);
    QVERIFY(atOnce.filter(QStringLiteral("file ")).size() > 0 && atOnce.filter(QStringLiteral("dir ")).size() > 1);
    model.addListing(docs, body(QStringLiteral("/%1/laptop/Docs").arg(user())));
    QVERIFY(added.wait(20000));
    QCOMPARE(rows(docs), atOnce);
  }

  // A listing the service refuses (a locked account) is an error, not an empty folder.
  void lockedListing() {
    emu::FileService::of(fx.emu).plainGetStatus = 423;
    const MWFolder f = listing(QStringLiteral("/%1/laptop/Docs").arg(user()));
    emu::FileService::of(fx.emu).plainGetStatus = 0;
    QVERIFY(f.error);
  }

  // Search text arrives as typed; results come as a root of their own, without the files
  // still uploading; the root asks for more near its end, stops after a short page, and goes
  // when its tick is cleared.
  void searchRoots() {
    treeModel model(fx.manager.get(), listing(QLatin1Char('/') + user()));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QString odd = QStringLiteral("a+b&c#d %ü");
    Page p = search(odd, 0);
    QVERIFY(p.completed && p.ok);
    QCOMPARE(emu::Browse::of(fx.emu).searches.last(), odd);
    QCOMPARE(p.files.size(), 1);
    int row = model.addSearchResult(p.files, odd);
    qDeleteAll(p.files);
    treeItem* root = model.getItem(model.index(row, 0));
    QCOMPARE(root->name(), QStringLiteral(" Search : %1").arg(odd));
    QCOMPARE(model.data(model.index(row, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(root->child(0)->fullPath(), user() + "/laptop/Docs/" + odd + ".txt");

    p = search(QStringLiteral(".txt"), 0);
    QVERIFY(p.ok);
    QCOMPARE(p.files.size(), 100);
    row = model.addSearchResult(p.files, QStringLiteral(".txt"));
    qDeleteAll(p.files);
    root = model.getItem(model.index(row, 0));
    QSignalSpy more(&model, &treeModel::searchMorePlease);
    root->child(50)->icon();
    QTest::qWait(10);
    QCOMPARE(more.count(), 0);  // not near the end
    root->child(95)->icon();
    root->child(96)->icon();
    QTRY_COMPARE(more.count(), 1);  // once, until the page is in
    QCOMPARE(more.at(0).at(2).toInt(), 100);
    p = search(QStringLiteral(".txt"), 100);
    model.addToSearchResult(p.files, QStringLiteral(".txt"), root);
    const int total = root->childCount();
    QVERIFY(total > 100);
    qDeleteAll(p.files);
    QCOMPARE(root->name(), QString(" Search : .txt "));

    // A full page that is the last: the next ask gets nothing, and no more are asked.
    p = search(QStringLiteral("even-"), 0);
    QCOMPARE(p.files.size(), 100);
    row = model.addSearchResult(p.files, QStringLiteral("even-"));
    qDeleteAll(p.files);
    root = model.getItem(model.index(row, 0));
    more.clear();
    root->child(99)->icon();
    QTRY_COMPARE(more.count(), 1);
    p = search(QStringLiteral("even-"), 100);
    QCOMPARE(p.files.size(), 0);
    model.addToSearchResult(p.files, QStringLiteral("even-"), root);
    root->child(99)->icon();
    QTest::qWait(20);
    QCOMPARE(more.count(), 1);
    // A failed page stops the asking too.
    emu::Browse::of(fx.emu).searchStatus = 500;
    p = search(QStringLiteral("match"), 0);
    emu::Browse::of(fx.emu).searchStatus = 0;
    QVERIFY(p.completed && !p.ok);

    // The same text again replaces its root; clearing the tick removes it.
    const int before = model.rowCount();
    p = search(odd, 0);
    model.addSearchResult(p.files, odd);
    qDeleteAll(p.files);
    QCOMPARE(model.rowCount(), before);
    QSignalSpy removed(&model, &treeModel::removedSearch);
    int oddRow = -1;
    for (int i = 0; i < model.rowCount(); ++i)
      if (model.getItem(model.index(i, 0))->searchText() == odd) oddRow = i;
    QVERIFY(model.setData(model.index(oddRow, 0), QVariant(), Qt::CheckStateRole));
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).at(0).toString(), odd);
    QCOMPARE(model.rowCount(), before - 1);
    QVERIFY(!model.setData(model.index(0, 0), QVariant(), Qt::CheckStateRole));  // not a search root
  }

  // A cancelled search reports nothing and its thread ends.
  void cancelledSearch() {
    const Page p = search(QStringLiteral("match"), 0, true);
    QVERIFY(!p.completed);
  }

  // Thumbnails are fetched once and then come from the cache; what is not an image, or has no
  // usable md5, is never kept.
  void imageCache() {
    const QString folder = MolvoTest::makeTempFolder(QStringLiteral("thumbs"));
    ImageLoader loader(folder);
    loader.setStub(stub);
    emu::Browse& b = emu::Browse::of(fx.emu);
    const QString uri = user() + "/laptop/Docs/photo.jpg";
    const QString md5 = TransferFixture::md5(jpeg(Qt::red));
    QSignalSpy got(&loader, &ImageLoader::gotImage);
    QSignalSpy failed(&loader, &ImageLoader::errorLoadingImage);
    QSignalSpy original(&loader, &ImageLoader::originalLoaded);
    const int before = b.thumbRequests;
    loader.loadImage(uri, md5, MImageLarge);
    QTRY_COMPARE_WITH_TIMEOUT(got.count(), 1, 20000);
    QCOMPARE(b.thumbRequests, before + 1);
    QVERIFY(loader.hasImage(md5, MImageLarge));
    QCOMPARE(loader.getPixmap(md5, MImageLarge, QSize(20, 20)).size(), QSize(20, 15));
    loader.loadImage(uri, md5, MImageLarge);
    QCOMPARE(got.count(), 1);  // queued, never inside the call
    QTRY_COMPARE(got.count(), 2);
    QCOMPARE(b.thumbRequests, before + 1);
    // The full-size image: its md5 must match, then it is cached and a later ask is answered.
    loader.loadImage(uri, md5, MImageOriginal);
    QTRY_COMPARE_WITH_TIMEOUT(original.count(), 1, 20000);
    loader.loadImage(uri, md5, MImageOriginal);
    QTRY_COMPARE(original.count(), 2);
    const QString wrong = QString(32, QLatin1Char('0'));
    loader.loadImage(uri, wrong, MImageOriginal);
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 20000);
    QVERIFY(!loader.hasImage(wrong, MImageOriginal));

    const QStringList kept = QDir(folder).entryList(QDir::Files);
    for (emu::Browse::ThumbFault fault : {emu::Browse::NotAnImage, emu::Browse::Short, emu::Browse::HugeDimensions,
                                          emu::Browse::NotFound}) {
      b.thumbFault = fault;
      const QString other = TransferFixture::md5(QByteArray::number(int(fault)));
      const int errors = failed.count();
      loader.loadImage(uri, other, MImageSmall);
      QTRY_COMPARE_WITH_TIMEOUT(failed.count(), errors + 1, 20000);
      QVERIFY(!loader.hasImage(other, MImageSmall));
    }
    b.thumbFault = emu::Browse::None;
    const int requests = b.thumbRequests;
    loader.loadImage(uri, QStringLiteral("../x"), MImageSmall);
    QTRY_COMPARE(failed.count(), 5 + 1);
    QCOMPARE(b.thumbRequests, requests);
    QCOMPARE(QDir(folder).entryList(QDir::Files), kept);
    QVERIFY(!QFileInfo::exists(folder + "/../x_1.img"));
    QCOMPARE(QFileInfo(folder).permissions() & 0x0077, QFileDevice::Permissions());
  }

  // What a window shows of the cache is read and decoded on the pool: a photograph of 24
  // megapixels is asked for at the window's size and comes a moment later, then again at once;
  // a thumbnail for a row being painted comes the same way, never read in the call.
  void cachedImagesComeOffTheCallingThread() {
    const QString folder = MolvoTest::makeTempFolder(QStringLiteral("photos"));
    QImage photo(6000, 4000, QImage::Format_RGB32);
    photo.fill(QColor(0x20, 0x60, 0xa0));
    const QString big = QString(32, QLatin1Char('b'));
    QVERIFY(photo.save(folder + "/" + big + "_3.img", "JPG"));
    const QString small = QString(32, QLatin1Char('c'));
    QVERIFY(MolvoTest::writeFile(folder + "/" + small + "_1.img", jpeg(Qt::blue)));
    ImageLoader loader(folder);
    QSignalSpy scaled(&loader, &ImageLoader::scaledReady);
    QSignalSpy ready(&loader, &ImageLoader::imageReady);
    const QSize screen(1280, 800);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(loader.scaledIfReady(big, MImageOriginal, screen).isNull());
    QVERIFY(loader.iconIfLoaded(small, MImageSmall).isNull());
    QVERIFY2(clock.elapsed() < 50, qPrintable(QString::number(clock.elapsed())));  // nothing decoded here
    QTRY_COMPARE_WITH_TIMEOUT(scaled.count(), 1, 20000);
    QTRY_COMPARE(ready.count(), 1);
    clock.restart();
    const QPixmap shown = loader.scaledIfReady(big, MImageOriginal, screen);
    QVERIFY2(clock.elapsed() < 50, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(shown.size(), QSize(1200, 800));
    QVERIFY(!loader.iconIfLoaded(small, MImageSmall).isNull());
    QCOMPARE(scaled.count(), 1);  // kept: asked again, not read again
    QCOMPARE(ready.count(), 1);
  }
};

MOLVO_TEST_MAIN(TestTreeModel)
#include "tst_treemodel.moc"
