// SPDX-License-Identifier: MIT
#include "application.h"

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QStyleFactory>
#include <QTranslator>

#include "toolkit/application/accessible_tree.h"
#include "toolkit/application/button_accessibility.h"
#include "toolkit/application/combo_box_accessibility.h"
#include "toolkit/application/context_menu_keys.h"
#include "toolkit/application/screen_places.h"
#include "toolkit/widgets/classic_font.h"

namespace tandrel {

void prepareApplication(const QString& programName, const QString& version, bool keepChosenStyle)
{
    // The X window class comes from the application's name and the desktop entry's id
    // from the desktop file name: a dock or task bar finds the windows' entry by either,
    // and keeps the two editions apart.
    QApplication::setApplicationName(programName);
    QGuiApplication::setDesktopFileName(QStringLiteral(TANDREL_DESKTOP_ID_PREFIX ".")
                                        + programName.toLower());
    QApplication::setApplicationVersion(version);
    QApplication::setOrganizationName(QStringLiteral("Tandrel"));
    // The forms were designed with these faces; where they are missing, the metric
    // twins from the Liberation fonts keep every text inside its box.
    QFont::insertSubstitutions(
        QStringLiteral("MS Sans Serif"),
        {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(QStringLiteral("Courier New"), {QStringLiteral("Liberation Mono")});
    // The classic look the forms were laid out for: thin sunken frames that leave the
    // small boxes their room, and a repaint of a text box at a third of the cost of the
    // rounded, anti-aliased frames of Fusion, which a running calculation feels.
    if (!keepChosenStyle)
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    QApplication::setFont(classicFont(8.25));
    // The toolkit's own dialogs (the font dialog) speak the program's language. Without
    // the translations installed they stay in English, which costs nothing else.
    auto* toolkitTexts = new QTranslator(qApp);
    if (toolkitTexts->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(toolkitTexts);
    // Every press by assistive technology is a click of its own, every window is read as
    // a window and tells it where its controls are on the screen.
    installButtonAccessibility();
    installAccessibleTree();
    installComboBoxAccessibility();
    openContextMenusWithShiftF10();
    followScreenPlaces();
    // A window that loads may close the one that opened it before it is itself on
    // screen; the program, not the toolkit, knows when the last window has gone.
    QApplication::setQuitOnLastWindowClosed(false);
}

}  // namespace tandrel
