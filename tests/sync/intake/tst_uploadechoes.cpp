// The account's announcements of this client's own uploads: which revision an upload became,
// what it covered, what came after it, and a move announced before it.
#include <QJsonDocument>
#include <QJsonObject>

#include "server/push/mnotification.h"
#include "sync/intake/uploadechoes.h"
#include "testenv.h"

using namespace MSync;

namespace {
const QString kFile = QStringLiteral("/u/Molvo/Sync/f/a.txt");
const QString kOurs = QStringLiteral("0123456789abcdef0123456789abcdef");

// A pushed new revision of kFile: "ours" carries the uploaded MD5, anything else another one.
MNote::MNotification announced(const QString& content, int revision, const QString& subType = QStringLiteral("NEW_UPLOAD"),
                               const QString& to = QString()) {
  static int n = 0;
  QJsonObject d{{"FROM", subType == QLatin1String("NEW_UPLOAD") ? kFile : QStringLiteral("/u/Molvo/Sync/f")},
                {"md5", content == QLatin1String("ours") ? kOurs : QStringLiteral("ffffffffffffffffffffffffffffff%1").arg(revision, 2, 10, QLatin1Char('0'))},
                {"size", "3"},
                {"revision", QString::number(revision)}};
  if (!to.isEmpty()) d.insert("TO", to);
  const QJsonObject ev{{"T", "PATH"},
                       {"ST", subType},
                       {"U", "u"},
                       {"A", "u"},
                       {"uuid", QStringLiteral("%1-fbb8-11f1-8004-010203040506").arg(0x10000000 + ++n, 8, 16)},
                       {"D", d}};
  return MNote::MNotification(QJsonDocument(QJsonObject{{"EVENT", ev}}).toJson(QJsonDocument::Compact));
}

QList<int> revisionsOf(const QList<MNote::MNotification>& notes) {
  QList<int> out;
  for (const auto& n : notes) out << n.revision();
  return out;
}
}  // namespace

class TestUploadEchoes : public QObject {
  Q_OBJECT

