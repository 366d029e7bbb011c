#pragma once

#include <QString>

// Proof Key for Code Exchange values of one browser sign-in.
namespace mauth::pkce {

// A fresh verifier: 64 characters of the unreserved set, from the system's random source.
QString make_verifier();
// The "S256" challenge of a verifier: unpadded base64url of its SHA-256 digest.
QString challenge_s256(const QString& verifier);
inline QString method() { return QStringLiteral("S256"); }

}  // namespace mauth::pkce
