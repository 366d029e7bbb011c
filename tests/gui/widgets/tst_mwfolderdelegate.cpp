/*
 * Compares the three text blocks a folder row is made of with expected wording, for folders built
 * by a helper with chosen status and counts. The delegate takes a folder's condition from the
 * Mountpoint handed to it, and the account lock, the uploads under way and the warnings from the
 * model, so tests set one or the other to see which outranks which. The blocks are rich text and
 * are mostly compared with the tags stripped; colour and escaping are checked on their own. The
 * last test shows the list in a real view and saves pictures of it.
 */
#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QDateTime>
#include <QSignalSpy>

#include "backup/folders/mountpoint.h"
#include "backup/scan/scanmanagermessage.h"
#include "gui/models/mountpointmodel.h"
#include "gui/widgets/mwfolderdelegate.h"
#include "gui/widgets/mwfolderview.h"
#include "screenshot.h"
#include "testenv.h"

namespace {

Mountpoint folder(const QString& name, Mountpoint::StatusName status, int total = 0, int queued = 0, int completed = 0,
                  int errors = 0) {
  Mountpoint mp;
  static int id = 1;
  mp.id = id++;
  mp.name = name;
  mp.path = QStringLiteral("/home/ann/") + name;
  mp.present = true;
  mp.status = status;
  if (total) mp.count.update(MountpointCount::Total, {total, qint64(total) * 1024 * 1024});
  if (queued) mp.count.update(MountpointCount::UploadQueued, {queued, qint64(queued) * 1024});
  if (completed) mp.count.update(MountpointCount::UploadCompleted, {completed, qint64(completed) * 1024});
  if (errors) mp.count.update(MountpointCount::UploadError, {errors, 0});
  return mp;
}

// The text of a block's rich text, without markup.
QString plain(const QString& html) {
  QString s = html;
  // Real tags vanish here, while entities other than &nbsp; stay as written. Escaped text
  // therefore still reads &lt;b&gt; in a comparison, and text that was not escaped loses its tags
  // and fails.
  s.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
  return s.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
}

}  // namespace

class TestFolderDelegate : public QObject {
  Q_OBJECT

