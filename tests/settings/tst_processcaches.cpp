// The store's process-wide caches (machine identifier, location hint, first instance), each of
// which is filled once per process, so this program starts from a fresh process.
#include <QThread>

#include "settings/mwsettings.h"
#include "settingsfixture.h"
#include "testenv.h"

class TestProcessCaches : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { useBrandNames(); }

  void firstInstanceFromAWorkerThread() {
    MWSettings* made = nullptr;
    QThread* worker = QThread::create([&made] { made = MWSettings::instance(); });
    worker->start();
    worker->wait();
    delete worker;
    QVERIFY(made);
    QCOMPARE(made->thread(), QCoreApplication::instance()->thread());
    QCOMPARE(made->parent(), QCoreApplication::instance());
  }

  void machineIdentifier() {
    int runs = 0;
    QByteArray output;
    MWSettings::setMachineIdentifierSource([&] {
      ++runs;
      return output;
    });
    MWSettings* s = MWSettings::instance();
    QCOMPARE(s->cid(), QString());  // no output: empty, nothing cached
    QCOMPARE(s->cid(), QString());
    QCOMPARE(runs, 2);
    output = QByteArray("\"ABC\"\n\0junk", 11);
    QCOMPARE(s->cid(), QStringLiteral("ABC\""));
    output = "\"OTHER\"\n";
    QCOMPARE(s->cid(), QStringLiteral("ABC\""));  // cached for the process
    QCOMPARE(runs, 3);
    MWSettings::setMachineIdentifierSource(nullptr);
  }

  void locationHint() {
    rawStore().setValue(QStringLiteral("location/appdir"), 3);
    MWSettings* s = MWSettings::instance();
    QCOMPARE(s->getAppDirLocationHint(), AppDataLocationUnknown);
    s->setAppDirLocationHint(AppDataLocationAlternate);
    QCOMPARE(rawStore().value(QStringLiteral("location/appdir")).toInt(), 2);
    QCOMPARE(s->getAppDirLocationHint(), AppDataLocationUnknown);  // read once per process
  }
};

MOLVO_TEST_MAIN(TestProcessCaches)
#include "tst_processcaches.moc"
