// The tray client's entry: unattended set-up, hand-over to a running instance, or a normal start.

#include <QDebug>
#include <cstdio>

#include "app/molvoworld.h"
#include "app/qtsingleapplication.h"

int main(int argc, char** argv) {
  if (should_use_high_dpi_scaling()) {
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
  }
  QtSingleApplication app(argc, argv, true);
  QCoreApplication::setApplicationVersion(QStringLiteral("3.2.104.1160"));
  QApplication::setQuitOnLastWindowClosed(false);

  if (argc == 3) {
    if (app.isRunning()) {
      qDebug() << "an instance of the application is already running";
      return 35;
    }
  }
  if (app.isRunning()) {
    app.sendMessage(QStringLiteral("Show yourself!"), 5000);
    std::fputs("Warning : Cannot launch already existing application. Asking to raise running application's window\n",
               stderr);
    return 0;
  }
  MolvoWorld world(nullptr);
  return app.exec();
}
