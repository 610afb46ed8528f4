// SPDX-License-Identifier: MIT
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <optional>

#include "tests/desktop/screen_reader.h"
#include "tests/support/temp_dir.h"

namespace tandrel::testing {

// What the tests look for by its caption.
inline const QString kPushButton = QStringLiteral("push button");
inline const QString kMainCaption = QStringLiteral("Tandrel - El equipo de Tandrel");
inline const QString kLeibnizCaption =
    QStringLiteral("Calculando decimales de PI - Algoritmo de Gottfried von Leibniz");
inline const QString kChartCaption = QStringLiteral("Convergencia de la serie de Leibniz");

// One of the built programs on the desktop session, as a user starts it there, with the
// toolkit's side of AT-SPI on: a screen reader drives it from this process, and keys
// reach it through the X server as from the keyboard. Its result files go to a drive
// folder of its own; it is ended when the test is done with it.
class DesktopProgram {
public:
    DesktopProgram(const char* name, ScreenReader& reader);
    ~DesktopProgram();
    DesktopProgram(const DesktopProgram&) = delete;
    DesktopProgram& operator=(const DesktopProgram&) = delete;

    // Its application on the accessibility bus, once it has come.
    std::optional<Accessible> application();
    // Its top-level window of that caption while one is open.
    std::optional<Accessible> window(const QString& caption);
    bool waitForWindow(const QString& caption);
    bool waitUntilClosed(const QString& caption);
    // The control of that role and name in the window of that caption, once both are there.
    std::optional<Accessible> control(const QString& caption, const QString& role, const QString& name);
    // Keys as xdotool names them ("Down", "shift+F10"), one after the other, to the window
    // with the focus.
    bool type(const QStringList& keys);
    // Waits for the program's end; its exit code, or nothing when it did not end.
    std::optional<int> waitForItsEnd();

    const TempDir drives;

private:
    ScreenReader& reader_;
    QProcess process_;
};

}  // namespace tandrel::testing
