// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>

#include "toolkit/services/services.h"
#include "windows/edition.h"

namespace tandrel {

class MainWindow;
class LeibnizWindow;
class ArchimedesWindow;
class HelpWindow;
class AboutWindow;
class ConvergenceWindow;

// Owns the windows: at most one of each, created on demand, so that a window shown
// after it was closed is a new one that loads again. Each window is built from the
// edition and the services it uses, and asks for another window, or for the end, by
// its signals, which reach here: this is the one place that knows every window.
class Program : public QObject {
    Q_OBJECT

public:
    Program(Edition edition, Services& services);
    ~Program() override;

    MainWindow& showMainWindow();
    // The Leibniz window for a run of `countText` (the earlier edition has a count of its
    // own); from then on it is the program's only window: the main window closes.
    LeibnizWindow& showLeibnizWindow(const QString& countText);
    ArchimedesWindow& showArchimedesWindow();
    // Modal over the main window in the earlier edition.
    HelpWindow& showHelpWindow();
    // Modal over the main window: it takes no input until the About window closes.
    AboutWindow& showAboutWindow();
    // Modal over the Leibniz window: the chart of its run's count.
    ConvergenceWindow& showConvergenceWindow(std::int64_t count);

    // Ends the program at once: every open file is closed and every window goes
    // without its closing steps.
    void end();
    bool hasEnded() const { return ended_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum Slot { Main, Leibniz, Archimedes, Help, About, Chart, SlotCount };

    // The window in `slot` while it is open; reading it never opens one.
    template <class Window>
    Window* existing(Slot slot) const;
    // Takes a new window into `slot`: it goes when it is closed.
    template <class Window>
    Window* adopt(Slot slot, Window* window);
    void closeMainWindow();
    void endIfNoWindowIsLeft();
    LeibnizWindow* runningLeibnizWindow() const;
    void makeModalOver(QWidget& window, Slot owner);

    Edition edition_;
    Services& services_;
    std::array<QPointer<QWidget>, SlotCount> windows_;
    bool ended_ = false;
    QTimer lastWindowCheck_;
};

}  // namespace tandrel
