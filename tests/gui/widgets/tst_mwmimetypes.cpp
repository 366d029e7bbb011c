/*
 * Checks how a MIME type and a size become the path of a picture, and that tree rows draw that
 * picture. A table of types is compared with the returned paths first; then the pictures
 * themselves are looked up in the compiled-in resources and drawn. Last, rows are built from file
 * records and their icons are compared with the expected pictures. Drawing pixmaps needs a GUI
 * application, hence QApplication as the test application.
 */
#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QIcon>
#include <memory>

#include "gui/models/mwfile.h"
#include "gui/models/treeitem.h"
#include "gui/widgets/mwmimetypes.h"
#include "testenv.h"

class TestMimeTypes : public QObject {
  Q_OBJECT

 private slots:
  void lookups_data() {
    QTest::addColumn<QString>("mime");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("icon");
    const QString m = QStringLiteral(":/restore-ui/mime/");
    QTest::newRow("jpeg 32") << "image/jpeg" << 32 << m + "image.png";
    QTest::newRow("jpeg 128") << "image/jpeg" << 128 << m + "image.png";
    QTest::newRow("zip") << "application/zip" << 32 << m + "utilities_file_archiver.png";
    QTest::newRow("keynote") << "application/x-iwork-keynote-sffkey" << 32 << m + "presentation.png";
    QTest::newRow("odt") << "application/vnd.oasis.opendocument.text" << 128 << m + "document.png";
    QTest::newRow("json") << "application/json" << 32 << m + "txt.png";
    QTest::newRow("wmv") << "video/x-ms-wmv" << 32 << m + "video.png";
    QTest::newRow("aiff") << "audio/x-aiff" << 32 << m + "audio_x_monkey.png";
    // A type can be in the table and still have the empty page: its path then has no size folder,
    // unlike the fallback for types not found, such as "32/empty.png".
    QTest::newRow("octet-stream") << "application/octet-stream" << 32 << m + "empty.png";
    QTest::newRow("rtf") << "application/rtf" << 32 << m + "empty.png";
    QTest::newRow("xml-dtd") << "application/xml-dtd" << 128 << m + "empty.png";
    // The match is exact: "image/jpeg" at 32 gives "image.png", but in capitals it falls back to
    // "32/empty.png".
    QTest::newRow("upper case") << "IMAGE/JPEG" << 32 << m + "32/empty.png";
    QTest::newRow("parameter") << "text/plain; charset=utf-8" << 32 << m + "32/empty.png";
    QTest::newRow("empty") << "" << 128 << m + "128/empty.png";
    // The size asked for becomes the folder of the fallback, so 64 gives "64/empty.png" even for a
    // type that has a picture at 32.
    QTest::newRow("other size") << "image/png" << 64 << m + "64/empty.png";
  }
  void lookups() {
    QFETCH(QString, mime);
    QFETCH(int, size);
    QFETCH(QString, icon);
    QCOMPARE(mwMimeTypes::iconForMimetype(mime, size), icon);
  }

  // Every picture of the table, and the empty page of both sizes, is compiled in at both
  // resolutions and draws.
  void picturesExist() {
    mwMimeTypes::iconForMimetype(QStringLiteral("image/png"), 32);
    for (const QString name : {"audio_x_monkey", "document", "empty", "exec", "image", "pdf", "presentation",
                               "spreadsheet", "txt", "utilities_file_archiver", "video", "wordprocessing", "xml",
                               "32/empty", "128/empty"}) {
      const QString base = QStringLiteral(":/restore-ui/mime/") + name;
      QVERIFY2(QFile::exists(base + ".png"), qPrintable(name));
      QVERIFY2(QFile::exists(base + "@2x.png"), qPrintable(name));
      // An existing resource may still fail to decode; a pixmap that is not null shows that it was
      // read as a picture.
      QVERIFY(!QIcon(base + ".png").pixmap(32).isNull());
    }
  }

  // The remote browser's file and revision rows show their type's picture until a thumbnail
  // comes; a type outside the table shows the empty page, a folder its folder picture.
  void treeRowsShowTheirType() {
    // QIcon has no equality operator, so both icons are rendered at 32 pixels and their images
    // compared.
    auto same = [](const QIcon& a, const QString& path) {
      return a.pixmap(32).toImage() == QIcon(path).pixmap(32).toImage();
    };
    const QString m = QStringLiteral(":/restore-ui/mime/");
    MWFile f;
    f.name = QStringLiteral("report.pdf");
    MWFileRevision old;
    old.number = 1;
    old.mime = QStringLiteral("image/png");
    MWFileRevision current;
    current.number = 2;
    current.mime = QStringLiteral("application/pdf");
    current.current = true;
    // The current revision is also the last, and its type differs from the old one's, so a row
    // built from the wrong revision would show the image picture.
    f.revisions = {old, current};
    std::unique_ptr<treeItem> file(treeItem::fromFile(f, false));
    QVERIFY(same(file->icon(), m + "pdf.png"));
    // Guards the comparison itself: if both pictures rendered alike, the check above would prove
    // nothing.
    QVERIFY(!same(file->icon(), m + "image.png"));
    std::unique_ptr<treeItem> revision(treeItem::fromRevision(old));
    QVERIFY(same(revision->icon(), m + "image.png"));
    f.revisions.last().mime = QStringLiteral("application/x-unheard-of");
    std::unique_ptr<treeItem> unknown(treeItem::fromFile(f, false));
    QVERIFY(same(unknown->icon(), m + "32/empty.png"));
    treeItem folder(treeItem::Folder, QStringLiteral("Docs"));
    QVERIFY(!same(folder.icon(), m + "32/empty.png"));
  }
};

MOLVO_TEST_MAIN(TestMimeTypes)
#include "tst_mwmimetypes.moc"
