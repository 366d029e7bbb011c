// A listing reaches the comparison only whole and only through the checked path mapping.
#include <QtTest>
#include "testenv.h"

#include "sync/check/listingintake.h"

using namespace MSync;

namespace {
// Builds a listing whose announced totals match its contents, so a test can spoil one total or
// path and know that nothing else is at odds.
Mftp::ModeListStreamResult listing(const QStringList& files, const QStringList& folders) {
  Mftp::ModeListStreamResult r;
  for (const QString& p : files) {
    Mftp::ModeListFile f;
    f.path = p;
    f.size = 1;
    f.md5 = "m";
    r.files.append(f);
  }
  // The folders form a set, so a repeated path collapses; the expected folder count is therefore
  // taken from the set after filling, not from the argument.
  for (const QString& p : folders) r.folders.insert(p);
  r.fileCount = Count(r.files.size(), r.files.size());
  r.expectedFileCount = r.fileCount;
  r.expectedFolderCount = static_cast<qint32>(r.folders.size());
  return r;
}
const QString L = "/home/u/Sync";
const QString R = "/u/Molvo/Sync";
}  // namespace

// QtTest runs each private slot as a test, and a failed QCOMPARE or QVERIFY returns from its slot
// at once. Q_OBJECT in a .cpp needs the .moc include at the end to link.
class TestListingIntake : public QObject {
  Q_OBJECT
 private slots:
  void totalsOffByOneTouchNothing() {
    auto r = listing({"/Sync/a"}, {"/Sync"});
    r.expectedFileCount = Count(2, 2);
    RemoteView view;
    // A marker value: still finding 42 after the refusal shows that the view was not even reset.
    view.refused = 42;
    QCOMPARE(takeListing(r, "u", L, R, &view).type(), Error::XmlError);
    QCOMPARE(view.refused, 42);
    QVERIFY(view.files.isEmpty());
  }

  void plantedEntriesAreLeftOut() {
    // The totals count the planted entries too, so the listing passes as whole and each path is
    // judged alone. Of five files only ok.txt stays: the others end in "..", climb through "..",
    // lie under another root or have an empty segment.
    const auto r = listing({"/Sync/ok.txt", "/Sync/..", "/Sync/a/../../x", "/Other/y", "/Sync//z"},
                           {"/Sync", "/Sync/d", "", "/Sync/d/..", "/Sync/../../etc"});
    RemoteView view;
    QCOMPARE(takeListing(r, "u", L, R, &view).type(), Error::NoError);
    QCOMPARE(view.files.size(), 1);
    QCOMPARE(view.files.first().localpath, L + "/ok.txt");
    QCOMPARE(view.files.first().remotepath, R + "/ok.txt");
    QCOMPARE(view.folders, QSet<QString>({R, R + "/d"}));
    // The slash matters: without it a sibling such as /home/u/Sync2 would also match.
    for (const auto& f : view.files) QVERIFY(f.localpath.startsWith(L + "/"));
  }

