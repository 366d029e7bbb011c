/*
 * Sorts a start by its argument count and the instance check before a MolvoWorld is built. The
 * application object comes first, because the check and the message to a running instance both go
 * through it. Set-up enters the event loop without a world; a plain start builds the world,
 * connects it, hands it to prepare and then runs it.
 */
#include "app/molvoprogram.h"

#include <QDebug>
#include <cstdio>

#include "app/molvoworld.h"
#include "app/qtsingleapplication.h"
#include "setup/autosetup.h"

int molvoProgram(int argc, char** argv, const std::function<void(MolvoWorld&)>& prepare) {
  if (autosetup::prevent_startup()) return 0;
  // Qt reads these attributes while the application object is constructed, so they must be set
  // before it.
  if (should_use_high_dpi_scaling()) {
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
  }
  QtSingleApplication app(argc, argv, true);
  QCoreApplication::setApplicationVersion(QStringLiteral("3.2.104.1160"));
  QApplication::setQuitOnLastWindowClosed(false);

  // An administrator's script gets an answer, never the interactive wizard: "--autosetup"
  // takes exactly one value.
  if (argc >= 2 && QString::fromLocal8Bit(argv[1]) == QLatin1String("--autosetup") && argc != 3) {
    std::fputs("usage: MolvoWorld --autosetup <configuration> | - | @<file>\n"
               "  the configuration is base64 of a JSON object; \"-\" reads it from standard input,\n"
               "  \"@<file>\" from a file of your own that nobody else may read\n",
               stderr);
    return autosetup::ConfigurationUnreadable;
  }
  if (argc == 3) {
    // Applies to a start with any two arguments, not just set-up: with an instance running it
    // returns 35 and sends no message.
    if (app.isRunning()) {
      qDebug() << "an instance of the application is already running";
      return 35;
    }
    if (QString::fromLocal8Bit(argv[1]) == QLatin1String("--autosetup")) {
      autosetup setup;
      const int started = setup.startcreatetoken(app);
      if (started != 0) return started;
      qDebug() << "starting autosetup eventloop";
      return app.exec();
    }
  }
  if (app.isRunning()) {
    app.sendMessage(QStringLiteral("Show yourself!"), 5000);
    std::fputs("Warning : Cannot launch already existing application. Asking to raise running application's window\n",
               stderr);
    return 0;
  }
  MolvoWorld world(nullptr);
  QObject::connect(&app, SIGNAL(messageReceived(QString)), &world, SLOT(message_received(QString)));
  QObject::connect(&app, SIGNAL(external_quit_called()), &world, SLOT(external_quit_called()));
  if (prepare) prepare(world);
  world.run();
  return app.exec();
}
