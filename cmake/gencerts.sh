#!/usr/bin/env bash
# Generates the local service emulator's certificates into the given folder:
#   ca.pem / ca.key                      the test CA a development build trusts
#   server.pem / server.key              loopback server certificate signed by the test CA
#   expired.pem / expired.key            the same, but its validity ended in 2020
#   untrusted-ca.pem                     a CA no build trusts
#   untrusted.pem / untrusted.key        loopback server certificate signed by that CA
#   intermediate.pem                     a CA certificate issued by the untrusted CA
# Runs at build time; nothing of it is committed.
set -euo pipefail
out=$1
openssl=${OPENSSL:-openssl}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/ext.cnf" <<'CNF'
[ca_ext]
basicConstraints = critical, CA:TRUE
keyUsage = critical, keyCertSign, cRLSign
subjectKeyIdentifier = hash
[server_ext]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature, keyEncipherment
extendedKeyUsage = serverAuth
subjectAltName = DNS:localhost, IP:127.0.0.1, IP:::1
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
CNF

# A self-signed CA: name, key file, certificate file.
make_ca() {
  "$openssl" req -x509 -newkey rsa:2048 -nodes -sha256 -days 3650 -subj "/O=Molvo Test/CN=$1" \
    -keyout "$2" -out "$3" -extensions ca_ext -config <(cat /dev/null "$work/ext.cnf"; printf '[req]\ndistinguished_name=dn\n[dn]\n') \
    2>/dev/null
}

# A server certificate signed by the given CA: CA cert, CA key, out key, out cert.
make_server() {
  "$openssl" req -newkey rsa:2048 -nodes -sha256 -subj "/O=Molvo Test/CN=localhost" \
    -keyout "$3" -out "$work/req.csr" 2>/dev/null
  "$openssl" x509 -req -in "$work/req.csr" -CA "$1" -CAkey "$2" -CAcreateserial -sha256 -days 3650 \
    -extfile "$work/ext.cnf" -extensions server_ext -out "$4" 2>/dev/null
}

make_ca "Molvo Emulator Test CA" "$work/ca.key" "$work/ca.pem"
make_ca "Molvo Untrusted CA" "$work/untrusted-ca.key" "$work/untrusted-ca.pem"
make_server "$work/ca.pem" "$work/ca.key" "$work/server.key" "$work/server.pem"
make_server "$work/untrusted-ca.pem" "$work/untrusted-ca.key" "$work/untrusted.key" "$work/untrusted.pem"

# An intermediate CA under the untrusted root: its issuer is in no bundle.
"$openssl" req -newkey rsa:2048 -nodes -sha256 -subj "/O=Molvo Test/CN=Molvo Orphan Intermediate" \
  -keyout "$work/intermediate.key" -out "$work/int.csr" 2>/dev/null
"$openssl" x509 -req -in "$work/int.csr" -CA "$work/untrusted-ca.pem" -CAkey "$work/untrusted-ca.key" \
  -CAcreateserial -sha256 -days 3650 -extfile "$work/ext.cnf" -extensions ca_ext \
  -out "$work/intermediate.pem" 2>/dev/null

# The expired certificate needs fixed dates in the past, which only the ca command can set.
mkdir -p "$work/db"
: >"$work/db/index.txt"
echo 1000 >"$work/db/serial"
cat >"$work/ca.cnf" <<CNF
[ca]
default_ca = test_ca
[test_ca]
dir = $work/db
database = $work/db/index.txt
new_certs_dir = $work/db
serial = $work/db/serial
certificate = $work/ca.pem
private_key = $work/ca.key
default_md = sha256
policy = any
unique_subject = no
copy_extensions = none
[any]
organizationName = optional
commonName = supplied
CNF
"$openssl" req -newkey rsa:2048 -nodes -sha256 -subj "/O=Molvo Test/CN=localhost" \
  -keyout "$work/expired.key" -out "$work/exp.csr" 2>/dev/null
"$openssl" ca -batch -config "$work/ca.cnf" -in "$work/exp.csr" -out "$work/expired.full" \
  -startdate 20190101000000Z -enddate 20200101000000Z -extfile "$work/ext.cnf" -extensions server_ext \
  -notext 2>/dev/null
"$openssl" x509 -in "$work/expired.full" -out "$work/expired.pem"

for f in ca.pem ca.key server.pem server.key expired.pem expired.key untrusted-ca.pem \
  untrusted.pem untrusted.key intermediate.pem; do
  cp "$work/$f" "$out/$f"
done
