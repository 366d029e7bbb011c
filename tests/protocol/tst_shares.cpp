/*
 * Feeds literal XML to the share parsers and checks what comes out, with no network involved.
 * Single sharedFolder elements go through readShare into an MShare, whose remote path, local path
 * and path error must agree with each other. The list parser gets the same kind of elements in two
 * pieces and sorts them into accepted and rejected shares. The answer to starting a share is read
 * by its own type, which has to report a cut or empty document as not valid. The user name is
 * alice wherever a path is judged.
 */
#include "protocol/types/mshare.h"
#include "testenv.h"

using namespace Mftp;

namespace {

// The first readNext yields the start of the document, the second the root element, so MShare gets
// a reader that already stands on the sharedFolder tag. Leading text or a comment in xml would
// break that count.
MShare readShare(const QByteArray& xml) {
  QXmlStreamReader reader(xml);
  reader.readNext();
  reader.readNext();
  return MShare(&reader, QString(), QStringLiteral("alice"));
}

}  // namespace

class TestShares : public QObject {
  Q_OBJECT

 private slots:
  // The local column is the path with /alice/Molvo/Sync taken off, and withBase is the same after
  // a base folder was put in front. Empty values in both mark a path that is refused; remote still
  // shows what the share then reports.
  void sharePaths_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("remote");
    QTest::addColumn<QString>("local");
    QTest::addColumn<QString>("withBase");
    // Only the first segment differs in case: /ALICE/... comes back as /alice/..., so the prefix
    // matches and /Team/Docs is left.
    QTest::newRow("user name in other case") << "/ALICE/Molvo/Sync/Team/Docs"
                                             << "/alice/Molvo/Sync/Team/Docs"
                                             << "/Team/Docs"
                                             << "/Users/a/Sync/Team/Docs";
    QTest::newRow("one level") << "/alice/Molvo/Sync/Team"
                               << "/alice/Molvo/Sync/Team"
                               << "/Team"
                               << "/Users/a/Sync/Team";
    // Nothing remains below the prefix here, so there is no local folder to name and the path
    // counts as an error.
    QTest::newRow("the sync folder itself") << "/alice/Molvo/Sync"
                                            << "/alice/Molvo/Sync" << QString() << QString();
    QTest::newRow("trailing slash") << "/alice/Molvo/Sync/"
                                    << "/alice/Molvo/Sync/" << QString() << QString();
    // Segments such as .. are not resolved but make the whole path refused, while remotePath hands
    // back the text unchanged.
    QTest::newRow("escapes the root") << "/alice/Molvo/Sync/../../../etc"
                                      << "/alice/Molvo/Sync/../../../etc" << QString() << QString();
    QTest::newRow("dot segment") << "/alice/Molvo/Sync/./x"
                                 << "/alice/Molvo/Sync/./x" << QString() << QString();
    QTest::newRow("empty segment") << "/alice/Molvo/Sync/a//b"
                                   << "/alice/Molvo/Sync/a//b" << QString() << QString();
  }
  void sharePaths() {
    QFETCH(QString, path);
    QFETCH(QString, remote);
    QFETCH(QString, local);
    QFETCH(QString, withBase);
    MShare share = readShare("<sharedFolder uuid=\"u\" path=\"" + path.toUtf8() + "\"/>");
    QCOMPARE(share.remotePath(), remote);
    QCOMPARE(share.localPath(), local);
    // An error and an empty local path go together: a share has either a usable local path or an
    // error, not both or neither.
    QCOMPARE(share.pathError().type() == Error::NoError, !local.isEmpty());
    // The base ends in a slash and the local path begins with one, yet the result has a single
    // slash: /Users/a/Sync/ and /Team give /Users/a/Sync/Team. A refused path has to stay empty,
    // or the share would point at the base folder itself.
    share.addLocalBase(QStringLiteral("/Users/a/Sync/"));
    QCOMPARE(share.localPath(), withBase);
  }

  // A missing path attribute is an XmlError, and adding a base afterwards must not turn it into a
  // path.
  void shareWithoutPathIsRefused() {
    MShare share = readShare("<sharedFolder uuid=\"u\"/>");
    QCOMPARE(share.pathError().type(), Error::XmlError);
    share.addLocalBase(QStringLiteral("/Users/a/Sync"));
    QCOMPARE(share.localPath(), QString());
  }

  // The member without a username is skipped and the others keep their order. The operation has no
  // type attribute, so its type is empty although its text is still read as the result.
  void readsShareAttributesAndMembers() {
    const MShare share = readShare(
        "<sharedFolder uuid=\"u1\" status=\"ACTIVE\" title=\"Team\" owner=\"bob\" "
        "path=\"/alice/Molvo/Sync/Team\">"
        "<member username=\"bob\"/><member/><member username=\"carol\"/>"
        "<operation>DONE</operation></sharedFolder>");
    QCOMPARE(share.uuid(), QStringLiteral("u1"));
    QCOMPARE(share.status(), QStringLiteral("ACTIVE"));
    QCOMPARE(share.title(), QStringLiteral("Team"));
    QCOMPARE(share.owner(), QStringLiteral("bob"));
    QCOMPARE(share.members(), QStringList({"bob", "carol"}));
    QCOMPARE(share.operationType(), QString());
    QCOMPARE(share.operationResult(), QStringLiteral("DONE"));
    QCOMPARE(share.toString(), QStringLiteral("/Team - /alice/Molvo/Sync/Team"));
  }

  // Both the type and the result count: a delete that failed and a leave that succeeded are
  // equally not a deletion. The first row also has other upper and lower case than the second.
  void wasDeleted_data() {
    QTest::addColumn<QByteArray>("operation");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("DELETE Success") << QByteArray("<operation type=\"DELETE\">Success</operation>") << true;
    QTest::newRow("delete FAILED") << QByteArray("<operation type=\"delete\">FAILED</operation>") << false;
    QTest::newRow("no operation") << QByteArray() << false;
    QTest::newRow("other type") << QByteArray("<operation type=\"leave\">SUCCESS</operation>") << false;
  }
  void wasDeleted() {
    QFETCH(QByteArray, operation);
    QFETCH(bool, deleted);
    QCOMPARE(
        readShare("<sharedFolder path=\"/alice/Molvo/Sync/T\">" + operation + "</sharedFolder>").wasDeleted(),
        deleted);
    // The answer to leaving or unsharing is read from a fresh reader over the whole reply.
    QXmlStreamReader reader("<reply><sharedFolder>" + operation + "</sharedFolder></reply>");
    // No readNext comes first here, so the constructor has to get past the reply root to the
    // sharedFolder by itself.
    QCOMPARE(MShare(&reader, QString(), QStringLiteral("alice")).wasDeleted(), deleted);
  }

  // Wherever the body is cut, even inside a tag or an attribute, the outcome must be the same. The
  // share with .. in its path goes to rejected() and neither stops the list nor sets an error.
  void listInPieces() {
    const QByteArray body =
        "<sharedFolders>"
        "<sharedFolder uuid=\"1\" path=\"/ALICE/Molvo/Sync/A\"><member username=\"bob\"/></sharedFolder>"
        "<sharedFolder uuid=\"2\" path=\"/alice/Molvo/Sync/../x\"/>"
        "<sharedFolder uuid=\"3\" path=\"/alice/Molvo/Sync/B/C\"/>"
        "</sharedFolders>";
    // The loop includes both ends: at 0 the first piece is empty, at body.size() the second one
    // is.
    for (int cut = 0; cut <= body.size(); ++cut) {
      SharedFolderListParser parser;
      parser.userName = QStringLiteral("alice");
      parser.parseData(body.left(cut));
      parser.parseData(body.mid(cut));
      QCOMPARE(parser.hasError().type(), Error::NoError);
      const SharedFolderList& list = *parser.result();
      QCOMPARE(list.size(), 2);
      QCOMPARE(list[0].localPath(), QStringLiteral("/A"));
      QCOMPARE(list[0].remotePath(), QStringLiteral("/alice/Molvo/Sync/A"));
      QCOMPARE(list[0].members(), QStringList({"bob"}));
      QCOMPARE(list[1].localPath(), QStringLiteral("/B/C"));
      QCOMPARE(parser.rejected().size(), 1);
      QCOMPARE(parser.rejected()[0].uuid(), QStringLiteral("2"));
    }
    // Dropping 5 bytes leaves the closing tag as </sharedFol. All three shares are complete by
    // then, but the list still has to report an error.
    SharedFolderListParser truncated;
    truncated.parseData(body.left(body.size() - 5));
    QCOMPARE(truncated.hasError().type(), Error::XmlError);
  }

  void shareStartAnswer_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QDateTime>("time");
    // The time has a hyphen before the T, and that is the form the parser expects. Without it the
    // time is an invalid QDateTime, but the answer as a whole stays valid.
    const QByteArray answer =
        "<reply><sharedFolder time=\"2017-05-02-T08:00:00Z\" uuid=\"u\" title=\"T\" host=\"h\" path=\"/p\"/>"
        "<webGuiRedirUrl url=\"https://web/share/u\"/></reply>";
    QTest::newRow("whole answer") << answer << true << QDateTime(QDate(2017, 5, 2), QTime(8, 0), Qt::UTC);
    QTest::newRow("time without hyphen") << QByteArray(answer).replace("-T08", "T08") << true << QDateTime();
    QTest::newRow("empty answer") << QByteArray() << false << QDateTime();
    // The cut leaves </rep at the end. Fields read before that point are kept, so the time is
    // still expected and only isValid() tells that the answer is incomplete.
    QTest::newRow("cut short") << answer.left(answer.size() - 3) << false
                               << QDateTime(QDate(2017, 5, 2), QTime(8, 0), Qt::UTC);
  }
  void shareStartAnswer() {
    QFETCH(QByteArray, body);
    QFETCH(bool, valid);
    QFETCH(QDateTime, time);
    QXmlStreamReader reader(body);
    const MShareFolderStartRequest answer(&reader);
    QCOMPARE(answer.isValid(), valid);
    QCOMPARE(answer.time(), time);
    // This also runs for the answer that was cut short, whose attributes were all read before the
    // break.
    if (!body.isEmpty()) {
      QCOMPARE(answer.uuid(), QStringLiteral("u"));
      QCOMPARE(answer.URI(), QStringLiteral("https://web/share/u"));
      QCOMPARE(answer.host(), QStringLiteral("h"));
      QCOMPARE(answer.path(), QStringLiteral("/p"));
    }
    const MShareFolderStartRequest copy = answer;
    QCOMPARE(copy.title(), answer.title());
  }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included after
// it.
MOLVO_TEST_MAIN(TestShares)
#include "tst_shares.moc"
