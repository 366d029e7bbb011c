// A listing reaches the comparison only whole and only through the checked path mapping.
#include <QtTest>
#include "testenv.h"

#include "sync/check/listingintake.h"

using namespace MSync;

namespace {
Mftp::ModeListStreamResult listing(const QStringList& files, const QStringList& folders) {
  Mftp::ModeListStreamResult r;
  for (const QString& p : files) {
    Mftp::ModeListFile f;
    f.path = p;
    f.size = 1;
    f.md5 = "m";
    r.files.append(f);
  }
  for (const QString& p : folders) r.folders.insert(p);
  r.fileCount = Count(r.files.size(), r.files.size());
  r.expectedFileCount = r.fileCount;
  r.expectedFolderCount = static_cast<qint32>(r.folders.size());
  return r;
}
const QString L = "/home/u/Sync";
const QString R = "/u/Molvo/Sync";
}  // namespace

class TestListingIntake : public QObject {
  Q_OBJECT
 private slots:
  void totalsOffByOneTouchNothing() {
    auto r = listing({"/Sync/a"}, {"/Sync"});
    r.expectedFileCount = Count(2, 2);
    RemoteView view;
    view.refused = 42;
    QCOMPARE(takeListing(r, "u", L, R, &view).type(), Error::XmlError);
    QCOMPARE(view.refused, 42);
    QVERIFY(view.files.isEmpty());
  }

  void plantedEntriesAreLeftOut() {
    const auto r = listing({"/Sync/ok.txt", "/Sync/..", "/Sync/a/../../x", "/Other/y", "/Sync//z"},
                           {"/Sync", "/Sync/d", "", "/Sync/d/..", "/Sync/../../etc"});
    RemoteView view;
    QCOMPARE(takeListing(r, "u", L, R, &view).type(), Error::NoError);
    QCOMPARE(view.files.size(), 1);
    QCOMPARE(view.files.first().localpath, L + "/ok.txt");
    QCOMPARE(view.files.first().remotepath, R + "/ok.txt");
    QCOMPARE(view.folders, QSet<QString>({R, R + "/d"}));
    for (const auto& f : view.files) QVERIFY(f.localpath.startsWith(L + "/"));
  }
};

MOLVO_TEST_MAIN(TestListingIntake)
#include "tst_listingintake.moc"
