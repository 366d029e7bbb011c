#pragma once

#include <benchmark/benchmark.h>
#include <QCoreApplication>

#include "testenv.h"

// The main function of a benchmark program that needs a Qt application and nothing set up
// beside it. Its home is a private one, so no run reads or writes the user's files.
#define MOLVO_BENCH_MAIN()                 \
  int main(int argc, char** argv) {        \
    MolvoTest::isolateHome();              \
    QCoreApplication app(argc, argv);      \
    benchmark::Initialize(&argc, argv);    \
    benchmark::RunSpecifiedBenchmarks();   \
    benchmark::Shutdown();                 \
    return 0;                              \
  }
