// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QSocketNotifier;

namespace tandrel {

// The signals by which a session, a shutdown or a terminal asks a program to end
// (SIGTERM, SIGHUP, SIGINT), turned into `requested`, delivered by the event loop: the
// program then ends by its own way out, files closed, instead of dying where it stands.
// A signal the program inherited as ignored is left ignored. One at a time; the signals'
// earlier handling comes back when it goes.
class EndRequests : public QObject {
    Q_OBJECT

public:
    explicit EndRequests(QObject* parent = nullptr);
    ~EndRequests() override;

    // Whether such a signal has come since the latest EndRequests was made: for a
    // calculation that runs without an event loop and looks at it as it goes.
    static bool arrived();

signals:
    void requested();

private:
    void onSignalArrived();

    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace tandrel
