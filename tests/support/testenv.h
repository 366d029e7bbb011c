#pragma once

#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>
#include <QtTest>

namespace MolvoTest {

// Points HOME, the XDG folders and TMPDIR at a private temporary folder and turns on
// QStandardPaths' test mode, so that no test reads or writes the real user's files.
// Call before the application object is built; the folder lives until the process ends.
void isolateHome();

// Makes the home folder `root` of a user as isolateHome() does (its XDG folders below it,
// private): each environment variable with its folder.
QList<QPair<QByteArray, QString>> makeHomeFolders(const QString& root);

// The isolated home folder (valid after isolateHome()).
QString homePath();

// A fresh folder below the isolated home, unique per call.
QString makeTempFolder(const QString& prefix = QStringLiteral("t"));

// Writes a file whole (its folder made first); false when it could not be written.
bool writeFile(const QString& path, const QByteArray& content);
// A file's whole content; empty when it can't be read.
QByteArray readFile(const QString& path);
// The same by the bytes of the path, as a name that is not UTF-8 can only be written (a new
// file, in a folder that exists) and read.
bool writeFileAt(const QByteArray& path, const QByteArray& content);
QByteArray readFileAt(const QByteArray& path);

// For programs that leave the assembled client running when their last test ends, as the
// program itself leaves it to the process's end: the process then ends without tearing down
// what those threads still use (the emulator, the application object, the log), its isolated
// home removed first. Call once the client runs; `finishTest` acts on it.
void endWithoutTeardown();
// What a test program's main returns: `result`, or, after endWithoutTeardown(), the process
// ends here with that code.
int finishTest(int result);

}  // namespace MolvoTest

// The application class of a test program. A program that shows windows defines it as
// QApplication (and includes <QApplication>) before including this header.
#ifndef MOLVO_TEST_APPLICATION
#define MOLVO_TEST_APPLICATION QCoreApplication
#endif

// Like QTEST_GUILESS_MAIN, with the isolated home in place before anything starts.
#define MOLVO_TEST_MAIN(TestObject)          \
  int main(int argc, char** argv) {          \
    MolvoTest::isolateHome();                \
    MOLVO_TEST_APPLICATION app(argc, argv);  \
    app.setAttribute(Qt::AA_Use96Dpi, true); \
    TestObject tc;                           \
    QTEST_SET_MAIN_SOURCE_PATH               \
    return MolvoTest::finishTest(QTest::qExec(&tc, argc, argv)); \
  }
