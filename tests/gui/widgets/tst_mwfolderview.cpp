#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QDir>
#include <QMimeData>
#include <QSignalSpy>
#include <QStringListModel>
#include <QUrl>

#include "gui/widgets/mwfolderview.h"
#include "protocol/types/user.h"
#include "screenshot.h"
#include "server/accountinfo.h"
#include "server/applicationstate.h"
#include "testenv.h"

using Molvo::ApplicationState;

namespace {

void setWriteLocked(bool locked) {
  Mftp::User user;
  user.username = QStringLiteral("ann");
  user.capacity = 1 << 30;
  user.writeLocked = locked;
  Molvo::AccountInfo info;
  info.update(user);
  ApplicationState::setAccountInfo(info);
}

// A drop on the view as the file manager makes it.
void drop(mwFolderView& view, const QList<QUrl>& urls) {
  QMimeData data;
  data.setUrls(urls);
  const QPoint at = view.viewport()->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(view.viewport(), &enter);
  QVERIFY(enter.isAccepted());
  QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(view.viewport(), &dropped);
}

}  // namespace

class TestFolderView : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { ApplicationState::create(); }
  void cleanupTestCase() { ApplicationState::shutdown(); }

  // Dropped folders are reported one by one, as local paths without a closing "/"; files,
  // missing paths and addresses that are not local are passed over. A write-locked account
  // takes nothing of a drop and says so.
  void dropsReportTheFolders() {
    setWriteLocked(false);
    const QString dir = MolvoTest::makeTempFolder(QStringLiteral("drop"));
    QVERIFY(QDir().mkpath(dir + "/Photos") && QDir().mkpath(dir + "/Letters"));
    QVERIFY(MolvoTest::writeFile(dir + "/notes.txt", "n"));
    mwFolderView view;
    view.setDragDropMode(QAbstractItemView::DropOnly);  // as the backup page has it
    QStringListModel model({QStringLiteral("a")});
    view.setModel(&model);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view, 20000));
    QSignalSpy paths(&view, &mwFolderView::pathDropped);
    QSignalSpy locked(&view, &mwFolderView::write_locked);
    drop(view, {QUrl::fromLocalFile(dir + "/Photos"), QUrl::fromLocalFile(dir + "/notes.txt"),
                QUrl::fromLocalFile(dir + "/missing"), QUrl(QStringLiteral("https://example.com/Photos")),
                QUrl::fromLocalFile(dir + "/Letters/")});
    QCOMPARE(paths.count(), 2);
    QCOMPARE(paths.at(0).at(0).toString(), dir + "/Photos");
    QCOMPARE(paths.at(1).at(0).toString(), dir + "/Letters");
    QCOMPARE(locked.count(), 0);

    setWriteLocked(true);
    drop(view, {QUrl::fromLocalFile(dir + "/Photos")});
    QCOMPARE(paths.count(), 2);
    QCOMPARE(locked.count(), 1);
    setWriteLocked(false);
    QVERIFY(!MolvoTest::saveScreenshot(&view, QStringLiteral("mwfolderview")).isEmpty());
  }

  // A drag of anything but a URL list is refused at the door; an accepted one stays accepted
  // over the whole view, whatever the model says of drops there.
  void dragsStayAsEntered() {
    mwFolderView view;
    view.setDragDropMode(QAbstractItemView::DropOnly);
    QStringListModel model({QStringLiteral("a"), QStringLiteral("b")});
    view.setModel(&model);
    view.resize(200, 100);
    QMimeData text;
    text.setText(QStringLiteral("/home"));
    QDragEnterEvent refused(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &refused);
    QVERIFY(!refused.isAccepted());

    QMimeData urls;
    urls.setUrls({QUrl::fromLocalFile(QDir::homePath())});
    QDragMoveEvent move(QPoint(5, 5), Qt::CopyAction, &urls, Qt::LeftButton, Qt::NoModifier);
    move.accept();
    QCoreApplication::sendEvent(view.viewport(), &move);
    QVERIFY(move.isAccepted());
  }

  void doubleClickIsTheViewsOwn() {
    mwFolderView view;
    QStringListModel model({QStringLiteral("a")});
    view.setModel(&model);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view, 20000));
    QSignalSpy manual(&view, &mwFolderView::doubleClickedManually);
    QSignalSpy base(&view, &QAbstractItemView::doubleClicked);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(model.index(0)).center());
    QCOMPARE(manual.count(), 1);
    QCOMPARE(base.count(), 0);
  }
};

MOLVO_TEST_MAIN(TestFolderView)
#include "tst_mwfolderview.moc"
