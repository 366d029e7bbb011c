#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "app/clientmanagerfactory.h"
#include "managers/abstractmanager.h"
#include "testenv.h"

namespace {
QStringList g_warnings;
void collect(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtWarningMsg || type == QtCriticalMsg) g_warnings << text;
}
}  // namespace

// The managers the client builds for the backup coordinator.
class TestClientManagerFactory : public QObject {
  Q_OBJECT

 private slots:
  // The scanner's upload bridge must live in the scanning thread as the worker's child: made
  // in the wrong thread it would stay behind, answer in the caller's thread and never be freed.
  void scanManagerBridgeLivesWithItsWorker() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ClientManagerFactory factory;
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    std::unique_ptr<AbstractManager> manager(factory.createScanManager(false, dir.filePath("sm.db")));
    qInstallMessageHandler(previous);
    QVERIFY(manager);
    QVERIFY2(g_warnings.filter(QStringLiteral("thread")).isEmpty(), qPrintable(g_warnings.join('\n')));
  }
};

MOLVO_TEST_MAIN(TestClientManagerFactory)
#include "tst_clientmanagerfactory.moc"
