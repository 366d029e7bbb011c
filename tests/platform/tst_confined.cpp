#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTest>

#include "hostiletree.h"
#include "platform/confined.h"
#include "platform/trash.h"
#include "testenv.h"

using Platform::ConfinedAccess;
using Platform::ConfinedReason;
using Platform::ConfinedRoot;

namespace {

struct Fixture {
  QString base;
  QString root;     // base/root: the confined folder
  QString outside;  // base/outside: must never change
  int socketFd = -1;

  Fixture() {
    base = MolvoTest::makeTempFolder(QStringLiteral("confined"));
    root = base + QStringLiteral("/root");
    outside = base + QStringLiteral("/outside");
    QDir().mkpath(root + QStringLiteral("/sub"));
    QDir().mkpath(outside + QStringLiteral("/deep"));
    MolvoTest::writeFile(outside + QStringLiteral("/secret.txt"), "outside bytes");
    MolvoTest::writeFile(outside + QStringLiteral("/deep/x.txt"), "deep");
    MolvoTest::writeFile(root + QStringLiteral("/sub/own.txt"), "own");
  }
  ~Fixture() { MolvoTest::closeSocket(socketFd); }

  // Puts `kind` at root/sub/<name>: or, for "linkfolder", makes root/sub a link to outside,
  // and for "linkdeeper" root/sub/in (so that root/sub/in/deep is outside/deep).
  bool plant(const QString& kind, const QString& name) {
    const QString at = root + QStringLiteral("/sub/") + name;
    if (kind == QLatin1String("linkfolder")) {
      QDir(root + QStringLiteral("/sub")).removeRecursively();
      return MolvoTest::makeLink(outside, root + QStringLiteral("/sub"));
    }
    if (kind == QLatin1String("linkdeeper")) return MolvoTest::makeLink(outside, root + QStringLiteral("/sub/in"));
    if (kind == QLatin1String("linkname")) return MolvoTest::makeLink(outside + QStringLiteral("/secret.txt"), at);
    if (kind == QLatin1String("dangling")) return MolvoTest::makeLink(outside + QStringLiteral("/none.txt"), at);
    if (kind == QLatin1String("fifo")) return MolvoTest::makeFifo(at);
    if (kind == QLatin1String("socket")) return MolvoTest::makeSocket(at, &socketFd);
    if (kind == QLatin1String("hardlink")) return MolvoTest::makeHardLink(outside + QStringLiteral("/secret.txt"), at);
    return kind == QLatin1String("none");
  }
};

}  // namespace

class TestConfined : public QObject {
  Q_OBJECT
 private slots:
  void cleanup() { Platform::setConfinedStepHook({}); }

