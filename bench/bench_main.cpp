// SPDX-License-Identifier: MIT
#include <QApplication>
#include <benchmark/benchmark.h>

#include "bench/ratios.h"
#include "toolkit/application/application.h"

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    tandrel::prepareApplication(QStringLiteral("Tandrel"), QStringLiteral("bench"));
    benchmark::Initialize(&argc, argv);
    tandrel::bench::runBenchmarksAndPrintRatios();
    benchmark::Shutdown();
    return 0;
}
