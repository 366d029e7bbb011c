// The share list's switches: changes between two checks, as the service's list and as push
// frames, and a marker file planted in the remote tree.
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "emulator/emulator.h"
#include "emulator/push.h"
#include "emulator/shares.h"
#include "testenv.h"

using emu::Emulator;
using emu::Role;

// Each test builds its own Emulator on the stack, so share lists and push frames start fresh. One
// test follows changes through the HTTP list and the push frames, the other works on the account
// tree without starting the emulator.
class TestShareSwitches : public QObject {
  Q_OBJECT

  QByteArray list(Emulator& e) {
    // Lives only for this call, and the reply is deleted before it goes out of scope. After 5
    // seconds without an end, whatever arrived is returned.
    QNetworkAccessManager nam;
    QNetworkRequest req(e.url(Role::FileSystem, emu::Security::Tls)
                            .resolved(QUrl("/rest/webrest/" + e.account().user.username + "/action/listFolderShares")));
    req.setSslConfiguration(Emulator::clientConfiguration());
    req.setRawHeader("User-Agent", "test");
    req.setRawHeader("x-mftp-version", "2.4");
    req.setRawHeader("X-Mfs-DeviceName-Base64", "bGFwdG9w");
    req.setRawHeader("X-ID", "123456789012");
    req.setRawHeader("Authorization", "Bearer t");
    QNetworkReply* reply = nam.get(req);
    Emulator::waitFor([reply] { return reply->isFinished(); }, 5000);
    const QByteArray body = reply->readAll();
    delete reply;
    return body;
  }

 private slots:
  void changesReachTheListAndThePush() {
    Emulator e;
    QVERIFY2(e.start(), qPrintable(e.errorString()));
    e.account().user.username = "alice";
    emu::Shares& shares = emu::Shares::of(e);
    // Each announced change is one frame of the push host.
    QStringList frames;
    auto pushed = [&] {
      // Only the latest frame is kept by Push, so this has to run after each announced change: two
      // changes between calls would show as one. A frame equal to the last one noted is not added
      // again.
      const QString last = QString::fromUtf8(emu::Push::of(e).lastFrame);
      if (!last.isEmpty() && (frames.isEmpty() || frames.last() != last)) frames << last;
    };

    // The last argument decides whether the change is pushed; the changes to Quiet below pass
    // false and reach only the list.
    shares.add(e, "/alice/laptop/Sync/Team", "bob", {"alice"}, true);
    shares.add(e, "/alice/laptop/Sync/Quiet", "alice", {}, false);
    QVERIFY(shares.addMember(e, "/alice/laptop/Sync/Quiet", "carol", false));
    QVERIFY(shares.setOwner("/alice/laptop/Sync/Team", "dave"));
    // An unknown share is refused, not created.
    QVERIFY(!shares.addMember(e, "/alice/laptop/Sync/Nothing", "carol", false));
    pushed();
    QByteArray body = list(e);
    QVERIFY2(body.contains(R"(path="/alice/laptop/Sync/Team" owner="dave")"), body.constData());
    QVERIFY2(body.contains(R"(<member username="carol"/>)"), body.constData());
    QCOMPARE(frames.size(), 1);
    QVERIFY2(frames.first().contains("ACCEPT_SHARE_FOLDER_INVITE"), qPrintable(frames.first()));

    QVERIFY(shares.removeMember(e, "/alice/laptop/Sync/Quiet", "carol", true));
    pushed();
    QVERIFY(shares.remove(e, "/alice/laptop/Sync/Team", true));
    pushed();
    QCOMPARE(frames.size(), 3);
    QVERIFY(frames.at(1).contains("LEAVE_SHARE_FOLDER") && frames.at(2).contains("UNSHARE_SHARED_FOLDER"));
    body = list(e);
    // Quiet stays listed after losing its member, while removing Team takes the whole share away.
    QVERIFY(!body.contains("Team") && body.contains("Quiet") && !body.contains("carol"));
  }

  void markerPlantedInTheRemoteTree() {
    Emulator e;
    e.account().user.username = "alice";
    e.account().addDevice("laptop");
    e.account().addMountpoint("laptop", "Sync");
    QVERIFY(e.account().makeFolders("/laptop/Sync/Team"));
    // Share paths begin with the user name, account paths with the device, so both name the same
    // folder here.
    QVERIFY(emu::Shares::plantMarker(e, "/alice/laptop/Sync/Team", "planted"));
    // A missing folder makes planting fail.
    QVERIFY(!emu::Shares::plantMarker(e, "/alice/laptop/Sync/Missing", "planted"));
    const emu::File* f = e.account().file("/laptop/Sync/Team/.molvocloud");
    QVERIFY(f && f->current());
    QCOMPARE(f->current()->content, QByteArray("planted"));
  }
};

MOLVO_TEST_MAIN(TestShareSwitches)
#include "tst_shareswitches.moc"