 private slots:
  // The three blocks over the folder's condition.
  void blocks_data() {
    QTest::addColumn<Mountpoint>("mp");
    QTest::addColumn<QString>("one");
    QTest::addColumn<QString>("two");
    QTest::addColumn<QString>("three");
    // The 60.00 % fits files, not bytes: 10 in all less 8 queued leaves 2 done before, and 4
    // completed make 6 of 10. By bytes it would be close to 100, since a queued file counts for 1
    // KB here and a file of the total for 1 MB.
    QTest::newRow("uploading") << folder("Docs", Mountpoint::Uploading, 10, 8, 4) << "10 files ( 10.00 MB )"
                               << "Uploaded 4 / 8 files" << "60.00 %";
    QTest::newRow("one file") << folder("One", Mountpoint::AllGood, 1) << "1 file ( 1.00 MB )" << "" << "Up to date";
    QTest::newRow("empty and good") << folder("E", Mountpoint::AllGood) << "no files" << "" << "";
    // With a total of 0 there is nothing to take a percentage of, so block three stays empty while
    // block two still counts the uploads.
    QTest::newRow("uploading, nothing counted") << folder("Z", Mountpoint::Uploading, 0, 3, 0) << ""
                                                << "Uploaded 0 / 3 files" << "";
    QTest::newRow("preparing") << folder("P", Mountpoint::QueuedForScan) << "Preparing to scan..." << "Scan queued..."
                               << "";
    // The counts given here must not show: while a scan runs, the 2 files in total and the 5
    // completed are kept out of the row.
    QTest::newRow("scanning count") << folder("S", Mountpoint::Scanning, 2, 0, 5) << "Scanning..." << "Scanning..."
                                    << "Unknown";
    QTest::newRow("schedule running") << folder("R", Mountpoint::ScheduleRunning, 4) << "4 files ( 4.00 MB )"
                                      << "All is good" << "Up to date";
    QTest::newRow("ready, other status") << folder("I", Mountpoint::Ready, 4) << "4 files ( 4.00 MB )" << "Idle"
                                         << "Unknown";
    // Errors are added behind the upload count, set off by four spaces, and do not change the
    // percentage.
    QTest::newRow("errors while uploading")
        << folder("U", Mountpoint::Uploading, 10, 8, 4, 2) << "10 files ( 10.00 MB )"
        << "Uploaded 4 / 8 files    2 errors ( rightclick to view )" << "60.00 %";
    QTest::newRow("errors while idle") << folder("U", Mountpoint::Created, 10, 0, 0, 2) << "10 files ( 10.00 MB )"
                                       << "2 errors ( rightclick to view )" << "Unknown";
    // Being paused hides the errors that the same counts show in the row before; stopping does so
    // too.
    QTest::newRow("errors while paused") << folder("U", Mountpoint::Paused, 10, 0, 0, 2) << "10 files ( 10.00 MB )"
                                         << "Stopped" << "Unknown";
    QTest::newRow("errors while stopping") << folder("U", Mountpoint::Stopping, 10, 0, 0, 2)
                                           << "10 files ( 10.00 MB )" << "Stopping..." << "Unknown";
    QTest::newRow("deleting") << folder("D", Mountpoint::DeletingRemotely, 1) << "1 file ( 1.00 MB )" << "Deleting..."
                              << "Unknown";
    // A folder that is not present shows this and nothing else, although its status says all is
    // good and it has 3 files counted.
    Mountpoint missing = folder("Gone", Mountpoint::AllGood, 3);
    missing.present = false;
    QTest::newRow("missing") << missing << "Not found" << "" << "";
    // Suspension likewise outranks a running upload: neither the counts nor a percentage are
    // shown.
    Mountpoint suspended = folder("Held", Mountpoint::Uploading, 3, 3);
    suspended.suspended = true;
    QTest::newRow("suspended") << suspended << "Suspended backup" << "" << "";
    QTest::newRow("excluded above root") << folder("X", Mountpoint::ExcludedAboveRoot, 3)
                                         << "Warning: An exclusion is blocking backup of this folder." << "Idle"
                                         << "Unknown";
    Mountpoint waiting = folder("W", Mountpoint::ScheduleWaiting, 3);
    // The 30 seconds are slack. The countdown is worked out later than this time is taken, and at
    // exactly 3600 seconds a short delay would already turn "1 hour" into 59 minutes.
    waiting.schedule_start = QDateTime::currentDateTime().addSecs(3600 + 30);
    // The hour brings its own leading space, so two spaces follow the "@". In this date format
    // hours and minutes have no leading zero, so five past nine reads 9:5.
    QTest::newRow("schedule waiting") << waiting << ""
                                      << "Next backup @ " + QString(" 1 hour") + " :: " +
                                             waiting.schedule_start.toString("d MMM h:m")
                                      << "";
  }
  void blocks() {
    QFETCH(Mountpoint, mp);
    QFETCH(QString, one);
    QFETCH(QString, two);
    QFETCH(QString, three);
    // A fresh model holds no lock, no uploads under way and no warnings, so the blocks depend on
    // the folder alone.
    MountpointModel model;
    mwFolderDelegate delegate(&model);
    QCOMPARE(plain(delegate.getBlockOneString(&mp)), one);
    QString got = plain(delegate.getBlockTwoString(&mp));
    // How much of the slack is left depends on the speed of the run, so minutes and seconds are
    // cut out and the hour and the start time remain to be compared.
    if (mp.status == Mountpoint::ScheduleWaiting) got.remove(QRegularExpression(QStringLiteral(" \\d+ seconds?| \\d+ mins?")));
    QCOMPARE(got, two);
    QCOMPARE(plain(delegate.getBlockThreeString(&mp)), three);
    // Checked on the raw text: stripped of its tags, a block of empty markup would pass as empty
    // too.
    if (mp.status == Mountpoint::ScheduleWaiting) QVERIFY(delegate.getBlockOneString(&mp).isEmpty());
  }

