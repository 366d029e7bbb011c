/*
 * Cuts values into pieces for the RSA cipher and joins the results again.
 */
#include "auth/crypton.h"

namespace mauth {

QByteArray mauth_crypto::rsa_enc(const QByteArray& value) {
  if (value.isEmpty()) return value;
  QByteArray out;
  // 450 bytes go as 200, 200 and 50; 400 bytes as 200, 200 and an empty piece.
  for (int k = 0; k <= value.size() / piece_size; ++k) {
    out += m_crypton->rsa_enc(value.mid(k * piece_size, piece_size));
  }
  return out;
}

QByteArray mauth_crypto::rsa_dec(const QByteArray& data) {
  if (data.isEmpty()) return data;
  QByteArray out;
  for (int off = 0; off < data.size(); off += block_size) {
    out += m_crypton->rsa_dec(data.mid(off, block_size));
  }
  return out;
}

}  // namespace mauth