  // The check keeps the plain listed files packed and makes their records again only for the
  // files no row vouches for: each comes back as the intake read it, whatever its texts hold.
  void packedFilesComeBackAsRead() {
    const QStringList paths = {QStringLiteral("/Sync/plain.txt"), QStringLiteral("/Sync/d/caf\u00e9 \u00fc.txt"),
                               QStringLiteral("/Sync/\u65e5\u672c/\u6587.txt"), QStringLiteral("/Sync/emoji \U0001F600.txt"),
                               QStringLiteral("/u/Molvo/Sync/whole/form.txt"), "/Sync/" + QString(300, 'n')};
    // Five checksums for six paths: the last file gets the fallback below, 32 characters long but
    // ending in "g", so not hex. Upper and mixed case must survive as well, which a plain
    // hex-to-bytes packing would lose.
    const QStringList md5s = {"d41d8cd98f00b204e9800998ecf8427e", "D41D8CD98F00B204E9800998ECF8427E",
                              "D41d8cd98f00b204e9800998ecf8427e", QStringLiteral("x\u00e9\u65e5"), ""};
    Mftp::ModeListStreamResult r = listing({}, {"/Sync"});
    for (int i = 0; i < paths.size(); ++i) {
      Mftp::ModeListFile f;
      f.path = paths[i];
      f.md5 = md5s.value(i, "0123456789abcdef0123456789abcdeg");
      f.size = 1000 + i;
      f.revision = i;
      f.modified = 1700000000u + uint(i);
      // Counts down from the marker, so the first file has exactly UnknownTime and the rest sit
      // just below it.
      f.created = Mftp::ModeListFile::UnknownTime - uint(i);
      r.files.append(f);
    }
    r.files.append(r.files.first());  // listed twice: one record
    // The helper counted an empty file list, so the totals are set again, with the repeat
    // included: seven entries listed, six records kept.
    r.fileCount = r.expectedFileCount = Count(r.files.size(), 0);
    RemoteView view;
    QCOMPARE(takeListing(r, "u", L, R, &view).type(), Error::NoError);
    const std::atomic<bool> stop{false};
    const ListingIntake intake = takeListingForCheck(r, "u", L, R, stop);
    QCOMPARE(intake.error.type(), Error::NoError);
    QCOMPARE(intake.fileCount, r.files.size());
    QCOMPARE(intake.files.size(), paths.size());
    // The unpacked records from takeListing serve as the reference; matching goes by hash because
    // a place in the packed files need not follow listing order.
    for (const SyncManagerMessage::SyncFile& rec : view.files) {
      const MConfirmFileNoModified want(rec);
      const int place = intake.files.find(want.hash);
      QVERIFY2(place >= 0, qPrintable(rec.remotepath));
      const MConfirmFileNoModified got = intake.files.record(place, L, R);
      QVERIFY(got.hash == want.hash);
      QCOMPARE(got.remotePath, want.remotePath);
      QCOMPARE(got.localPath, want.localPath);
      QCOMPARE(got.checksum, want.checksum);
      QCOMPARE(got.size, want.size);
      QCOMPARE(got.modified, want.modified);
      QCOMPARE(got.created, want.created);
      QCOMPARE(got.revision, want.revision);
    }
    QCOMPARE(intake.files.find(Digest{}), -1);
    // In listing order, the file listed twice in its first place.
    const QVector<int> order = intake.files.inListingOrder();
    QCOMPARE(order.size(), paths.size());
    // Sizes run from 1000 in listing order, so they identify the files: had the repeat kept its
    // later place, the first size here would be 1001.
    for (int i = 0; i < order.size(); ++i) QCOMPARE(intake.files.record(order[i], L, R).size, qint64(1000 + i));
  }

  // The rows kept packed for the local comparison come back as they were read.
  void packedRowsComeBackAsRead() {
    QVector<MConfirmFile> rows;
    // The rows include 4294967295, the largest unsigned 32-bit value, a path outside L and a file
    // name that looks like a checksum.
    rows << MConfirmFile(0, 4294967295LL, L + "/a.txt") << MConfirmFile(12, 1700000000, L + QStringLiteral("/\u65e5/\U0001F600"))
         << MConfirmFile(5, 1, "/elsewhere/b") << MConfirmFile(7, 2, L + "/d41d8cd98f00b204e9800998ecf8427e");
    rows[1].state = 3;
    rows[1].newPath = L + "/moved";
    PackedRows packed(L);
    for (const MConfirmFile& row : rows) packed.append(row);
    // Sealing comes after the last append and before the first find.
    packed.seal();
    for (const MConfirmFile& want : rows) {
      const int place = packed.find(want.hash);
      QVERIFY2(place >= 0, qPrintable(want.path));
      const MConfirmFile got = packed.record(place);
      QVERIFY(got == want);
      QCOMPARE(got.path, want.path);
      QCOMPARE(got.size, want.size);
      QCOMPARE(got.modified, want.modified);
      QCOMPARE(got.state, want.state);
      QCOMPARE(got.newPath, want.newPath);
    }
  }

  // Files taken in one at a time as the parse reads them count only once the totals agree.
  void streamedFilesNeedTheTotals() {
    const auto r = listing({"/Sync/a", "/Sync/b"}, {"/Sync"});
    ListingReader whole("u", L, R);
    for (const Mftp::ModeListFile& f : r.files) whole.take(f);
    const ListingIntake intake = whole.finish(r);
    QCOMPARE(intake.error.type(), Error::NoError);
    QCOMPARE(intake.files.size(), 2);
    QCOMPARE(intake.folders, QSet<QString>({R}));
    ListingReader shortOne("u", L, R);
    shortOne.take(r.files.first());
    // The reader took one file while r announces two; the folder in r must not come through
    // either.
    const ListingIntake refused = shortOne.finish(r);
    QCOMPARE(refused.error.type(), Error::XmlError);
    QVERIFY(refused.folders.isEmpty());
  }
};

MOLVO_TEST_MAIN(TestListingIntake)
#include "tst_listingintake.moc"
