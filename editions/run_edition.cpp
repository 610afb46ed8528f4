#include "run_edition.h"

#include <QApplication>

#include "application.h"
#include "program.h"
#include "system_services.h"

namespace tandrel {

int runEdition(int argc, char* argv[], Edition edition)
{
    QApplication application(argc, argv);
    prepareApplication(edition.fileVersion());
    SystemServices system;
    Program program(edition, system.services());
    program.showMainWindow();
    return QApplication::exec();
}

}  // namespace tandrel
