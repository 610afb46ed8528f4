// SPDX-License-Identifier: MIT
// What a screen reader reads of the windows through AT-SPI: the progress bars' values
// and ranges, and the news of a change.
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>

#include "tests/desktop/screen_reader.h"
#include "tests/support/fakes.h"
#include "windows/archimedes/archimedes_window.h"
#include "windows/edition.h"
#include "windows/leibniz/leibniz_window.h"
#include "windows/main/main_window.h"
#include "windows/main/ui_main_window.h"
#include "windows/program.h"

namespace tandrel::testing {
namespace {

const QString kProgressBar = QStringLiteral("progress bar");
const QString kValue = QStringLiteral("org.a11y.atspi.Value");

// A bar's value and range as AT-SPI gives them.
struct Reading {
    double value;
    double minimum;
    double maximum;
    bool operator==(const Reading&) const = default;
};

void PrintTo(const Reading& r, std::ostream* out)
{
    *out << r.value << " in " << r.minimum << " .. " << r.maximum;
}

class ScreenReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QCoreApplication::instance() == nullptr)
            GTEST_SKIP() << "no private desktop: scripts/test runs these on one";
        ASSERT_TRUE(reader.connected()) << "the desktop session has no accessibility bus";
    }

    // The progress bar of that name in a window on screen, as the reader finds it.
    Accessible bar(QWidget& window, const QString& name)
    {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        std::optional<Accessible> found;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const std::optional<Accessible> application = reader.application();
                found = application ? reader.find(*application, kProgressBar, name) : std::nullopt;
                return found.has_value();
            },
            10000))
            << "no progress bar \"" << name.toStdString() << "\" came to the registry";
        return found.value_or(Accessible{});
    }

    Reading read(const Accessible& bar)
    {
        return {reader.property(bar, kValue, QStringLiteral("CurrentValue")).toDouble(),
                reader.property(bar, kValue, QStringLiteral("MinimumValue")).toDouble(),
                reader.property(bar, kValue, QStringLiteral("MaximumValue")).toDouble()};
    }

    FakeServices fake;
    ScreenReader reader;
};

TEST_F(ScreenReaderTest, ReadsTheStartCountdownAndHearsEachPress)
{
    Program program(Edition::full(), fake.services);
    MainWindow& main = program.showMainWindow();
    const Accessible countdown = bar(main, QStringLiteral("Cuenta atrás del inicio"));
    EXPECT_EQ(read(countdown), (Reading{10, 0, 10}));

    reader.listen(QStringLiteral("object:property-change:accessible-value"));
    main.ui().startButton->click();
    EXPECT_TRUE(QTest::qWaitFor([&] {
        for (const HeardEvent& event : reader.heard())
            if (event.kind == "accessible-value" && event.source == countdown)
                return true;
        return false;
    })) << "the press was not heard";
    EXPECT_EQ(read(countdown), (Reading{9, 0, 10}));
}

struct RunCase {
    const char* name;
    std::function<std::unique_ptr<QWidget>(FakeServices&)> makeAndRun;
    Reading afterTheRun;
};

TEST_F(ScreenReaderTest, ReadsTheCalculationWindowsProgressAfterTheirRuns)
{
    const RunCase cases[] = {
        {"a Leibniz count beyond the int range",
         [](FakeServices& fake) {
             // Only the last of its three million checkpoints on screen.
             fake.pacer.due = false;
             auto window = std::make_unique<LeibnizWindow>(Edition::full(), QStringLiteral("3000000000"),
                                                           fake.clock, fake.pacer, fake.files, fake.messages);
             window->show();
             for (int tick = 0; tick < 5; ++tick)
                 window->onCountdownTick();
             return window;
         },
         {3e9, 0, 3e9}},
        {"the Archimedes steps",
         [](FakeServices& fake) {
             auto window = std::make_unique<ArchimedesWindow>(Edition::full(), fake.clock, fake.pacer,
                                                              fake.files, fake.messages);
             window->show();
             for (int tick = 0; tick < 4; ++tick)
                 window->onStartTimerTick();
             return window;
         },
         {10000, 0, 10001}},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QWidget> window = c.makeAndRun(fake);
        EXPECT_EQ(read(bar(*window, QStringLiteral("Progreso gráfico"))), c.afterTheRun);
    }
}

}  // namespace
}  // namespace tandrel::testing
