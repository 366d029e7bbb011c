// The three-way comparison over small views: which builder calls each difference becomes.
#include <QTemporaryDir>
#include "testenv.h"
#include <QtTest>
#include <functional>

#include "sync/check/statecomparison.h"

using namespace MSync;

namespace {
// The remote root of every scene. The local root is a fresh temporary folder, so a path is mapped
// by swapping one prefix for the other.
const QString R = QStringLiteral("/u/Molvo/Sync");

// Records every builder call as one line; answers the queries from plain sets.
class Recorder : public CheckBuilders {
 public:
  // Lines in call order. The cases compare the whole list, so a call that is extra, missing or out
  // of turn fails them.
  QStringList calls;
  QHash<QString, QString> origins;
  // A started upload stands in both uploads and running: the second set is what makes it
  // impossible to cancel. localAdds and remoteAdds are filled by the recorder itself.
  QSet<QString> blocks, downloads, uploads, running, localAdds, remoteAdds;
  bool downloadBatch = false;

  // Kept as well as logged, so that later questions about pending adds see what this same
  // comparison has added.
  void addLocalPathAdded(const QString& p) override {
    calls << "LADD " + p;
    localAdds.insert(p);
  }
  void addLocalPathMoved(const QString& f, const QString& t, bool d) override {
    calls << QString("LMOVE %1>%2 %3").arg(f, t, d ? "dir" : "file");
  }
  void addLocalPathDelete(const QString& p, bool d) override { calls << QString("LDEL %1 %2").arg(p, d ? "dir" : "file"); }
  void addRemotePathAdded(const QString& p) override {
    calls << "RADD " + p;
    remoteAdds.insert(p);
  }
  void addRemotePathMoved(const QString& f, const QString& t) override { calls << QString("RMOVE %1>%2").arg(f, t); }
  void addRemotePathDelete(const QString& p, bool d) override { calls << QString("RDEL %1 %2").arg(p, d ? "dir" : "file"); }
  // Marks a conflict when the remote counterpart of p is in remotePaths. With root /tmp/x,
  // /tmp/x/docs/a.txt loses its first 6 characters and is looked up as /u/Molvo/Sync/docs/a.txt;
  // root must therefore be set before the comparison runs.
  void addUploadPathEventFilter(QSet<QString>& remotePaths, const QString& p) override {
    const QString remote = R + p.mid(root.size());
    calls << "UP " + p + (remotePaths.contains(remote) ? " conflict" : "");
  }
  void addDownloadPathEvent(const MConfirmFileNoModified& r) override { calls << "DL " + r.remotePath; }
  void registerLocalFolder(const QString& p) override { calls << "REG " + p; }
  QString sharedFolderOrigin(const QString& p) override { return origins.value(p); }
  // The added slash limits the match to blocks strictly below p: /x/A is matched by /x/A/f.txt,
  // but not by /x/AB/f.txt or by a block on /x/A itself.
  bool matchesBlock(const QString& p) override {
    for (const QString& b : blocks)
      if (b.startsWith(p + "/")) return true;
    return false;
  }
  bool hasDownload() const override { return downloadBatch; }
  bool downloadActive(const QString& p) const override { return downloads.contains(p); }
  bool uploadActive(const QString&) const override { return false; }
  bool uploadCancellable(const QString& p) const override { return uploads.contains(p) && !running.contains(p); }
  // Logged before the outcome is known, so a refused cancel shows up too. The result tells whether
  // the download was still there to take out.
  bool cancelDownload(const QString& p) override {
    calls << "CANCEL-DL " + p;
    return downloads.remove(p);
  }
  // A running upload refuses and stays in the set, because remove is then not reached.
  bool cancelUpload(const QString& p) override {
    calls << "CANCEL-UP " + p;
    return !running.contains(p) && uploads.remove(p);
  }
  // A list of its own, so adds can be dropped while the caller goes through it. A QSet gives its
  // values in no fixed order.
  QStringList localFolderAddPaths() const override { return localAdds.values(); }
  bool hasLocalFolderAdd(const QString& p) const override { return localAdds.contains(p); }
  bool hasRemoteFolderAdd(const QString& p) const override { return remoteAdds.contains(p); }
  void dropLocalFolderAdd(const QString& p) override {
    calls << "DROP-LADD " + p;
    localAdds.remove(p);
  }
  void dropRemoteFolderAdd(const QString& p) override {
    calls << "DROP-RADD " + p;
    remoteAdds.remove(p);
  }
  QString root;
};

// A view whose database agrees with the disk and the listing: one folder "docs" with one file.
struct Scene {
  QString L;
  CheckViews v;
  Recorder rec;
  // The local root comes without a trailing slash, as the helpers below add their own. The
  // recorder needs the same root to map uploads.
  explicit Scene(const QString& localRoot) : L(localRoot) {
    rec.root = L;
    v.localRoot = L;
    v.remoteRoot = R;
    folder("docs");
    file("docs/a.txt", 3, 100, "md5a");
  }
  // The flags say who knows the folder: true, false, false is new on the disk, and true, true,
  // false has vanished from the account. Parents are not added along with it.
  void folder(const QString& rel, bool local = true, bool db = true, bool remote = true) {
    if (local) v.localFolders << L + "/" + rel;
    if (db) {
      v.databaseLocalFolders << L + "/" + rel;
      v.databaseRemoteFolders << R + "/" + rel;
    }
    if (remote) v.remoteFolders << R + "/" + rel;
  }
  static SyncManagerMessage::SyncFile rec_(const QString& l, const QString& r, qint64 size, uint time, const QString& md5) {
    SyncManagerMessage::SyncFile f;
    f.localpath = l;
    f.remotepath = r;
    f.size = size;
    f.modified = time;
    f.checksum = md5;
    return f;
  }
  // The database holds the file in two forms, one of the type of the local set and one of the type
  // of the remote set. Both are filled together, so that neither side sees a difference.
  void file(const QString& rel, qint64 size, uint time, const QString& md5, bool local = true, bool db = true,
            bool remote = true) {
    const auto f = rec_(L + "/" + rel, R + "/" + rel, size, time, md5);
    if (local) v.localFiles << MConfirmFile(f);
    if (db) {
      v.databaseFiles << MConfirmFile(f);
      v.databaseFilesNoModified << MConfirmFileNoModified(f);
    }
    if (remote) v.remoteFilesNoModified << MConfirmFileNoModified(f);
  }
  // The key has no remote path or checksum, so it finds the entry only while MConfirmFile's
  // equality leaves those out. Pass the size and time the file was added with: a key that matches
  // nothing removes nothing, and no error shows.
  void dropLocalFile(const QString& rel, qint64 size, uint time) {
    v.localFiles.remove(MConfirmFile(rec_(L + "/" + rel, {}, size, time, {})));
  }
  // Here the local path and the time are left out of the key instead.
  void dropRemoteFile(const QString& rel, qint64 size, const QString& md5) {
    v.remoteFilesNoModified.remove(MConfirmFileNoModified(rec_({}, R + "/" + rel, size, 0, md5)));
  }
};

using Setup = std::function<void(Scene&)>;
}  // namespace

