#pragma once

#include <QByteArray>
#include <QStringList>
#include <memory>

#include "common/error.h"
#include "lib/login_rpc/messages.h"

class QIODevice;
class QTranslator;
class SetupDialog;
class rpc;

// The glue of the set-up assistant: the handler of every message from the client, the wiring
// of the wizard's requests to messages, and the finish callback that sends the last message.
// GUI thread only.
class Assistant {
 public:
  // The longest one-time secret accepted on standard input.
  static constexpr int MaxSecretBytes = 256;

  explicit Assistant(std::shared_ptr<rpc> channel);
  ~Assistant();

  void handle(message_type type, const QByteArray& payload);
  std::shared_ptr<SetupDialog> wizard() const { return m_wizard; }

  // The one-time secret: the first line of the device, at most MaxSecretBytes; empty when
  // there is none, or a longer one.
  static QByteArray readSecret(QIODevice& in);
  // The program's whole run: arguments, secret, connection, event loop. Its exit code.
  static int main(int argc, char** argv);

 private:
  void createWizard(const QByteArray& payload);
  void wire();
  void finished(const Error& outcome);

  std::shared_ptr<rpc> m_rpc;
  std::shared_ptr<SetupDialog> m_wizard;
  std::shared_ptr<QTranslator> m_translator;
};
