// Push event records: wire tables, the validity rule over frame fixtures, payloads and log forms.
#include <QFile>
#include <QJsonDocument>

#include <QDir>
#include <QDirIterator>

#include "../../../fuzz/server_harness.h"
#include "server/push/mnotification.h"
#include "testenv.h"

using namespace MNote;

namespace {
// A missing file reads as empty, and an empty frame is simply invalid, so a test that expects a
// refusal must check for emptiness first.
QByteArray fixture(const QString& name) {
  QFile f(QStringLiteral(PUSH_FRAMES_DIR "/") + name);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A PATH frame whose "D" object is the given JSON text.
QByteArray pathFrame(const QByteArray& d, const QByteArray& st = "NEW_UPLOAD") {
  // The text in d is inserted as it stands, so it must be a complete JSON value. The fixed fields
  // satisfy the general checks, which leaves the payload and the sub-type as the only things a
  // test varies.
  return "{\"EVENT\":{\"T\":\"PATH\",\"ST\":\"" + st +
         "\",\"TS\":\"1700000000000\",\"U\":\"alice\",\"A\":\"bob\","
         "\"uuid\":\"6f1c2a3e-1d2b-11ee-be56-0242ac120002\",\"D\":" +
         d + "}}";
}
QByteArray metaFrame(const QByteArray& d, const QByteArray& st = "INIT_SHARE_FOLDER") {
  return "{\"EVENT\":{\"T\":\"META\",\"ST\":\"" + st +
         "\",\"TS\":\"1\",\"U\":\"alice\",\"A\":\"bob\",\"uuid\":\"6f1c2a3e-1d2b-11ee-be56-0242ac120002\",\"D\":" + d +
         "}}";
}
}  // namespace

// Pins how push frames are read, without a connection: texts become numbers, frames become
// records, and records become payload values and log lines. The tests share no state, and their
// input is either a fixture file or a frame built by the helpers above.
class TestMNotification : public QObject {
  Q_OBJECT

 private slots:
  // The expected values are plain numbers rather than enum names, so renumbering the enum fails
  // here. The rows also fix which texts match in any case and which only exactly:
  // "account_unlocked" gives 20, but "account_breach_locked" gives 0, the value for an unknown
  // text.
  void subTypeWireTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("upload, lower case") << "new_upload" << 3;
    QTest::newRow("upload, mixed case") << "New_Upload" << 3;
    // Several texts may share one value: a restore and a partial upload both read as upload, 3, so
    // the number alone cannot tell them apart.
    QTest::newRow("restore is an upload") << "restore" << 3;
    QTest::newRow("partial upload") << "PARTIAL_UPLOAD" << 3;
    QTest::newRow("copy") << "COPY" << 5;
    QTest::newRow("copy dir") << "COPY_DIR" << 6;
    QTest::newRow("delete dir") << "delete_dir" << 1;
    QTest::newRow("hard delete mountpoint") << "HARD_DELETE_MP" << 13;
    QTest::newRow("breach lock exact") << "ACCOUNT_BREACH_LOCKED" << 23;
    QTest::newRow("breach lock lower case") << "account_breach_locked" << 0;
    QTest::newRow("unlock lower case") << "account_unlocked" << 20;
    QTest::newRow("quota lock lower case") << "account_quota_locked" << 0;
    QTest::newRow("refresh exact") << "REFRESH" << 37;
    QTest::newRow("refresh lower case") << "refresh" << 0;
    QTest::newRow("refresh capitalised") << "Refresh" << 0;
    QTest::newRow("desktop notice exact") << "DesktopNotification" << 36;
    QTest::newRow("desktop notice lower case") << "desktopnotification" << 0;
    QTest::newRow("soon terminated") << "ACCOUNT_SOON_TERMINATE" << 27;
    QTest::newRow("terminated account") << "TERMINATED_ACCOUNT" << 27;
    QTest::newRow("invite sent") << "FOLDER_SHARE_INVITE_SENT" << 28;
    QTest::newRow("missing checksums") << "MISSING_CHECKSUMS" << 39;
    QTest::newRow("verify missing checksums") << "VERIFY_MISSING_CHECKSUMS" << 38;
    // Texts are not trimmed, so one trailing blank makes a known sub-type unknown.
    QTest::newRow("trailing blank") << "DELETE " << 0;
    QTest::newRow("empty") << "" << 0;
  }
  void subTypeWireTexts() {
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(int(subtype_from_json(text)), value);
  }

