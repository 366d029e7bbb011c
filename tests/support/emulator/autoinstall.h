#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "emulator/http.h"

// Prepared set-ups held under installation codes (api role):
//   GET api "/opin/public/auto_installation/{code}" -> {"username", "one-time-token" (a fresh
//        one-time token of the sign-in provider), "email", "name", "brand-name",
//        "configurable-options": {"default-backup-folders": [...]}}; 404 for an unknown code.
//   answer = Normal | OtherBrand ("brand-name" of another brand) | ServerError (500) | Stall
//   (never answers). Every lookup is kept in `requests`.
namespace emu {

class Emulator;

struct AutoInstall {
  struct Code {
    QString username;
    QString email;
    QString name;
    QString brand;
    QStringList folders;  // "documents", "pictures", "desktop"
  };
  enum Answer { Normal, OtherBrand, ServerError, Stall };
  static AutoInstall& of(Emulator& e);

  QHash<QString, Code> codes;
  Answer answer = Normal;
  QList<Request> requests;
  QStringList tokens;  // the one-time tokens handed out
  QList<std::shared_ptr<ResponseStream>> stalled;
};

}  // namespace emu
