#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "app/clientmanagerfactory.h"
#include "lib/shell-ext/shellmanager.h"
#include "lib/shell-ext/taskmanagerproxy.h"
#include "settings/whitelabel.h"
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

  // The extension's channel is built for real: a shell manager that connects where the
  // extension listens (a private folder of the user's runtime folder), and the proxy.
  void extensionChannel() {
    ClientManagerFactory factory;
    std::unique_ptr<AbstractManager> shell(factory.createShellManager("laptop", "anna", "en"));
    auto* manager = qobject_cast<ShellManager*>(shell.get());
    QVERIFY(manager);
    QCOMPARE(manager->language(), QStringLiteral("en"));
    std::unique_ptr<AbstractManager> proxy(factory.createTaskManagerProxy());
    QVERIFY(qobject_cast<TaskManagerProxy*>(proxy.get()));
    const QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/") + WhiteLabel::Get()->applicationName();
    QFileInfo info(folder);
    QVERIFY(info.isDir());
    QCOMPARE(int(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                       QFile::WriteOther | QFile::ExeOther)),
             0);
  }
};

MOLVO_TEST_MAIN(TestClientManagerFactory)
#include "tst_clientmanagerfactory.moc"