  void typeWireTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("PATH") << "PATH" << 1;
    QTest::newRow("META") << "META" << 2;
    QTest::newRow("JOB") << "JOB" << 3;
    QTest::newRow("PHOTOS") << "PHOTOS" << 4;
    // Unlike many sub-types, event types match only in capitals.
    QTest::newRow("mixed case") << "Path" << 0;
    QTest::newRow("blank after") << "META " << 0;
  }
  void typeWireTexts() {
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(int(type_from_json(text)), value);
    // Both lookups must agree on each text, unknown ones included.
    QCOMPARE(int(get_event_type_from_str(text)), value);
  }

  void displayNamesAndGroups() {
    QCOMPARE(meta_toString(ShareInvited), QStringLiteral("Invited to share"));
    QCOMPARE(meta_toString(ShareUnshared), QStringLiteral("Share unshared"));
    QCOMPARE(meta_toString(MISSING_CHECKSUMS), QStringLiteral("MISSING_CHECKSUMS"));
    // 40 lies just above 39, the highest value in the wire table, and -1 lies below the range;
    // both must give the fallback text instead of reading outside the names.
    QCOMPARE(meta_toString(SubEventType(40)), QStringLiteral("Invalid event"));
    QCOMPARE(meta_toString(SubEventType(-1)), QStringLiteral("Invalid event"));
    QVERIFY(means_file(MoveFileEvent));
    QVERIFY(!means_file(MoveDir));
    // The groups are wider than their names: a restore counts as a download, and a shared folder
    // counts as a restore.
    QVERIFY(means_download(Restore));
    QVERIFY(!means_download(CopyDir));
    QVERIFY(means_restore(FolderShared));
    QVERIFY(means_delete(HARD_DELETE_MP));
  }

  // The one rule that decides whether a received record is used.
  void validity_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("valid");
    QTest::newRow("upload") << "upload.json" << true;
    // Compare with the size 0 row: an empty file is a valid upload, while -1 is refused.
    QTest::newRow("upload of size -1") << "upload_size_minus_one.json" << false;
    QTest::newRow("upload without md5") << "upload_no_md5.json" << false;
    QTest::newRow("upload of size 0, sub-type in lower case") << "upload_size_zero.json" << true;
    QTest::newRow("file move without target") << "move_without_target.json" << true;
    QTest::newRow("path event without path") << "path_without_from.json" << false;
    QTest::newRow("type in lower case") << "type_lower_case.json" << false;
    // A time of the wrong JSON type does not spoil the record; uploadFields() shows that it then
    // reads as 0.
    QTest::newRow("time sent as a number") << "ts_as_number.json" << true;
    QTest::newRow("uuid that does not parse") << "no_uuid.json" << false;
    QTest::newRow("no acting user") << "no_actor.json" << false;
    QTest::newRow("refresh alone") << "refresh_only.json" << true;
    // The owner key must be present, but its value may be empty, as the next row shows.
    QTest::newRow("share accepted without owner") << "share_accepted_no_owner.json" << false;
    QTest::newRow("share accepted, empty owner") << "share_accepted_empty_owner.json" << true;
    QTest::newRow("checksum notice") << "missing_checksums.json" << true;
    // Type and sub-type must fit together: an upload belongs to PATH events, so under META it is
    // refused.
    QTest::newRow("meta event of a path sub-type") << "meta_upload.json" << false;
    QTest::newRow("job") << "job.json" << false;
    QTest::newRow("desktop notice") << "desktop_notice.json" << true;
    QTest::newRow("desktop notice without texts") << "desktop_notice_no_messages.json" << false;
    QTest::newRow("not JSON") << "not_json.json" << false;
    QTest::newRow("no event object") << "no_event.json" << false;
  }
  void validity() {
    QFETCH(QString, file);
    QFETCH(bool, valid);
    const QByteArray frame = fixture(file);
    // Without this check a missing fixture would pass each row that expects false.
    QVERIFY2(!frame.isEmpty(), qPrintable(file));
    QCOMPARE(MNotification(frame).isValid(), valid);
  }

  void frameWithoutEventIsAnError() {
    for (const char* name : {"not_json.json", "no_event.json"}) {
      MNotification n(fixture(QLatin1String(name)));
      QVERIFY(n.isError());
      QCOMPARE(n.errorString(), QStringLiteral("No EVENT object in json"));
      QCOMPARE(n.pp(), QStringLiteral("No EVENT object in json"));
      QCOMPARE(int(n.eventType()), 0);
    }
    MNotification n;
    // A default record does not take in a frame, even one that is valid when given to the
    // constructor. The refusal is reported only by the return value and leaves no error set.
    QVERIFY(!n.load_data(fixture("upload.json")));
    QVERIFY(!n.isError());
  }

  void uploadFields() {
    const MNotification n(fixture("upload.json"));
    QCOMPARE(n.remotePath(), QStringLiteral("/alice/Molvo/Sync/a.txt"));
    QCOMPARE(n.checksum(), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
    QCOMPARE(n.filesize(), qint64(123));
    QCOMPARE(n.created(), qint64(1700000000));
    QCOMPARE(n.modified(), qint64(1700000000));
    QCOMPARE(n.revision(), 4);
    QCOMPARE(n.actor(), QStringLiteral("bob"));
    QCOMPARE(n.actorDevice(), QStringLiteral("laptop"));
    QCOMPARE(n.username(), QStringLiteral("alice"));
    QCOMPARE(n.operation(), QStringLiteral("NEW_UPLOAD"));
    // The event time is in milliseconds, while created and modified above are in seconds; here all
    // three are the same moment.
    QCOMPARE(n.time().toMSecsSinceEpoch(), qint64(1700000000000));
    QCOMPARE(n.uuid(), QUuid(QStringLiteral("6f1c2a3e-1d2b-11ee-be56-0242ac120002")));
    QVERIFY(!n.isLocallyMade());
    QCOMPARE(MNotification(fixture("ts_as_number.json")).time().toMSecsSinceEpoch(), qint64(0));
  }

  // Every number and date of a payload is a string; anything else reads as its default.
  void pathPayloadValues_data() {
    QTest::addColumn<QByteArray>("d");
    QTest::addColumn<qint64>("created");
    QTest::addColumn<qint64>("size");
    // The wire form has a hyphen before the T. 2023-11-14, 22:13:20 UTC is 1700000000 seconds
    // after 1970.
    QTest::newRow("date with hyphen, size as text")
        << QByteArray("{\"FROM\":\"/a\",\"created\":\"2023-11-14-T22:13:20Z\",\"size\":\"123\"}") << qint64(1700000000)
        << qint64(123);
    // 4294967295, the largest unsigned 32-bit value, stands for "no usable date". A missing size
    // reads as 0.
    QTest::newRow("date without hyphen") << QByteArray("{\"FROM\":\"/a\",\"created\":\"2023-11-14T22:13:20Z\"}")
                                         << qint64(4294967295LL) << qint64(0);
    QTest::newRow("no date, size as a number") << QByteArray("{\"FROM\":\"/a\",\"size\":123}") << qint64(4294967295LL)
                                               << qint64(0);
    // The text "-1" is parsed faithfully; refusing it is left to the validity rule.
    QTest::newRow("size -1") << QByteArray("{\"FROM\":\"/a\",\"size\":\"-1\"}") << qint64(4294967295LL) << qint64(-1);
    QTest::newRow("date before 1970") << QByteArray("{\"FROM\":\"/a\",\"created\":\"1969-12-31-T23:59:59Z\"}")
                                      << qint64(4294967295LL) << qint64(0);
    // This moment is exactly 4294967295 seconds after 1970, the same number as the marker for no
    // date, so it cannot be told from a missing one. The last row, one second earlier, is the
    // highest date that can be kept.
    QTest::newRow("date after 2106") << QByteArray("{\"FROM\":\"/a\",\"created\":\"2106-02-07-T06:28:15Z\"}")
                                     << qint64(4294967295LL) << qint64(0);
    QTest::newRow("leap day") << QByteArray("{\"FROM\":\"/a\",\"created\":\"2024-02-29-T12:00:00Z\"}")
                              << qint64(1709208000) << qint64(0);
    // Each text breaks one rule: a leap day in a common year, hour 24, minute 60, a letter among
    // digits, no final Z, a sign in the year, and a trailing blank. The text also serves as the
    // row name.
    for (const char* odd : {"2023-02-29-T12:00:00Z", "2023-11-14-T24:00:00Z", "2023-11-14-T22:60:00Z", "2023-1a-14-T22:13:20Z",
                            "2023-11-14-T22:13:20", "+023-11-14-T22:13:20Z", "2023-11-14-T22:13:20Z "})
      QTest::newRow(odd) << (QByteArray("{\"FROM\":\"/a\",\"created\":\"") + odd + "\"}") << qint64(4294967295LL)
                         << qint64(0);
    QTest::newRow("last date that fits") << QByteArray("{\"FROM\":\"/a\",\"created\":\"2106-02-07-T06:28:14Z\"}")
                                         << qint64(4294967294LL) << qint64(0);
  }
  void pathPayloadValues() {
    QFETCH(QByteArray, d);
    QFETCH(qint64, created);
    QFETCH(qint64, size);
    const MNotification n(pathFrame(d));
    QCOMPARE(n.created(), created);
    QCOMPARE(n.filesize(), size);
  }

  void metaPayload() {
    const MNotification asNumber(metaFrame("{\"owner\":\"bob\",\"shareId\":42}"));
    // A share id sent as a number is dropped rather than converted. The keys of Extra() are in
    // capitals whatever the wire spelling, hence SHAREID for shareId.
    QVERIFY(!asNumber.Extra().contains(QStringLiteral("SHAREID")));
    const MNotification asText(metaFrame("{\"owner\":\"bob\",\"shareId\":\"42\",\"FROM\":\"/bob/S\"}"));
    QCOMPARE(asText.Extra().value(QStringLiteral("SHAREID")), QStringLiteral("42"));
    QCOMPARE(asText.toString(), QStringLiteral(" Meta event Share initiated /bob/S - [/bob/S] [bob] [42]"));

    const MNotification sums(fixture("missing_checksums.json"));
    // The empty entry in the middle is kept, so positions in the list still match those in the
    // frame.
    QCOMPARE(sums.metaData()->checksums, QStringList({"a", "", "b"}));
    QCOMPARE(sums.metaData()->toString(), QStringLiteral("META checksums[3]"));
    const MNotification two(metaFrame("{\"checksums\":[\"a\",\"b\"]}", "MISSING_CHECKSUMS"));
    QCOMPARE(two.metaData()->toString(), QStringLiteral("META checksums[2]"));
    // A bare string is not taken as a list of one; it leaves the list empty.
    const MNotification single(metaFrame("{\"checksums\":\"a\"}", "MISSING_CHECKSUMS"));
    QVERIFY(single.metaData()->checksums.isEmpty());
  }

  void desktopNotice() {
    const MNotification n(fixture("desktop_notice.json"));
    QCOMPARE(n.url(), QStringLiteral("https://example.invalid/s/1"));
    QCOMPARE(n.message(QStringLiteral("de")), QStringLiteral("Hallo"));
    // There is no French text, so the English one is returned.
    QCOMPARE(n.message(QStringLiteral("fr")), QStringLiteral("Hello"));
    QVERIFY(!n.photosData()->messages.contains(QStringLiteral("xx")));
    // The replacement matches the exact bytes of the fixture, spacing included, so reformatting
    // that file breaks this step. It leaves French as the only text.
    const QByteArray frFrame = QByteArray(fixture("desktop_notice.json"))
                                   .replace("\"en\":\"Hello\",\"de\":\"Hallo\"", "\"fr\":\"Salut\"");
    // With neither the wanted language nor English present the result is empty; no other language
    // is picked.
    QCOMPARE(MNotification(frFrame).message(QStringLiteral("de")), QString());
    const MNotification noLink(fixture("desktop_notice_no_messages.json"));
    // A notice without a link gives this fixed text, not an empty string, so callers cannot detect
    // the case with isEmpty().
    QCOMPARE(noLink.url(), QStringLiteral("invalid share uri"));
  }

  void copiesSharePayloadsAndCompareByPath() {
    MNotification a(Upload, QStringLiteral("/A/b"));
    MNotification copy(a);
    // Copies point to the same payload, so a change through one shows in the other. Code that
    // needs an independent record cannot get one by copying.
    copy.setChecksum(QStringLiteral("abc"));
    QCOMPARE(a.checksum(), QStringLiteral("abc"));
    QVERIFY(a.isLocallyMade());
    QVERIFY(!a.time().isValid());
    // Equality ignores the case of the path, but the sub-type must match. The checksum set above
    // plays no part.
    QVERIFY(a == MNotification(Upload, QStringLiteral("/a/B")));
    QVERIFY(a != MNotification(Delete, QStringLiteral("/a/B")));

    MNotification named(Upload, QStringLiteral("alice"), QStringLiteral("bob"), QStringLiteral("/a"),
                        QStringLiteral("/b"));
    // Building from a pointer is not the same as copying: the user name comes out empty, while the
    // actor and the second path carry over.
    const MNotification fromPointer(&named);
    QCOMPARE(fromPointer.username(), QString());
    QCOMPARE(fromPointer.actor(), QStringLiteral("bob"));
    QCOMPARE(fromPointer.remotePath2(), QStringLiteral("/b"));
  }

  void logForms_data() {
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QString>("text");
    const QString u = QStringLiteral("{6f1c2a3e-1d2b-11ee-be56-0242ac120002}");
    // The device name comes from the path: "/user/pc" in the next row gives "pc", while "/user"
    // has no second part and leaves the name blank, with the trailing space still there.
    QTest::newRow("device deleted, short path") << pathFrame("{\"FROM\":\"/user\"}", "DELETE_DEVICE")
                                                << QStringLiteral(" ### Device deleted ");
    QTest::newRow("device deleted") << pathFrame("{\"FROM\":\"/user/pc\"}", "DELETE_DEVICE")
                                    << QStringLiteral(" ### Device deleted pc");
    QTest::newRow("hard delete") << pathFrame("{\"FROM\":\"/a\",\"actorDevice\":\"pc\"}", "HARD_DELETE_FILE")
                                 << QStringLiteral(" ### bob @ pc Removed /a - ") + u;
    // No actorDevice in the payload, so the line names an unknown computer instead of leaving a
    // gap after the @.
    QTest::newRow("copy dir") << pathFrame("{\"FROM\":\"/a\",\"TO\":\"/b\"}", "COPY_DIR")
                              << QStringLiteral(" ### bob @ Unknown computer Copied /a to /b");
    // The parts after the path are checksum, size and modification time in seconds; nine seconds
    // past midnight on 1 January 1970 prints as 9.
    QTest::newRow("upload") << pathFrame("{\"FROM\":\"/a\",\"md5\":\"m\",\"size\":\"7\",\"modified\":\"1970-01-01-T00:00:09Z\"}")
                            << QStringLiteral(" ### bob @ Unknown computer Uploaded  /a - m - 7 - 9");
    QTest::newRow("folder") << pathFrame("{\"FROM\":\"/a\"}", "CREATE_DIR")
                            << QStringLiteral(" ### bob @ Unknown computer Added folder ") + u + QStringLiteral(" - /a");
    QTest::newRow("unknown sub-type") << pathFrame("{\"FROM\":\"/a\"}", "WHATEVER")
                                      << QStringLiteral(" ### - Invalid event");
  }
  void logForms() {
    QFETCH(QByteArray, frame);
    QFETCH(QString, text);
    QCOMPARE(MNotification(frame).toString(), text);
  }

  void subscriptionReplies_data() {
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<bool>("valid");
    QTest::newRow("accepted")
        << QByteArray("{\"SUBSCRIBE\":{\"PATH\":\"ALL\",\"LAST_UUID\":\"6f1c2a3e-1d2b-11ee-be56-0242ac120002\"}}")
        << true;
    // The path is compared exactly: "all" is refused although "ALL" is accepted.
    QTest::newRow("path in small letters")
        << QByteArray("{\"SUBSCRIBE\":{\"PATH\":\"all\",\"LAST_UUID\":\"6f1c2a3e-1d2b-11ee-be56-0242ac120002\"}}")
        << false;
    QTest::newRow("no uuid") << QByteArray("{\"SUBSCRIBE\":{\"PATH\":\"ALL\"}}") << false;
    QTest::newRow("path not a string")
        << QByteArray("{\"SUBSCRIBE\":{\"PATH\":1,\"LAST_UUID\":\"6f1c2a3e-1d2b-11ee-be56-0242ac120002\"}}") << false;
    QTest::newRow("refusal") << QByteArray("{\"error\":\"401 - Unauthorized\"}") << false;
    QTest::newRow("not JSON") << QByteArray("{\"SUBSCRIBE\":") << false;
  }
  void subscriptionReplies() {
    QFETCH(QByteArray, frame);
    QFETCH(bool, valid);
    // The result is used without a null check: a reply that cannot be read still yields an object,
    // one that reports itself invalid.
    QCOMPARE(subscription::fromData(frame)->isValid(), valid);
  }

  void refusals() {
    QVERIFY(is_unautorized_error("{\"error\":\"401 - Unauthorized\"}"));
    // The whole text must match, including case, and it must be a string under "error" in an
    // object. A bare number 401, or the right text inside an array, does not count.
    QVERIFY(!is_unautorized_error("{\"error\":\"401 - unauthorized\"}"));
    QVERIFY(!is_unautorized_error("{\"error\":401}"));
    QVERIFY(is_client_disabled_error("{\"error\":\"483 - Disabled client. Please Upgrade\"}"));
    QVERIFY(!is_client_disabled_error("{\"error\":\"401 - Unauthorized\"}"));
    QVERIFY(!is_client_disabled_error("[\"483 - Disabled client. Please Upgrade\"]"));
  }

  // The frame readers keep their promises on every seed and on every input a fuzzer ever
  // crashed them with (kept below tests/server/data/fuzz).
  void fuzzCorpus() {
    // The frames folder lies directly below the data folder, so its parent gives both push and
    // fuzz. The seeds are three levels further up, in the fuzz folder at the top of the source
    // tree.
    const QString root = QDir::cleanPath(QStringLiteral(PUSH_FRAMES_DIR "/.."));
    const QString seeds = QDir::cleanPath(root + QStringLiteral("/../../../fuzz/seeds/pushchannel"));
    int files = 0;
    for (const QString& dir : {root + QStringLiteral("/push"), root + QStringLiteral("/fuzz"), seeds}) {
      QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
      while (it.hasNext()) {
        QFile file(it.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file name is the failure message, since one test covers the whole corpus and would
        // not otherwise say which input broke.
        QVERIFY2(MolvoFuzz::pushChannelFrame(file.readAll()), qPrintable(file.fileName()));
        ++files;
      }
    }
    // Iterating over a folder that does not exist yields nothing, so wrong paths would otherwise
    // pass without a single frame being read.
    QVERIFY(files > 0);
  }
};

MOLVO_TEST_MAIN(TestMNotification)
#include "tst_mnotification.moc"