  // Every operation against every hostile entry: refused with its reason, nothing outside
  // changed, and the root still serves a plain file afterwards.
  void hostileEntriesAreRefused_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("op");  // write, create, read, mkpath, rename-to, rename-from, remove
    QTest::addColumn<int>("reason");
    const int onWay = int(ConfinedReason::LinkOnTheWay);
    const int atName = int(ConfinedReason::LinkAtName);
    const int notReg = int(ConfinedReason::NotRegular);
    for (const char* op : {"write", "create", "read", "mkpath", "rename-to", "rename-from", "remove"}) {
      QTest::newRow(qPrintable(QStringLiteral("link to outside on the way, %1").arg(QLatin1String(op))))
          << "linkfolder" << op << onWay;
      QTest::newRow(qPrintable(QStringLiteral("link to outside further down the way, %1").arg(QLatin1String(op))))
          << "linkdeeper" << op << onWay;
    }
    QTest::newRow("link at name, write") << "linkname" << "write" << atName;
    QTest::newRow("link at name, create") << "linkname" << "create" << atName;
    QTest::newRow("link at name, read") << "linkname" << "read" << atName;
    QTest::newRow("link at name, mkpath below it") << "linkname" << "mkpath" << onWay;
    QTest::newRow("dangling link, write") << "dangling" << "write" << atName;
    QTest::newRow("dangling link, create") << "dangling" << "create" << atName;
    QTest::newRow("dangling link, read") << "dangling" << "read" << atName;
    QTest::newRow("fifo, write") << "fifo" << "write" << notReg;
    QTest::newRow("fifo, read") << "fifo" << "read" << notReg;
    QTest::newRow("socket, write") << "socket" << "write" << notReg;
    QTest::newRow("socket, read") << "socket" << "read" << notReg;
    QTest::newRow("hard link, write") << "hardlink" << "write" << int(ConfinedReason::HardLinked);
  }
  void hostileEntriesAreRefused() {
    QFETCH(QString, kind);
    QFETCH(QString, op);
    QFETCH(int, reason);
    Fixture fx;
    QVERIFY(fx.plant(kind, QStringLiteral("item")));
    const QByteArray before = MolvoTest::treeSnapshot(fx.outside);
    // The folder the item is in, and a file of outside that the way reaches through the link.
    const bool deeper = kind == QLatin1String("linkdeeper");
    const QString way = fx.root + (deeper ? QStringLiteral("/sub/in/deep") : QStringLiteral("/sub"));
    const QString item = way + QStringLiteral("/item");
    const QString behind = way + (deeper ? QStringLiteral("/x.txt") : QStringLiteral("/secret.txt"));
    ConfinedRoot root(fx.root);
    QVERIFY(root.isOpen());

    if (op == QLatin1String("rename-to")) MolvoTest::writeFile(fx.root + QStringLiteral("/top.txt"), "x");
    Platform::Confined c;
    if (op == QLatin1String("write")) c = root.openFile(item, ConfinedAccess::OpenOrCreate);
    else if (op == QLatin1String("create")) c = root.openFile(item, ConfinedAccess::CreateNew);
    else if (op == QLatin1String("read")) c = root.openFile(deeper ? behind : item, ConfinedAccess::Read);
    else if (op == QLatin1String("mkpath")) c = root.makePath(item + QStringLiteral("/made/below"));
    else if (op == QLatin1String("rename-to")) c = root.rename(fx.root + QStringLiteral("/top.txt"), item, true);
    else if (op == QLatin1String("rename-from")) c = root.rename(behind, fx.root + QStringLiteral("/top.txt"), false);
    else if (op == QLatin1String("remove")) c = root.remove(behind);

    QVERIFY2(!c.ok(), qPrintable(op));
    QCOMPARE(int(c.reason), reason);
    if (c.fd >= 0) ::close(c.fd);
    QVERIFY(!c.errorText.isEmpty());
    QCOMPARE(MolvoTest::treeSnapshot(fx.outside), before);

    // Still answering: a plain file next to it goes through.
    Platform::Confined plain = root.openFile(fx.root + QStringLiteral("/plain.txt"), ConfinedAccess::CreateNew);
    QVERIFY(plain.ok());
    QVERIFY(plain.created);
    QCOMPARE(::write(plain.fd, "ok", 2), ssize_t(2));
    ::close(plain.fd);
    QCOMPARE(MolvoTest::readFile(fx.root + QStringLiteral("/plain.txt")), QByteArray("ok"));
  }

  void theReasonTextIsTheOneUsersSee() {
    QCOMPARE(Platform::reasonText(ConfinedReason::LinkOnTheWay), QStringLiteral("a folder on the way is a link"));
  }

  // The normal roads: folders made one at a time, files created private, renames that never
  // replace, removal of a file and of a link as itself.
  void plainOperationsWork() {
    Fixture fx;
    ConfinedRoot root(fx.root);
    const QString deep = fx.root + QStringLiteral("/a/b/c");
    QVERIFY(root.makePath(deep).ok());
    QVERIFY(QFileInfo(deep).isDir());
    Platform::Confined f = root.openFile(deep + QStringLiteral("/f.txt"), ConfinedAccess::OpenOrCreate);
    QVERIFY(f.ok());
    QVERIFY(f.created);
    QCOMPARE(f.identity.mode & 0777, 0600u);
    ::close(f.fd);
    f = root.openFile(deep + QStringLiteral("/f.txt"), ConfinedAccess::OpenOrCreate);
    QVERIFY(f.ok());
    QVERIFY(!f.created);
    ::close(f.fd);

    MolvoTest::writeFile(fx.root + QStringLiteral("/g.txt"), "g");
    QVERIFY(!root.rename(fx.root + QStringLiteral("/g.txt"), fx.root + QStringLiteral("/sub/own.txt"), true).ok());
    QCOMPARE(MolvoTest::readFile(fx.root + QStringLiteral("/sub/own.txt")), QByteArray("own"));
    QVERIFY(root.rename(fx.root + QStringLiteral("/g.txt"), deep + QStringLiteral("/g.txt"), true).ok());
    QCOMPARE(MolvoTest::readFile(deep + QStringLiteral("/g.txt")), QByteArray("g"));

    QVERIFY(MolvoTest::makeLink(fx.outside + QStringLiteral("/secret.txt"), fx.root + QStringLiteral("/l")));
    QVERIFY(root.remove(fx.root + QStringLiteral("/l")).ok());
    QVERIFY(!QFileInfo(fx.root + QStringLiteral("/l")).isSymLink());
    QCOMPARE(MolvoTest::readFile(fx.outside + QStringLiteral("/secret.txt")), QByteArray("outside bytes"));

    // Paths that are not strictly below the root.
    for (const QString& p : {fx.outside + QStringLiteral("/secret.txt"), fx.root + QStringLiteral("/../outside/x"),
                             fx.root + QStringLiteral("/./x"), fx.root, fx.root + QStringLiteral("x")})
      QCOMPARE(int(root.openFile(p, ConfinedAccess::OpenOrCreate).reason), int(ConfinedReason::OutsideRoot));
    // The root itself may be reached through a link.
    QVERIFY(MolvoTest::makeLink(fx.root, fx.base + QStringLiteral("/via")));
    ConfinedRoot via(fx.base + QStringLiteral("/via"));
    Platform::Confined r = via.openFile(fx.base + QStringLiteral("/via/sub/own.txt"), ConfinedAccess::Read);
    QVERIFY(r.ok());
    ::close(r.fd);
  }

  // A folder, or a file, swapped for a link at the very moment between looking and opening.
  void entriesSwappedUnderTheWalkAreRefused() {
    Fixture fx;
    ConfinedRoot root(fx.root);
    const QByteArray before = MolvoTest::treeSnapshot(fx.outside);
    const QString sub = fx.root + QStringLiteral("/sub");
    Platform::setConfinedStepHook([&](const QString& name) {
      if (name != QLatin1String("sub") || !QFileInfo(sub).isDir() || QFileInfo(sub).isSymLink()) return;
      QDir().rename(sub, fx.root + QStringLiteral("/sub.away"));
      MolvoTest::makeLink(fx.outside, sub);
    });
    Platform::Confined c = root.openFile(sub + QStringLiteral("/secret.txt"), ConfinedAccess::OpenOrCreate);
    QVERIFY(!c.ok());
    QCOMPARE(int(c.reason), int(ConfinedReason::LinkOnTheWay));
    QCOMPARE(MolvoTest::treeSnapshot(fx.outside), before);

    // A listed folder swapped after its parent's listing: the identity no longer matches.
    Platform::setConfinedStepHook({});
    QDir().mkpath(fx.root + QStringLiteral("/listed"));
    std::vector<Platform::FolderEntry> entries;
    QVERIFY(Platform::listFolder(root.descriptor(), &entries));
    Platform::ItemIdentity seen;
    for (const auto& e : entries)
      if (e.name == QLatin1String("listed")) seen = e.identity;
    QVERIFY(seen.isFolder());
    QDir().rename(fx.root + QStringLiteral("/listed"), fx.root + QStringLiteral("/listed.away"));
    QDir().mkpath(fx.root + QStringLiteral("/listed"));
    Platform::Confined folder = Platform::openFolderAt(root.descriptor(), QStringLiteral("listed"), &seen);
    QCOMPARE(int(folder.reason), int(ConfinedReason::Swapped));

    // A file scanned as regular, then swapped for a link or a pipe before it is read.
    const QString file = fx.root + QStringLiteral("/scanned.txt");
    MolvoTest::writeFile(file, "scanned");
    Platform::ItemIdentity scanned;
    QVERIFY(Platform::lstatIdentity(file, &scanned));
    for (const char* kind : {"link", "fifo", "other"}) {
      QFile::remove(file);
      if (qstrcmp(kind, "link") == 0) MolvoTest::makeLink(fx.outside + QStringLiteral("/secret.txt"), file);
      else if (qstrcmp(kind, "fifo") == 0) MolvoTest::makeFifo(file);
      else MolvoTest::writeFile(file, "scanned but new");
      Platform::Confined r = Platform::openRegularForReading(file, &scanned);
      QVERIFY2(!r.ok(), kind);
    }
    QFile::remove(file);
    MolvoTest::writeFile(file, "fresh");
    Platform::ItemIdentity fresh;
    QVERIFY(Platform::lstatIdentity(file, &fresh));
    Platform::Confined r = Platform::openRegularForReading(file, &fresh);
    QVERIFY(r.ok());
    ::close(r.fd);
    QCOMPARE(MolvoTest::treeSnapshot(fx.outside), before);
  }

  // A root a thread holds between its operations serves again only while its path leads to it:
  // once the folder is moved away and another made at its path, or deleted, the next ask
  // opens what is at the path now, and nothing goes into the folder that was moved.
  void aHeldRootServesOnlyWhileItsPathLeadsToIt_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("moved, a new folder at its path") << "moved";
    QTest::newRow("deleted") << "deleted";
    QTest::newRow("deleted, a new folder at its path") << "remade";
  }
  void aHeldRootServesOnlyWhileItsPathLeadsToIt() {
    QFETCH(QString, change);
    Fixture fx;
    Platform::holdRootsOnThisThread(true);
    const auto first = Platform::heldRoot(fx.root);
    QVERIFY(first->isOpen());
    QCOMPARE(Platform::heldRoot(fx.root).get(), first.get());

    const QString away = fx.base + QStringLiteral("/root.away");
    if (change == QLatin1String("moved")) {
      QVERIFY(QDir().rename(fx.root, away));
      QVERIFY(QDir().mkpath(fx.root));
    } else {
      QVERIFY(QDir(fx.root).removeRecursively());
      if (change == QLatin1String("remade")) QVERIFY(QDir().mkpath(fx.root));
    }
    const auto now = Platform::heldRoot(fx.root);
    QVERIFY(now.get() != first.get());
    if (change != QLatin1String("deleted")) {
      const Platform::Confined made = now->openFile(fx.root + QStringLiteral("/new.txt"), ConfinedAccess::CreateNew);
      QVERIFY(made.ok());
      ::close(made.fd);
      QVERIFY(QFile::exists(fx.root + QStringLiteral("/new.txt")));
      QVERIFY(!QFile::exists(away + QStringLiteral("/new.txt")));
    } else {
      QVERIFY(!now->isOpen());
    }

    // Let go after its idle time, and never held on a thread that has not agreed to.
    QVERIFY(QDir().mkpath(fx.root));
    const auto again = Platform::heldRoot(fx.root);
    Platform::releaseHeldRoots(0);
    QVERIFY(Platform::heldRoot(fx.root).get() != again.get());
    Platform::holdRootsOnThisThread(false);
    QVERIFY(Platform::heldRoot(fx.root).get() != Platform::heldRoot(fx.root).get());
  }

  // Into the trash through the root: a link on the way, there before or swapped in at the
  // moment of the move, leaves everything where it is; a link at the name goes as itself, a
  // folder whole.
  void trashThroughTheRoot() {
    Fixture fx;
    ConfinedRoot root(fx.root);
    const QString trash = Platform::trashFolderFor(fx.root);
    QVERIFY(!trash.isEmpty());
    QVERIFY(MolvoTest::makeLink(fx.outside, fx.root + QStringLiteral("/linked")));
    const QByteArray before = MolvoTest::treeSnapshot(fx.outside);
    QString why;
    QVERIFY(!Platform::moveToTrash(root, fx.root + QStringLiteral("/linked/deep"), &why));
    QCOMPARE(why, QStringLiteral("a folder on the way is a link"));

    const QString sub = fx.root + QStringLiteral("/sub");
    QVERIFY(QDir().mkpath(sub + QStringLiteral("/deep")));
    Platform::setConfinedStepHook([&](const QString& name) {
      if (name != QLatin1String("sub") || QFileInfo(sub).isSymLink()) return;
      QDir().rename(sub, fx.root + QStringLiteral("/sub.away"));
      MolvoTest::makeLink(fx.outside, sub);
    });
    QVERIFY(!Platform::moveToTrash(root, sub + QStringLiteral("/deep"), &why));
    Platform::setConfinedStepHook({});
    QVERIFY(QFileInfo(fx.outside + QStringLiteral("/deep")).isDir());

    QVERIFY(MolvoTest::makeLink(fx.outside + QStringLiteral("/secret.txt"), fx.root + QStringLiteral("/l")));
    QVERIFY(Platform::moveToTrash(root, fx.root + QStringLiteral("/l"), &why));
    QVERIFY(QFileInfo(trash + QStringLiteral("/files/l")).isSymLink());
    QVERIFY(Platform::moveToTrash(root, fx.root + QStringLiteral("/sub.away"), &why));
    QCOMPARE(MolvoTest::readFile(trash + QStringLiteral("/files/sub.away/own.txt")), QByteArray("own"));
    QVERIFY(QFile::exists(trash + QStringLiteral("/info/sub.away.trashinfo")));
    QVERIFY(!QFileInfo::exists(fx.root + QStringLiteral("/sub.away")));
    QCOMPARE(MolvoTest::treeSnapshot(fx.outside), before);
  }
};

MOLVO_TEST_MAIN(TestConfined)
#include "tst_confined.moc"
