// SPDX-License-Identifier: MIT
#pragma once

// The windows as a screen reader meets them: through AT-SPI, on the accessibility bus of
// the desktop session, by the same D-Bus calls a screen reader makes. The program under
// test is this process, so every call waits with the event loop running: the toolkit's
// side of AT-SPI answers on it.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace tandrel::testing {

// One accessible object: the bus name of its application and its object path.
struct Accessible {
    QString service;
    QString path;
    bool operator==(const Accessible&) const = default;
};

// The AT-SPI states a test asks about, by their numbers.
enum AtSpiState {
    kStateFocusable = 11,
    kStateFocused = 12,
    kStateShowing = 25,
    kStateVisible = 30,
};

// An AT-SPI event as the screen reader hears it: its kind ("accessible-value") and the
// object it is about.
struct HeardEvent {
    QString kind;
    Accessible source;
};

class ScreenReader : public QObject {
    Q_OBJECT

public:
    // Connects to the session's accessibility bus, as a screen reader does at its start.
    ScreenReader();

    bool connected() const { return bus_.isConnected(); }

    // The application of the process `pid` (this one by default) among those the
    // registry knows, once it has come.
    std::optional<Accessible> application(qint64 pid = 0);
    std::vector<Accessible> children(const Accessible& object);
    QString name(const Accessible& object);
    QString roleName(const Accessible& object);
    // Every object under `from`, however deep.
    std::vector<Accessible> descendants(const Accessible& from);
    // The first object under `from`, depth first, with this role name and name.
    std::optional<Accessible> find(const Accessible& from, const QString& role, const QString& name);
    // A property of the object's AT-SPI interface ("org.a11y.atspi.Value", "CurrentValue").
    QVariant property(const Accessible& object, const QString& interface, const QString& name);
    // Where the object stands on the screen, as a reader or a magnifier asks for it.
    QRect screenExtents(const Accessible& object);
    // The whole of the object's text, as a reader reads it out.
    QString text(const Accessible& object);
    // The names of the object's actions ("Press", "Toggle"...), in their order.
    QStringList actions(const Accessible& object);
    // Does the named action as a reader does, and says whether the application answered
    // that it did: an action that has not answered within some seconds has failed.
    bool doAction(const Accessible& object, const QString& action);
    // Whether the object's state set holds this state (the AT-SPI state's number).
    bool hasState(const Accessible& object, int state);
    // Gives the object the keyboard focus, as a reader moves it.
    bool grabFocus(const Accessible& object);

    // Asks the registry for the events of this kind ("object:property-change:accessible-value")
    // and hears them from then on.
    void listen(const QString& event);
    const std::vector<HeardEvent>& heard() const { return heard_; }

private slots:
    void onPropertyChange(const QDBusMessage& message);

private:
    QDBusMessage call(const Accessible& object, const QString& interface, const QString& method,
                      const QVariantList& arguments = {});

    QDBusConnection bus_;
    std::vector<HeardEvent> heard_;
};

}  // namespace tandrel::testing
