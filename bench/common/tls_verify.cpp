#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSslCertificate>

#include "benchmain.h"
#include "common/sslverify.h"
#include "common/tlsconfig.h"

namespace {
std::vector<QSslCertificate> bundle() {
  const QList<QSslCertificate> certs = QSslCertificate::fromData(TLSConfig::compiledBundle(), QSsl::Pem);
  return std::vector<QSslCertificate>(certs.begin(), certs.end());
}
}  // namespace

// A full check builds an OpenSSL store from the whole bundle each time; it runs once per
// distinct certificate that passes.
static void BM_VerifyAgainstBundle(benchmark::State& state) {
  const auto trusted = bundle();
  sslverify v;
  v.initialize(trusted);
  for (auto _ : state) benchmark::DoNotOptimize(v.verify(trusted.front()));
}
BENCHMARK(BM_VerifyAgainstBundle);

// Every later TLS connection to the same service only searches the cache.
static void BM_CachedCertificate(benchmark::State& state) {
  const auto trusted = bundle();
  sslverify v;
  v.initialize(trusted);
  v.verify(trusted.back());
  for (auto _ : state) benchmark::DoNotOptimize(v.is_verified(trusted.back()));
}
BENCHMARK(BM_CachedCertificate);

MOLVO_BENCH_MAIN()
