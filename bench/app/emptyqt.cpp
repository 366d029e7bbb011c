// An offscreen Qt widget program that does nothing: the floor of any program's start. It
// prints one line on the first pass of its event loop, the point the client is timed to.
#include <QApplication>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTimer::singleShot(0, &app, [] {
    std::fputs("event loop running\n", stdout);
    std::fflush(stdout);
    QCoreApplication::quit();
  });
  return app.exec();
}
