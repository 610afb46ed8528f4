// SPDX-License-Identifier: MIT
#include "screen_reader.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

namespace tandrel::testing {
namespace {

const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kAction = QStringLiteral("org.a11y.atspi.Action");
const QString kRegistry = QStringLiteral("org.a11y.atspi.Registry");
// The registry's root object, whose children are the applications on the bus. It is built from
// kRegistry and so has to stay below it: within a file, such constants are initialised from top to
// bottom.
const Accessible kDesktop{kRegistry, QStringLiteral("/org/a11y/atspi/accessible/root")};
constexpr int kAnswerMs = 5000;
// Deeper than any window's tree of controls: a guard against a loop in the tree.
constexpr int kDeepest = 12;

// The accessibility bus, as the session bus's launcher of it tells.
QString accessibilityBus()
{
    QDBusMessage ask =
        QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                       QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
    // Blocking is possible here because the answer comes from another process, where call() may be
    // asking this very one.
    const QDBusMessage answer = QDBusConnection::sessionBus().call(ask, QDBus::Block, kAnswerMs);
    return answer.type() == QDBusMessage::ReplyMessage && !answer.arguments().isEmpty()
               ? answer.arguments().constFirst().toString()
               : QString();
}

// Compares each child before going below it and returns the first match; the starting object
// itself is not compared. Depth 0 lists the direct children and depth 12 is the last to list, so
// objects up to 13 levels down are reached.
std::optional<Accessible> depthFirst(ScreenReader& reader, const Accessible& from, const QString& role,
                                     const QString& name, int depth)
{
    if (depth > kDeepest)
        return std::nullopt;
    for (const Accessible& child : reader.children(from)) {
        // The name is asked only when the role fits, which saves a round trip for each object of
        // another role.
        if (reader.roleName(child) == role && reader.name(child) == name)
            return child;
        if (std::optional<Accessible> found = depthFirst(reader, child, role, name, depth + 1))
            return found;
    }
    return std::nullopt;
}

}  // namespace

// The connection goes by a name of its own, apart from the session bus connection, and stays
// unconnected when the address does not lead to a bus; the fixtures check connected() before they
// use the reader.
ScreenReader::ScreenReader()
    : bus_(QDBusConnection::connectToBus(accessibilityBus(), QStringLiteral("tandrel-screen-reader")))
{
}

// The way by which the methods below ask an object something. Events of this process are handled
// while it waits, so windows may change between one call and the next.
QDBusMessage ScreenReader::call(const Accessible& object, const QString& interface, const QString& method,
                                const QVariantList& arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(object.service, object.path, interface, method);
    message.setArguments(arguments);
    // Asked without blocking: the toolkit answers for this process on its event loop,
    // which runs until the answer is in (not polled, so that a walk over a window's
    // hundreds of objects takes no longer than their answers; and not a loop of its own,
    // which would not run once a test has ended the program). An answer that does not
    // come is an error reply of the call's own time-out.
    const QDBusPendingCall pending = bus_.asyncCall(message, kAnswerMs);
    QElapsedTimer waited;
    waited.start();
    // The answer wakes the wait with an event of its own, the timer at the time-out.
    const QDBusPendingCallWatcher answered(pending);
    // Twice the call's own time-out, 10 seconds against 5, so the error reply of the call normally
    // comes first and this bound is only a backstop.
    constexpr qint64 kWaitMs = qint64{2} * kAnswerMs;
    QTimer wakeUp;
    // WaitForMoreEvents sleeps until some event comes, so without this timer the loop might not
    // get to look at its bound again.
    wakeUp.start(static_cast<int>(kWaitMs));
    while (!pending.isFinished() && waited.elapsed() < kWaitMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Made up as an error reply so that callers have a single test for failure, the type of the
    // message.
    if (!pending.isFinished())
        return message.createErrorReply(QDBusError::Timeout, QStringLiteral("no answer"));
    return pending.reply();
}

// A process id of 0, as when the caller gives none, stands for this process.
std::optional<Accessible> ScreenReader::application(qint64 pid)
{
    // There is no daemon interface when the connection was not made.
    const QDBusConnectionInterface* daemon = bus_.interface();
    if (daemon == nullptr)
        return std::nullopt;
    const qint64 wanted = pid != 0 ? pid : QCoreApplication::applicationPid();
    // Applications are told apart by process, not by name: the bus daemon gives the process id
    // behind each service. A failed query yields 0, which cannot match, as 0 was replaced above.
    for (const Accessible& application : children(kDesktop))
        if (daemon->servicePid(application.service).value() == wanted)
            return application;
    return std::nullopt;
}

// A failed call and an object without children both give an empty list.
std::vector<Accessible> ScreenReader::children(const Accessible& object)
{
    const QDBusMessage reply = call(object, kAccessible, QStringLiteral("GetChildren"));
    std::vector<Accessible> found;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return found;
    // Has to be const: the const overloads of beginArray and beginStructure read a QDBusArgument,
    // the others write one. The reply is an array of structures, each a service name and an object
    // path.
    const auto list = reply.arguments().constFirst().value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        Accessible child;
        // The path has a D-Bus type of its own and is read as such, then kept as a plain string.
        QDBusObjectPath path;
        list.beginStructure();
        list >> child.service >> path;
        list.endStructure();
        child.path = path.path();
        found.push_back(child);
    }
    list.endArray();
    return found;
}

// A failed query gives an invalid QVariant, which turns into an empty string here.
QString ScreenReader::name(const Accessible& object)
{
    return property(object, kAccessible, QStringLiteral("Name")).toString();
}

QString ScreenReader::roleName(const Accessible& object)
{
    const QDBusMessage reply = call(object, kAccessible, QStringLiteral("GetRoleName"));
    return reply.arguments().isEmpty() ? QString() : reply.arguments().constFirst().toString();
}

// Walks with a stack of its own instead of recursion and leaves out the starting object. All
// children of an object are listed before anything below them: if the start has a and b, a has c
// and b has d, the result is a, b, c, d.
std::vector<Accessible> ScreenReader::descendants(const Accessible& from)
{
    std::vector<Accessible> found;
    std::vector<std::pair<Accessible, int>> ahead = {{from, 0}};
    while (!ahead.empty()) {
        // A copy, not a reference, because the entry is popped on the next line.
        const auto [object, depth] = ahead.back();
        ahead.pop_back();
        // Objects at depth 12 still have their children listed; those go on the stack with depth
        // 13 and are dropped here, which ends the walk even when the tree loops.
        if (depth > kDeepest)
            continue;
        const std::vector<Accessible> below = children(object);
        found.insert(found.end(), below.begin(), below.end());
        // Pushed in reverse, so that the first child is on top of the stack and is the next to be
        // opened.
        for (auto child = below.rbegin(); child != below.rend(); ++child)
            ahead.emplace_back(*child, depth + 1);
    }
    return found;
}

// Stops at the first match, unlike descendants, which reads the whole tree.
std::optional<Accessible> ScreenReader::find(const Accessible& from, const QString& role, const QString& name)
{
    return depthFirst(*this, from, role, name, 0);
}

QVariant ScreenReader::property(const Accessible& object, const QString& interface, const QString& name)
{
    const QDBusMessage reply = call(object, QStringLiteral("org.freedesktop.DBus.Properties"),
                                    QStringLiteral("Get"), {interface, name});
    // Get wraps the value in a D-Bus variant, which has to be unwrapped before callers can convert
    // it.
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
               ? reply.arguments().constFirst().value<QDBusVariant>().variant()
               : QVariant();
}

QRect ScreenReader::screenExtents(const Accessible& object)
{
    constexpr uint kScreenCoordinates = 0;
    // The coordinate type goes out as an unsigned integer, which is why the constant is a uint and
    // is put in the QVariant with its type kept. A failed call gives a null rectangle.
    const QDBusMessage reply = call(object, QStringLiteral("org.a11y.atspi.Component"),
                                    QStringLiteral("GetExtents"), {QVariant::fromValue(kScreenCoordinates)});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    const auto box = reply.arguments().constFirst().value<QDBusArgument>();
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    box.beginStructure();
    box >> x >> y >> width >> height;
    box.endStructure();
    return {x, y, width, height};
}

// An object that answers with an error, as one without the Text interface does, gives an empty
// string, so a walk can ask every object without looking at its role.
QString ScreenReader::text(const Accessible& object)
{
    // From the first character to the end.
    const QDBusMessage reply =
        call(object, QStringLiteral("org.a11y.atspi.Text"), QStringLiteral("GetText"), {0, -1});
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
               ? reply.arguments().constFirst().toString()
               : QString();
}

// Keeps the order in which the object lists its actions, since doAction uses the position in this
// list as the action's index.
QStringList ScreenReader::actions(const Accessible& object)
{
    const QDBusMessage reply = call(object, kAction, QStringLiteral("GetActions"));
    QStringList names;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return names;
    const auto list = reply.arguments().constFirst().value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        QString name;
        QString description;
        QString keys;
        list.beginStructure();
        // All three strings are read to get through the structure, though only the name is kept.
        list >> name >> description >> keys;
        list.endStructure();
        names << name;
    }
    list.endArray();
    return names;
}

