// SPDX-License-Identifier: MIT
#include "display_guard.h"

#include <QString>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace tandrel {
namespace {

struct HeldMessage {
    QtMsgType type;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
const char* guardedProgram = "";

std::vector<HeldMessage>& heldMessages()
{
    static std::vector<HeldMessage> messages;
    return messages;
}

void holdOrEnd(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type != QtFatalMsg) {
        heldMessages().push_back({type, text});
        return;
    }
    std::fprintf(stderr,
                 "%s: no se puede abrir la ventana: no hay pantalla a la que conectarse "
                 "(DISPLAY o WAYLAND_DISPLAY)\n",
                 guardedProgram);
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

DisplayGuard::DisplayGuard(const char* programName)
{
    guardedProgram = programName;
    previousHandler = qInstallMessageHandler(holdOrEnd);
}

DisplayGuard::~DisplayGuard()
{
    qInstallMessageHandler(previousHandler);
    const QMessageLogContext context;
    for (const HeldMessage& message : heldMessages()) {
        if (previousHandler)
            previousHandler(message.type, context, message.text);
        else
            std::fprintf(stderr, "%s\n", qPrintable(message.text));
    }
    heldMessages().clear();
}

}  // namespace tandrel
