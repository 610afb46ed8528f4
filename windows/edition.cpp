#include "edition.h"

#include "program_icon.h"
#include "version.h"

namespace tandrel {

QString Edition::fileVersion() const
{
    return QString::fromLatin1(isFull() ? kFullEditionVersion : kEarlierEditionVersion);
}

void setEditionIcon(QWidget& window, const Edition& edition)
{
    if (edition.hasWindowIcons())
        setProgramIcon(window);
}

}  // namespace tandrel