// Lets QTest carry a Setup as a data column. The macro specialises a Qt template, so it has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Setup)

class TestStateComparison : public QObject {
  Q_OBJECT
 private slots:
  // Each setup runs later, in cases(), on a scene that already agrees, so a row states only its
  // differences.
  void cases_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QStringList>("expected");  // with %L and %R for the roots
    QTest::addColumn<bool>("inSync");

    QTest::newRow("nothing changed") << Setup([](Scene&) {}) << QStringList() << true;
    QTest::newRow("local folder case rename") << Setup([](Scene& s) {
      s.v.localFolders.remove(s.L + "/docs");
      s.v.localFolders << s.L + "/Docs";
    }) << QStringList({"REG %L/Docs", "LMOVE %L/docs>%L/Docs dir"}) << false;
    QTest::newRow("local folder renamed to another word") << Setup([](Scene& s) {
      s.v.localFolders.remove(s.L + "/docs");
      s.v.localFolders << s.L + "/papers";
    }) << QStringList({"REG %L/papers", "LADD %L/papers", "LDEL %L/docs dir"}) << false;
    // The recorded origin is inside the root and in none of the views, so the new folder counts as
    // moved. The next two rows break one of these conditions each and get a plain add.
    QTest::newRow("shared folder moved inside the root") << Setup([](Scene& s) {
      s.folder("new", true, false, false);
      s.rec.origins[s.L + "/new"] = s.L + "/old";
    }) << QStringList({"REG %L/new", "LMOVE %L/old>%L/new dir"}) << false;
    QTest::newRow("share record naming a place outside the root") << Setup([](Scene& s) {
      s.folder("new", true, false, false);
      s.rec.origins[s.L + "/new"] = "/etc";
    }) << QStringList({"REG %L/new", "LADD %L/new"}) << false;
    QTest::newRow("share record naming a folder that is still there") << Setup([](Scene& s) {
      s.folder("new", true, false, false);
      s.rec.origins[s.L + "/new"] = s.L + "/docs";
    }) << QStringList({"REG %L/new", "LADD %L/new"}) << false;
    // The one delete of A covers A/B, which gets no call of its own.
    QTest::newRow("remote folder and its subfolder vanished") << Setup([](Scene& s) {
      s.folder("A/B", true, true, false);
      s.folder("A", true, true, false);
    }) << QStringList({"RDEL %R/A dir"}) << false;
    // The block on a file inside A holds the delete back, but the difference remains and the
    // result is false.
    QTest::newRow("vanished remote folder over a blocked upload") << Setup([](Scene& s) {
      s.folder("A", true, true, false);
      s.rec.blocks << s.L + "/A/f.txt";
    }) << QStringList() << false;
    QTest::newRow("vanished remote folder row that leaves the root") << Setup([](Scene& s) {
      s.v.databaseRemoteFolders << R + "/../x";
    }) << QStringList() << false;
    QTest::newRow("local file changed in place") << Setup([](Scene& s) {
      s.dropLocalFile("docs/a.txt", 3, 100);
      s.file("docs/a.txt", 4, 200, "", true, false, false);
    }) << QStringList({"LDEL %L/docs/a.txt file", "UP %L/docs/a.txt"}) << false;
    QTest::newRow("local edit beside an unrelated remote change is no conflict") << Setup([](Scene& s) {
      s.dropLocalFile("docs/a.txt", 3, 100);
      s.file("docs/a.txt", 4, 200, "", true, false, false);
      s.file("docs/b.txt", 1, 1, "md5b", false, false, true);
    }) << QStringList({"LDEL %L/docs/a.txt file", "UP %L/docs/a.txt", "DL %R/docs/b.txt"}) << false;
    // The remote size goes from 3 to 5 and the checksum from md5a to md5new, so the counterpart of
    // the upload has changed too.
    QTest::newRow("file changed on both sides is a conflict") << Setup([](Scene& s) {
      s.dropLocalFile("docs/a.txt", 3, 100);
      s.file("docs/a.txt", 4, 200, "", true, false, false);
      s.dropRemoteFile("docs/a.txt", 3, "md5a");
      s.file("docs/a.txt", 5, 0, "md5new", false, false, true);
    }) << QStringList({"LDEL %L/docs/a.txt file", "UP %L/docs/a.txt conflict", "RDEL %R/docs/a.txt file",
                       "DL %R/docs/a.txt"})
       << false;
    // Size and checksum stay 3 and md5a, so one move stands in place of a delete and a download.
    QTest::newRow("remote case-only rename") << Setup([](Scene& s) {
      s.dropRemoteFile("docs/a.txt", 3, "md5a");
      s.file("docs/A.txt", 3, 0, "md5a", false, false, true);
    }) << QStringList({"RMOVE %R/docs/a.txt>%R/docs/A.txt"}) << false;
    // The result is true although calls are made: the views agree, and only queued transfers are
    // rearranged.
    QTest::newRow("pending rename with both transfers queued becomes a move") << Setup([](Scene& s) {
      s.rec.downloadBatch = true;
      s.rec.downloads << s.L + "/docs/a.txt";
      s.rec.uploads << s.L + "/docs/b.txt";
      s.v.renamingFiles << qMakePair(s.L + "/docs/a.txt", s.L + "/docs/b.txt");
    }) << QStringList({"CANCEL-DL %L/docs/a.txt", "CANCEL-UP %L/docs/b.txt", "LMOVE %L/docs/a.txt>%L/docs/b.txt file"})
       << true;
    // No CANCEL-DL may appear: the upload can no longer be cancelled, so giving up the download
    // first would leave half a move.
    QTest::newRow("pending rename whose upload already runs keeps its download") << Setup([](Scene& s) {
      s.rec.downloadBatch = true;
      s.rec.downloads << s.L + "/docs/a.txt";
      s.rec.uploads << s.L + "/docs/b.txt";
      s.rec.running << s.L + "/docs/b.txt";
      s.v.renamingFiles << qMakePair(s.L + "/docs/a.txt", s.L + "/docs/b.txt");
    }) << QStringList() << true;
    QTest::newRow("folder new on both sides") << Setup([](Scene& s) { s.folder("both", true, false, true); })
                                              << QStringList({"REG %L/both", "LADD %L/both", "RADD %R/both",
                                                              "DROP-RADD %R/both", "DROP-LADD %L/both"})
                                              << false;
  }
  void cases() {
    QFETCH(Setup, setup);
    QFETCH(QStringList, expected);
    QFETCH(bool, inSync);
    QTemporaryDir dir;
    // Only docs exists on the disk; the other names are just entries in the views.
    QVERIFY(QDir().mkpath(dir.path() + "/docs"));
    Scene s(dir.path());
    setup(s);
    QCOMPARE(compareStates(s.v, s.rec), inSync);
    // The roots are filled in here because the temporary path is known only at run time.
    for (QString& line : expected) line.replace("%L", s.L).replace("%R", R);
    QCOMPARE(s.rec.calls, expected);
  }
};

MOLVO_TEST_MAIN(TestStateComparison)
#include "tst_statecomparison.moc"
