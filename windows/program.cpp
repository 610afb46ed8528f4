// SPDX-License-Identifier: MIT
#include "program.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "runtime/output_files.h"
#include "windows/about/about_window.h"
#include "windows/archimedes/archimedes_window.h"
#include "windows/convergence/convergence_window.h"
#include "windows/help/help_window.h"
#include "windows/leibniz/leibniz_window.h"
#include "windows/main/main_window.h"

namespace tandrel {

Program::Program(Edition edition, Services& services) : edition_(edition), services_(services)
{
    lastWindowCheck_.setSingleShot(true);
    lastWindowCheck_.setInterval(0);
    connect(&lastWindowCheck_, &QTimer::timeout, this, &Program::endIfNoWindowIsLeft);
}

Program::~Program()
{
    for (QPointer<QWidget>& window : windows_)
        delete window;
}

template <class Window>
Window* Program::existing(Slot slot) const
{
    return static_cast<Window*>(windows_[slot].data());
}

template <class Window>
Window* Program::adopt(Slot slot, Window* window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->installEventFilter(this);
    windows_[slot] = window;
    return window;
}

MainWindow& Program::showMainWindow()
{
    auto* window = existing<MainWindow>(Main);
    if (!window) {
        window = adopt(Main, new MainWindow(edition_, services_.messages, services_.beeper,
                                            services_.programs, services_.calculationTimes));
        connect(window, &MainWindow::leibnizWindowRequested, this,
                [this](const QString& countText) { showLeibnizWindow(countText); });
        connect(window, &MainWindow::archimedesWindowRequested, this, [this] { showArchimedesWindow(); });
        connect(window, &MainWindow::helpWindowRequested, this, [this] { showHelpWindow(); });
        connect(window, &MainWindow::aboutWindowRequested, this, [this] { showAboutWindow(); });
        connect(window, &MainWindow::endRequested, this, &Program::end);
    }
    window->show();
    return *window;
}

void Program::closeMainWindow()
{
    if (windows_[Main])
        windows_[Main]->close();
}

LeibnizWindow& Program::showLeibnizWindow(const QString& countText)
{
    auto* window = existing<LeibnizWindow>(Leibniz);
    if (!window) {
        window = adopt(Leibniz, new LeibnizWindow(edition_, edition_.leibnizCount(countText),
                                                  services_.leibniz, services_.clock, services_.pacer,
                                                  services_.files, services_.messages));
        connect(window, &LeibnizWindow::endRequested, this, &Program::end);
        connect(window, &LeibnizWindow::convergenceWindowRequested, this,
                [this](std::int64_t count) { showConvergenceWindow(count); });
    }
    closeMainWindow();
    window->show();
    return *window;
}

ArchimedesWindow& Program::showArchimedesWindow()
{
    auto* window = existing<ArchimedesWindow>(Archimedes);
    if (!window)
        window = adopt(Archimedes, new ArchimedesWindow(edition_, services_.clock, services_.pacer,
                                                        services_.files, services_.messages));
    window->show();
    return *window;
}

HelpWindow& Program::showHelpWindow()
{
    auto* window = existing<HelpWindow>(Help);
    if (!window) {
        window = adopt(Help, new HelpWindow(edition_, services_.messages, services_.beeper,
                                            services_.clipboard, services_.fontDialog, services_.helpTopics));
        connect(window, &HelpWindow::mainWindowRequested, this, [this] { showMainWindow(); });
    }
    if (edition_.hasReducedHelp())
        makeModalOver(*window, Main);
    window->show();
    return *window;
}

AboutWindow& Program::showAboutWindow()
{
    auto* window = existing<AboutWindow>(About);
    if (!window)
        window = adopt(About, new AboutWindow(edition_));
    makeModalOver(*window, Main);
    window->show();
    return *window;
}

ConvergenceWindow& Program::showConvergenceWindow(std::int64_t count)
{
    auto* window = existing<ConvergenceWindow>(Chart);
    if (!window)
        window = adopt(Chart, new ConvergenceWindow(edition_, count, services_.leibnizThreads,
                                                    services_.saveDialog, services_.messages));
    makeModalOver(*window, Leibniz);
    window->show();
    return *window;
}

void Program::makeModalOver(QWidget& window, Slot owner)
{
    window.setWindowModality(Qt::ApplicationModal);
    // Owned by the window it stands over, so kept above it and out of the task bar; both
    // native windows are made first so that the owner is known before this one is mapped.
    if (windows_[owner]) {
        window.winId();
        windows_[owner]->winId();
        window.windowHandle()->setTransientParent(windows_[owner]->windowHandle());
    }
}

LeibnizWindow* Program::runningLeibnizWindow() const
{
    auto* window = existing<LeibnizWindow>(Leibniz);
    return window && window->isRunning() ? window : nullptr;
}

bool Program::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Close && watched == runningLeibnizWindow()) {
        // Its close box, the window manager or the end of the session: the run stops at
        // once and the program ends, the earlier result kept.
        event->ignore();
        end();
        return true;
    }
    // Every other close is the end of that instance: the next request for the window
    // makes a new one.
    if (event->type() == QEvent::Close) {
        for (QPointer<QWidget>& window : windows_)
            if (window == watched)
                window.clear();
        // Looked at once the closing handler has returned: a window may close the one
        // that opened it before it is on screen itself.
        lastWindowCheck_.start();
    }
    return QObject::eventFilter(watched, event);
}

void Program::endIfNoWindowIsLeft()
{
    if (!ended_ && std::none_of(windows_.begin(), windows_.end(), [](const QPointer<QWidget>& window) {
            return !window.isNull();
        }))
        end();
}

void Program::end()
{
    // A Leibniz run writes to its result file from a thread of its own: it stops first.
    if (LeibnizWindow* running = runningLeibnizWindow())
        running->stopRun();
    services_.files.closeAll();
    for (QPointer<QWidget>& window : windows_) {
        if (window) {
            window->removeEventFilter(this);
            window->hide();
            window->deleteLater();
            window.clear();
        }
    }
    ended_ = true;
    QCoreApplication::exit(0);
}

}  // namespace tandrel