 private slots:
  // One upload of kFile and what the account announces of the file around it, in the order
  // the client hears it: "queued" (an upload of the file waits in the queue when a change of it
  // comes), "start", "answer" (the upload's answer, "fail" for a failed one),
  // "ours N" (its own announcement, revision N), "other N" (another device's revision N).
  void decidesByTheAnnouncedOrder_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("own");
    QTest::addColumn<QList<int>>("covered");
    QTest::addColumn<QList<int>>("later");
    QTest::newRow("another's revision before ours, our answer first")
        << QStringList{"start", "other 2", "answer", "ours 3"} << 3 << QList<int>{2} << QList<int>{};
    QTest::newRow("another's revision before ours, its announcement before our answer")
        << QStringList{"start", "other 2", "ours 3", "answer"} << 3 << QList<int>{2} << QList<int>{};
    QTest::newRow("another's revision after ours, heard before our answer")
        << QStringList{"start", "ours 2", "other 3", "answer"} << 2 << QList<int>{} << QList<int>{3};
    QTest::newRow("another's revision while our upload waits in the queue")
        << QStringList{"queued", "other 2", "start", "answer", "ours 3"} << 3 << QList<int>{2} << QList<int>{};
    QTest::newRow("a failed upload lets go of what it held")
        << QStringList{"start", "other 2", "fail"} << 0 << QList<int>{} << QList<int>{2};
    QTest::newRow("without revision numbers nothing counts as covered")
        << QStringList{"start", "other 0", "answer", "ours 0"} << 0 << QList<int>{} << QList<int>{0};
  }
  void decidesByTheAnnouncedOrder() {
    QFETCH(QStringList, steps);
    QFETCH(int, own);
    QFETCH(QList<int>, covered);
    QFETCH(QList<int>, later);
    UploadEchoes echoes;
    bool ownSeen = false;
    int ownRevision = 0;
    QList<MNote::MNotification> coveredSeen;
    QList<MNote::MNotification> laterSeen;
    const auto note = [&](const UploadEchoes::Outcome& o) {
      if (o.own) {
        ownSeen = true;
        ownRevision = o.revision;
      }
      coveredSeen << o.covered;
      laterSeen << o.later;
    };
    for (const QString& step : steps) {
      const QStringList w = step.split(' ');
      if (w[0] == "queued") {
        echoes.awaitStart(kFile);
      } else if (w[0] == "start") {
        echoes.started(kFile);
      } else if (w[0] == "answer" || w[0] == "fail") {
        note(echoes.answered(kFile, w[0] == "answer" ? kOurs : QString()));
      } else {
        UploadEchoes::Outcome o;
        QVERIFY2(echoes.take(announced(w[0], w[1].toInt()), &o), qPrintable(step));
        note(o);
      }
    }
    // Every upload that was answered had its own announcement.
    QCOMPARE(ownSeen, !steps.contains("fail"));
    QCOMPARE(ownRevision, own);
    QCOMPARE(revisionsOf(coveredSeen), covered);
    QCOMPARE(revisionsOf(laterSeen), later);
    // Once decided, nothing of the path is held any more.
    QVERIFY(echoes.isEmpty());
    UploadEchoes::Outcome after;
    QVERIFY(!echoes.take(announced("other", 9), &after));
  }

  // A move or delete of the file's folder announced between the upload's start and its own
  // announcement: the upload landed at the old place, or made the file again. One announced
  // after it did nothing of the kind.
  void moveOrDeleteAnnouncedBeforeTheUpload_data() {
    QTest::addColumn<QString>("subType");
    QTest::addColumn<bool>("before");
    QTest::newRow("folder moved before") << "MOVE_DIR" << true;
    QTest::newRow("folder moved after") << "MOVE_DIR" << false;
    QTest::newRow("folder deleted before") << "DELETE_DIR" << true;
    QTest::newRow("folder deleted after") << "DELETE_DIR" << false;
  }
  void moveOrDeleteAnnouncedBeforeTheUpload() {
    QFETCH(QString, subType);
    QFETCH(bool, before);
    const bool move = subType == QLatin1String("MOVE_DIR");
    UploadEchoes echoes;
    echoes.started(kFile);
    const MNote::MNotification change = announced("other", 0, subType, move ? QStringLiteral("/u/Molvo/Sync/g") : QString());
    UploadEchoes::Outcome o;
    if (before) QVERIFY(!echoes.take(change, &o));
    echoes.answered(kFile, kOurs);
    QVERIFY(echoes.take(announced("ours", 2), &o));
    if (!before) QVERIFY(!echoes.take(change, &o));
    QVERIFY(o.own);
    check(o, move, before);
    // The upload's announcement heard before its answer, the change between the two.
    UploadEchoes early;
    early.started(kFile);
    if (before) QVERIFY(!early.take(change, &o));
    QVERIFY(early.take(announced("ours", 2), &o));
    QVERIFY(!o.own);
    if (!before) QVERIFY(!early.take(change, &o));
    o = early.answered(kFile, kOurs);
    QVERIFY(o.own);
    check(o, move, before);
  }
  // An upload stopped on its way by a move of its folder may have landed at the old place; the
  // next upload of the path starts only once the move is made here, so it is of a file written
  // there anew, in a folder made again: it lands where it was sent, whichever comes first of its
  // answer and its announcement. What the stopped one may have left is still looked for.
  void uploadStartedAfterAMoveLandsWhereItWasSent_data() {
    QTest::addColumn<bool>("announcedFirst");
    QTest::newRow("answered, then announced") << false;
    QTest::newRow("announced, then answered") << true;
  }
  void uploadStartedAfterAMoveLandsWhereItWasSent() {
    QFETCH(bool, announcedFirst);
    qint64 now = 1000;
    UploadEchoes echoes;
    echoes.setClock([&now] { return now; });
    echoes.started(kFile);
    UploadEchoes::Outcome o;
    QVERIFY(!echoes.take(announced("other", 0, QStringLiteral("MOVE_DIR"), QStringLiteral("/u/Molvo/Sync/g")), &o));
    QVERIFY(!echoes.answered(kFile, kOurs).own);
    echoes.started(kFile);
    const MNote::MNotification second = announced("other", 5);
    if (announcedFirst) {
      QVERIFY(echoes.take(second, &o));
      QVERIFY(!o.own);
      o = echoes.answered(kFile, second.checksum());
    } else {
      QVERIFY(!echoes.answered(kFile, second.checksum()).own);
      QVERIFY(echoes.take(second, &o));
    }
    QVERIFY(o.own);
    QCOMPARE(o.md5, second.checksum());
    QVERIFY(o.moveFrom.isEmpty());
    now += UploadEchoes::LifetimeMs + 1;
    const QList<UploadEchoes::Outcome> lapsed = echoes.expire();
    QCOMPARE(lapsed.size(), 1);
    QCOMPARE(lapsed.first().md5, kOurs);
    QCOMPARE(lapsed.first().moveFrom, QStringLiteral("/u/Molvo/Sync/f"));
  }
  // An announcement that never comes does not hold the path's changes for good; after a move of
  // the path's folder it says what to look for at the old place.
  void lapsedUploadLetsGo() {
    qint64 now = 1000;
    UploadEchoes echoes;
    echoes.setClock([&now] { return now; });
    echoes.started(kFile);
    echoes.answered(kFile, kOurs);
    UploadEchoes::Outcome o;
    QVERIFY(echoes.take(announced("other", 3), &o));
    now += UploadEchoes::LifetimeMs;
    QVERIFY(echoes.expire().isEmpty());
    now += 1;
    const QList<UploadEchoes::Outcome> lapsed = echoes.expire();
    QCOMPARE(lapsed.size(), 1);
    QCOMPARE(revisionsOf(lapsed.first().later), QList<int>{3});
    QVERIFY(lapsed.first().moveFrom.isEmpty());
    QVERIFY(echoes.isEmpty());

    echoes.started(kFile);
    QVERIFY(!echoes.take(announced("other", 0, QStringLiteral("MOVE_DIR"), QStringLiteral("/u/Molvo/Sync/g")), &o));
    QVERIFY(!echoes.answered(kFile, kOurs).own);
    now += UploadEchoes::LifetimeMs + 1;
    const QList<UploadEchoes::Outcome> moved = echoes.expire();
    QCOMPARE(moved.size(), 1);
    QVERIFY(!moved.first().own);
    QCOMPARE(moved.first().md5, kOurs);
    QCOMPARE(moved.first().moveFrom, QStringLiteral("/u/Molvo/Sync/f"));
    QCOMPARE(moved.first().moveTo, QStringLiteral("/u/Molvo/Sync/g"));
  }
 private:
  static void check(const UploadEchoes::Outcome& o, bool move, bool before) {
    QCOMPARE(o.moveFrom, before && move ? QStringLiteral("/u/Molvo/Sync/f") : QString());
    QCOMPARE(o.moveTo, before && move ? QStringLiteral("/u/Molvo/Sync/g") : QString());
    QCOMPARE(o.afterDelete, before && !move);
  }
};

MOLVO_TEST_MAIN(TestUploadEchoes)
#include "tst_uploadechoes.moc"
