// The path indexes of the full check's builders answer exactly what a pass over every entry
// would: the same paths, for awkward paths too (a shared prefix that is no folder, trailing
// "/", the root "/", letter case beyond ASCII), and still after entries are taken out.
#include <QtTest>
#include <algorithm>
#include "testenv.h"

#include "sync/check/movelist.h"
#include "sync/check/pathindex.h"
#include "sync/core/syncpaths.h"

using namespace MSync;

namespace {
const QStringList kPaths{"/s/a",     "/s/a/b",   "/s/a/bc", "/s/a/b/c", "/s/ab",      "/s/A/b",  "/s/a/",
                         "/s/a//x",  "/",        "/s",      "/s/Ä/x",   "/s/ä/x",     "/s/ß",    "/s/SS",
                         "/s/\U0001D400", "/s/a/b/c/d/e", "rel/x", "/s/B"};

QStringList sorted(QStringList l) {
  l.sort();
  return l;
}

// What a scan of `entries` gives for each question about `path`.
void compareWithScan(const PathIndex& index, const QStringList& entries, const QString& path) {
  QStringList same, above, under;
  for (const QString& e : entries) {
    if (e != path && QString::compare(e, path, Qt::CaseInsensitive) == 0) same << e;
    if (path_is_below(e, path)) above << e;
    if (path_is_below(path, e)) under << e;
  }
  QCOMPARE(sorted(index.sameButCase(path)), sorted(same));
  QCOMPARE(sorted(index.above(path)), sorted(above));
  QCOMPARE(index.under(path), sorted(under));
  QCOMPARE(index.anyUnder(path), !under.isEmpty());
}
}  // namespace

class TestPathIndex : public QObject {
  Q_OBJECT
 private slots:
  void answersAsAScanDoes() {
    PathIndex index(PathIndex::SameButCase | PathIndex::Above | PathIndex::Under);
    QStringList entries;
    for (const QString& p : kPaths) {
      index.insert(p);
      entries << p;
    }
    const QStringList asked = kPaths + QStringList{"/s/a/b/c/d", "/s/ä", "/S/A", "/s/ss", "/s/a/bcd", "", "/t"};
    for (const QString& p : asked) compareWithScan(index, entries, p);
    // Taken out one by one, folders above the rest first, then the rest.
    for (const QString& gone : QStringList{"/s", "/s/a", "/s/a/b", "/", "/s/Ä/x", "/s/a/b/c/d/e", "/s/a/b/c"}) {
      index.remove(gone);
      entries.removeAll(gone);
      for (const QString& p : asked) compareWithScan(index, entries, p);
    }
    for (const QString& gone : QStringList(entries)) index.remove(gone);
    QVERIFY(index.isEmpty());
  }

  // Equal ignoring case means an equal folded hash; a full folding (ß as "ss") does not count.
  void foldedHashFollowsCompare() {
    QCOMPARE(PathIndex::foldedHash("/s/Ä/X"), PathIndex::foldedHash("/S/ä/x"));
    QCOMPARE(PathIndex::foldedHash("\U00010400"), PathIndex::foldedHash("\U00010428"));
    QVERIFY(PathIndex::foldedHash("/s/ß") != PathIndex::foldedHash("/s/ss"));
  }

  // A keyed list makes its path index and its look-up ignoring case only when first asked:
  // records added and taken out before and after that are all answered as a scan of the live
  // records would, a path held by two records counting once.
  void keyedListAnswersAsAScanWhenIndexedLate() {
    KeyedList<int> list(PathIndex::Under);
    QStringList keys;  // by record, empty once taken out
    const auto add = [&](const QString& key) {
      list.append(key, keys.size());
      keys << key;
    };
    const auto firstSameButCase = [&](const QString& key, bool exactFirst) {
      if (exactFirst && keys.contains(key)) return int(keys.indexOf(key));
      for (int i = 0; i < keys.size(); ++i)
        if (!keys[i].isEmpty() && QString::compare(keys[i], key, Qt::CaseInsensitive) == 0) return i;
      return -1;
    };
    const auto check = [&] {
      QStringList live;
      for (const QString& k : keys)
        if (!k.isEmpty() && !live.contains(k)) live << k;
      for (const QString& p : QStringList{"/s", "/s/a", "/S/A", "/s/b", "/t", "/"}) {
        QStringList under;
        for (const QString& e : live)
          if (path_is_below(p, e)) under << e;
        QCOMPARE(list.index().under(p), sorted(under));
        for (bool exact : {false, true}) QCOMPARE(list.firstSameButCase(p, exact), firstSameButCase(p, exact));
      }
      QCOMPARE(list.count(), int(std::count_if(keys.cbegin(), keys.cend(), [](const QString& k) { return !k.isEmpty(); })));
    };
    for (const char* k : {"/s/a", "/s/A", "/s/a/x", "/s/a", "/t/y"}) add(k);
    list.removeAt(0);
    keys[0].clear();
    check();  // both made here, from the records left
    for (const char* k : {"/s/b/z", "/S/a", "/s/a"}) add(k);
    QVERIFY(list.remove("/s/a"));
    for (int i = 0; i < keys.size(); ++i)
      if (keys[i] == "/s/a") keys[i].clear();
    check();
    QVERIFY(!list.remove("/s/a"));
    list.removeAt(2);
    keys[2].clear();
    check();
  }

  // A move list read as a list after moves were taken out: the rest in order, the indexes
  // without what was taken.
  void moveListKeepsOrderAcrossHoles() {
    MoveList<int> moves;
    QVector<qint64> ids;
    for (int i = 0; i < 6; ++i) ids << moves.append(i, QStringLiteral("/a/%1").arg(i), QStringLiteral("/b/%1").arg(i));
    QCOMPARE(moves.take(ids[1]), 1);
    QCOMPARE(moves.take(ids[4]), 4);
    QCOMPARE(moves.size(), 4);
    QCOMPARE(moves.at(2), 3);
    moves.removeAt(0);
    QCOMPARE(std::vector<int>(moves.begin(), moves.end()), (std::vector<int>{2, 3, 5}));
    QCOMPARE(moves.sourcesUnder("/a").size(), 3);
    QVERIFY(moves.sourcesAt("/a/0").isEmpty() && moves.sourcesAt("/a/4").isEmpty());
    QCOMPARE(moves.targetsAbove("/b/5/x"), QVector<qint64>{ids[5]});
    QCOMPARE(moves.from(ids[3]), QStringLiteral("/a/3"));
  }
};

MOLVO_TEST_MAIN(TestPathIndex)
#include "tst_pathindex.moc"
