#!/usr/bin/env bash
# Signs, with the test CA already in the given folder, a server certificate for the loopback
# names and for "emulator.test", a name no resolver knows: alias.pem / alias.key. A client that
# addresses the emulator by that name can only reach it through a proxy, which is what the
# proxy tests need (Qt never sends a request for a loopback name through a proxy).
# Runs at build time; nothing of it is committed.
set -euo pipefail
out=$1
openssl=${OPENSSL:-openssl}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/ext.cnf" <<'CNF'
[server_ext]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature, keyEncipherment
extendedKeyUsage = serverAuth
subjectAltName = DNS:localhost, DNS:emulator.test, IP:127.0.0.1, IP:::1
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
CNF

"$openssl" req -newkey rsa:2048 -nodes -sha256 -subj "/O=Molvo Test/CN=localhost" \
  -keyout "$work/alias.key" -out "$work/req.csr" 2>/dev/null
"$openssl" x509 -req -in "$work/req.csr" -CA "$out/ca.pem" -CAkey "$out/ca.key" \
  -CAserial "$work/ca.srl" -CAcreateserial -sha256 -days 3650 \
  -extfile "$work/ext.cnf" -extensions server_ext -out "$work/alias.pem" 2>/dev/null
cp "$work/alias.pem" "$work/alias.key" "$out/"
