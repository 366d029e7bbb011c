#pragma once

#include <QByteArray>
#include <memory>

#include "settings/mwcrypton.h"

namespace mauth {

// The RSA and digest utility of the token service: the settings' cipher over the same build
// key pair, so that there is one implementation and one key pair for every stored value.
class crypton : public MWCrypton {
 public:
  using MWCrypton::MWCrypton;
};

// The value cipher: values of any length in 200-byte pieces, each one 256-byte RSA block.
class mauth_crypto {
 public:
  static constexpr int piece_size = 200;
  static constexpr int block_size = 256;

  mauth_crypto() : m_crypton(std::make_shared<crypton>()) {}
  QByteArray rsa_enc(const QByteArray& value);
  QByteArray rsa_dec(const QByteArray& data);

 private:
  std::shared_ptr<crypton> m_crypton;
};

}  // namespace mauth