bool ScreenReader::doAction(const Accessible& object, const QString& action)
{
    // DoAction takes an index, so the name is looked up in a list fetched anew on each call. With
    // two actions of the same name the first is taken.
    const auto index = actions(object).indexOf(action);
    if (index < 0)
        return false;
    const QDBusMessage reply = call(object, kAction, QStringLiteral("DoAction"), {static_cast<int>(index)});
    // True only when the call was answered and the object itself reported success.
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
           && reply.arguments().constFirst().toBool();
}

// A failed call reads as the state not being set, so a false answer does not prove that the object
// is there.
bool ScreenReader::hasState(const Accessible& object, int state)
{
    // Two 32-bit words of state bits.
    const QDBusMessage reply = call(object, kAccessible, QStringLiteral("GetState"));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    QList<uint> words;
    const auto list = reply.arguments().constFirst().value<QDBusArgument>();
    list >> words;
    // The quotient picks the word and the remainder the bit: state 37 would be bit 5 of word 1. A
    // word beyond the end of the answer counts as not set.
    const auto word = static_cast<qsizetype>(state / 32);
    return word < words.size() && (words[word] >> (state % 32) & 1U) != 0;
}

bool ScreenReader::grabFocus(const Accessible& object)
{
    const QDBusMessage reply =
        call(object, QStringLiteral("org.a11y.atspi.Component"), QStringLiteral("GrabFocus"));
    // Tells whether the object accepted the request; whether it has the focus is read with
    // hasState.
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
           && reply.arguments().constFirst().toBool();
}

void ScreenReader::listen(const QString& event)
{
    // Connected before the event is registered, so that nothing sent in between is missed. The
    // empty service and path match every sender and object, and a slot that takes a QDBusMessage
    // receives the signal whole.
    bus_.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"),
                 QStringLiteral("PropertyChange"), this, SLOT(onPropertyChange(QDBusMessage)));
    call({kRegistry, QStringLiteral("/org/a11y/atspi/registry")}, kRegistry, QStringLiteral("RegisterEvent"),
         {event, QStringList(), QString()});
    // The registry tells every application of a new listener before it answers, and the
    // toolkit sends only the events someone listens to. A call to this process's
    // application, made after the answer, is taken after that news: once it is
    // answered, the toolkit sends the events of the next change.
    if (const std::optional<Accessible> self = application())
        roleName(*self);
}

void ScreenReader::onPropertyChange(const QDBusMessage& message)
{
    // Keeps events in the order of arrival, each with the signal's first argument and the object
    // that sent it, given as service and path like those from children().
    if (!message.arguments().isEmpty())
        heard_.push_back({message.arguments().constFirst().toString(), {message.service(), message.path()}});
}

}  // namespace tandrel::testing