  // A folder the engine is still sending files of is not shown up to date, whatever its own
  // status says yet; once the engine has sent them, it is again.
  void uploadsUnderWayOutrankTheStatus() {
    MountpointModel model;
    mwFolderDelegate delegate(&model);
    Mountpoint mp = folder("Docs", Mountpoint::AllGood, 4);
    // First what is sent, then what is to be sent, both as files and bytes. The block counts
    // files, 1 of 3, but the percentage goes by bytes: 256 of 1024 is 25.00.
    model.setUploadsUnderWay(mp.id, Count(1, 256), Count(3, 1024));
    QCOMPARE(plain(delegate.getBlockTwoString(&mp)), QStringLiteral("Uploaded 1 / 3 files"));
    QCOMPARE(plain(delegate.getBlockThreeString(&mp)), QStringLiteral("25.00 %"));
    // Sent equals to be sent, which ends the upload as far as the row is concerned; the status
    // AllGood of the folder, unchanged all along, shows again.
    model.setUploadsUnderWay(mp.id, Count(3, 1024), Count(3, 1024));
    QCOMPARE(plain(delegate.getBlockTwoString(&mp)), QString());
    QCOMPARE(plain(delegate.getBlockThreeString(&mp)), QStringLiteral("Up to date"));
  }

  // While the account is locked, block two says so (the breach locks in their own words) and
  // block three is empty.
  void lockedAccount_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    // Both breach locks share one text, and its trailing space is part of what is compared.
    QTest::newRow("breach, write") << int(Error::WriteBreachLock)
                                   << "Your account is locked due to violation of terms and conditions ";
    QTest::newRow("breach, read") << int(Error::ReadBrechLock)
                                  << "Your account is locked due to violation of terms and conditions ";
    QTest::newRow("payment") << int(Error::WritePaymentLock) << "Your account is locked";
  }
  void lockedAccount() {
    QFETCH(int, type);
    QFETCH(QString, text);
    MountpointModel model;
    // The lock is set on the model and not on a folder. Without it the folder below would read
    // "Uploaded 1 / 5 files" with a percentage.
    model.setLockError(Error(Error::ErrorType(type), QStringLiteral("locked")));
    mwFolderDelegate delegate(&model);
    Mountpoint mp = folder("L", Mountpoint::Uploading, 5, 5, 1);
    QCOMPARE(plain(delegate.getBlockTwoString(&mp)), text);
    QVERIFY(delegate.getBlockThreeString(&mp).isEmpty());
  }

  // A trouble of the folder is its row's second block, in red, and the row never says "Up to
  // date" meanwhile; held removals come before a folder that is gone, which comes before a folder
  // in it that cannot be read. Taken back, the row is as before.
  void warningsShowInTheRow() {
    MountpointModel model;
    mwFolderDelegate delegate(&model);
    Mountpoint mp = folder("Photos", Mountpoint::AllGood, 3);
    // The folder is listed before it is warned about, so that it has a row whose tooltip can be
    // asked for further down.
    model.list({mp});
    QCOMPARE(plain(delegate.getBlockThreeString(&mp)), QStringLiteral("Up to date"));
    model.folderWarning(mp, ScanManagerMessage::FolderUnreadable, mp.path + "/locked",
                        Error(Error::PermissionDenied, QStringLiteral("The folder /home/ann/Photos/locked cannot be read")));
    QCOMPARE(plain(delegate.getBlockTwoString(&mp)), QStringLiteral("The folder /home/ann/Photos/locked cannot be read"));
    // The colour sits in the markup, which plain() removes, so it is looked for in the raw block.
    QVERIFY(delegate.getBlockTwoString(&mp).contains("ff0000"));
    QVERIFY(delegate.getBlockThreeString(&mp).isEmpty());
    // The unreadable folder is still on record, so this shows that held removals win and do not
    // just fill a gap. The "<b>" in the message tests escaping.
    model.folderWarning(mp, ScanManagerMessage::RemovalsHeld, mp.path, Error(Error::DataChanged, QStringLiteral("held <b>")));
    QCOMPARE(plain(delegate.getBlockTwoString(&mp)), QStringLiteral("held &lt;b&gt;"));
    // The tooltip role gives the message as it came; the escaping belongs to the rich text of the
    // row.
    QCOMPARE(model.data(model.index(0), Qt::ToolTipRole).toString(), QStringLiteral("held <b>"));
    // A folder reported healthy keeps its warnings: only their own kind takes them back.
    mp.status = Mountpoint::AllGood;
    model.updated(mp);
    QCOMPARE(plain(delegate.getBlockTwoString(&mp)), QStringLiteral("held &lt;b&gt;"));
    // An empty path with a default Error takes back warnings of the kind named. Both kinds have to
    // be taken back before the row is up to date again.
    model.folderWarning(mp, ScanManagerMessage::RemovalsHeld, QString(), Error());
    model.folderWarning(mp, ScanManagerMessage::FolderUnreadable, QString(), Error());
    QCOMPARE(plain(delegate.getBlockTwoString(&mp)), QString());
    QCOMPARE(plain(delegate.getBlockThreeString(&mp)), QStringLiteral("Up to date"));
  }

  // The name is the folder's own text, never markup.
  void nameIsEscaped() {
    Mountpoint mp = folder("<img src=x> & <b>Work</b>", Mountpoint::AllGood);
    const QString html = mwFolderDelegate::nameString(&mp);
    QVERIFY(!html.contains("<img"));
    // Had the name gone in as markup, plain() would have stripped the tags and left just " &
    // Work".
    QCOMPARE(plain(html), QString("&lt;img src=x&gt; &amp; &lt;b&gt;Work&lt;/b&gt;"));
  }

  // The list as the backup page shows it: empty with its hint, then with folders in every
  // condition; rows are 50 high.
  void viewOnScreen() {
    MountpointModel model;
    mwFolderView view;
    mwFolderDelegate delegate(&model);
    delegate.view = &view;
    // A Qt view owns neither its delegate nor its model, so both are locals here and have to
    // outlive their use by the view.
    view.setItemDelegate(&delegate);
    view.setModel(&model);
    view.resize(700, 360);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view, 20000));
    // Asked with a default option and an invalid index, so the size must not depend on there being
    // a row, and the list is still empty here.
    QCOMPARE(delegate.sizeHint(QStyleOptionViewItem(), QModelIndex()), QSize(660, 50));
    QVERIFY(!MolvoTest::saveScreenshot(&view, QStringLiteral("folderview-empty")).isEmpty());
    Mountpoint missing = folder("Old disk", Mountpoint::AllGood, 3);
    missing.present = false;
    Mountpoint held = folder("Music", Mountpoint::Uploading, 3, 3);
    held.suspended = true;
    // The order matters below: row 1, Pictures, is selected for the picture, and row 2, whose name
    // holds markup, has its height measured.
    model.list({folder("Documents", Mountpoint::Uploading, 120, 40, 12, 3), folder("Pictures", Mountpoint::AllGood, 300),
                folder("Projects <b>&</b> more", Mountpoint::Scanning), missing, held,
                folder("Mail", Mountpoint::ExcludedAboveRoot, 3)});
    QTRY_COMPARE(model.rowCount(), 6);
    view.setCurrentIndex(model.index(1));
    QVERIFY(!MolvoTest::saveScreenshot(&view, QStringLiteral("folderview")).isEmpty());
    QCOMPARE(view.visualRect(model.index(2)).height(), 50);
    // Each trouble a folder can have, in its row.
    Mountpoint emptied = folder("Camera", Mountpoint::AllGood, 0);
    Mountpoint unreadable = folder("Projects", Mountpoint::AllGood, 40);
    Mountpoint gone = folder("USB stick", Mountpoint::AllGood, 12);
    // This folder is both marked as not present and given a FolderGone warning, so the row has two
    // sources for its trouble.
    gone.present = false;
    // The folders are listed first and the warnings attached after, in the same order as in the
    // warnings test. Pictures gets none and stands for a healthy row beside them.
    model.list({emptied, unreadable, gone, folder("Pictures", Mountpoint::AllGood, 300)});
    model.folderWarning(emptied, ScanManagerMessage::RemovalsHeld, emptied.path,
                        Error(Error::DataChanged, QStringLiteral("The folder /home/ann/Camera is empty now; its backup "
                                                                 "keeps the 812 files it had until you choose whether the "
                                                                 "backup follows the folder.")));
    model.folderWarning(unreadable, ScanManagerMessage::FolderUnreadable, unreadable.path + "/private",
                        Error(Error::PermissionDenied, QStringLiteral("The folder /home/ann/Projects/private cannot be "
                                                                      "read, so what it holds is not backed up.")));
    model.folderWarning(gone, ScanManagerMessage::FolderGone, gone.path,
                        Error(Error::DoesNotExist, QStringLiteral("The backup folder /home/ann/USB stick cannot be found; "
                                                                  "its backup is kept as it was. Backup goes on once the "
                                                                  "folder is back.")));
    QVERIFY(!MolvoTest::saveScreenshot(&view, QStringLiteral("folderview-warnings")).isEmpty());
  }
};

MOLVO_TEST_MAIN(TestFolderDelegate)
#include "tst_mwfolderdelegate.moc"
