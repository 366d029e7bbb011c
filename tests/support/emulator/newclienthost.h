#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// The new desktop application's software host, asked without a token, on every role:
//   GET /desktop/old/macos/{user}/{brand}/{channel}  {"URI": uri, "Version": version} while the
//                                                    user is offered the new application, {} else
//   GET {uri}                                        {"Files":[{"Sha256","Size","FileName"}]}
//   GET /desktop/download/data/{sha}/{name}          the package
// The user name is one percent-encoded path segment; `askedUsers` keeps it decoded. Switches:
// no offer, answer bodies of the test's own (the malformed ones), a wrong digest or size in the
// metadata, and a stall of one of the three requests. The state is per emulator:
// `emu::NewClientHost::of(emulator)`.
namespace emu {

class Emulator;
class ResponseStream;

class NewClientHost {
 public:
  enum class Stage { None, CanCheck, Metadata, Package };

  static NewClientHost& of(Emulator& e);
  static void install(Emulator& e);

  bool offer = true;
  QString version = QStringLiteral("5.0.0");
  QString uri = QStringLiteral("/desktop/meta/macos/5.0.0");
  QString fileName = QStringLiteral("Molvocloud-5.0.0.pkg");
  QByteArray package = QByteArray("new desktop application package 5.0.0\n").repeated(64);
  std::optional<QByteArray> canCheckBody;  // answered in place of the offer
  std::optional<QByteArray> metadataBody;  // answered in place of the metadata
  bool wrongDigest = false;                // the metadata names another digest
  bool wrongSize = false;                  // the metadata names a size one byte larger
  Stage stall = Stage::None;               // that request gets the head and a few bytes, then nothing

  QStringList askedUsers;  // decoded user segment of every can-check request
  QList<std::shared_ptr<ResponseStream>> held;

  QString sha256() const;  // of `package`
  QByteArray metadata() const;
};

}  // namespace emu
