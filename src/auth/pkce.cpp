/*
 * Makes the two linked values of a sign-in; the verifier must be kept, since the challenge cannot
 * be turned back into it.
 */
#include "auth/pkce.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace mauth::pkce {

QString make_verifier() {
  static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
  QString out;
  out.reserve(64);
  for (int i = 0; i < 64; ++i) {
    // sizeof counts the closing null: 67 - 1 gives bounded(66), an index from 0 to 65.
    out += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(sizeof(alphabet) - 1))]);
  }
  return out;
}

QString challenge_s256(const QString& verifier) {
  return QString::fromLatin1(QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256)
                                 .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

}  // namespace mauth::pkce
