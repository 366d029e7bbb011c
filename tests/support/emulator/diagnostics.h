#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <memory>

#include "emulator/http.h"

// The crash reporter's diagnostics upload on the public web host (every role answers it):
//   POST /diagnostics/upload/{user}/{kind}/{name}
// Each path segment is taken from the raw request target and decoded on its own, so an encoded
// "/" stays part of its segment. The request must carry "x-molvo-crashlogger-apikey" equal to
// `apiKey` (else 403), and "x-molvo-crashlogger-size" and "x-molvo-crashlogger-checksum" that
// match the body's length and lower-case hex MD5 (else 400); a kind other than "info", "crash",
// "logfile" or "database" is a 400 as well. Every request that reaches the route is kept in
// `received` with the status it was answered with. The state is per emulator:
// `emu::Diagnostics::of(emulator)`.
namespace emu {

class Emulator;
class ResponseStream;

class Diagnostics {
 public:
  struct Document {
    QString user;
    QString kind;
    QString name;
    Headers headers;
    QByteArray body;
    int status = 0;         // what the emulator answered (or will answer, while held)
    bool verified = false;  // key, size and checksum headers all matched
    QByteArray header(const QByteArray& name) const;
  };

  static Diagnostics& of(Emulator& e);
  static void install(Emulator& e);

  // The key the client is configured with in development builds; tests may set another.
  QString apiKey = QStringLiteral("Cr4shLoggerLoopbackDevKey0000000");
  QList<Document> received;
  // Uploads of these document names are answered with the given status once verified.
  QMap<QString, int> statusFor;
  // Uploads of these names get no answer until release(); "*" holds every upload.
  QSet<QString> hold;

  // Answers the held uploads of a name ("*": all of them); returns how many were still waiting.
  int release(const QString& name = QStringLiteral("*"));
  // Uploads that are held and whose client is still connected.
  int heldCount() const;
  QList<Document> documents(const QString& kind) const;

  struct Held {
    QString name;
    std::shared_ptr<ResponseStream> stream;
    int status = 200;
  };
  QList<Held> waiting;
};

}  // namespace emu
