// SPDX-License-Identifier: MIT
// A program of the desktop tests' own: a Leibniz run, held back to last over a minute, in
// its window on the display it is given, with its result files in the drives folder its
// one argument names. The toolkit ends it when its display goes; if the run ever came to its
// end instead, it says so and ends with status 3.
#include <QApplication>
#include <chrono>
#include <cstdio>

#include "tests/support/fakes.h"
#include "tests/support/leibniz_runs.h"
#include "toolkit/application/application.h"
#include "windows/leibniz/leibniz_window.h"
#include "windows/program.h"

int main(int argc, char* argv[])
{
    using namespace tandrel;
    using namespace tandrel::testing;
    if (argc != 2)
        return 2;
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    prepareApplication(QStringLiteral("Tandrel"), QStringLiteral("test"));
    FakeServices fake;
    fake.leibniz.pause = std::chrono::milliseconds(60);
    OutputFiles files{DriveMap(argv[1])};
    Services services = fake.withFiles(files);
    Program program(Edition::full(), services);
    LeibnizWindow& window = program.showLeibnizWindow(QStringLiteral("1E17"));
    // The run goes on its own thread; the window's event loop is where the toolkit finds
    // that its display went.
    runToItsEnd(window);
    std::fputs("the run came to its end: the display never went\n", stderr);
    return 3;
}
