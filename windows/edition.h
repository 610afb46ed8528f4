// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace tandrel {

// Which of the two programs built from this tree is running. The windows ask it where
// the earlier edition differs; nothing else tells them apart.
class Edition {
public:
    static Edition full() { return Edition(Kind::Full); }
    static Edition earlier() { return Edition(Kind::Earlier); }

    bool isFull() const { return kind_ == Kind::Full; }
    // The executable's name.
    const char* programName() const { return isFull() ? "Tandrel" : "Tandrel_01"; }
    // The earlier edition's windows carry no icon of their own.
    bool hasWindowIcons() const { return isFull(); }
    QString fileVersion() const;
    // The highest count the arrows beside the main window's count box step to.
    int countArrowsMaximum() const { return isFull() ? 1'000'000'000 : 999'999'999; }
    // The earlier edition has no About window: its credits come in a message box.
    bool hasAboutWindow() const { return isFull(); }
    // The earlier edition's main window has an exit button that does nothing.
    bool mainExitButtonEnds() const { return isFull(); }
    // The earlier edition's help window: modal over the main window, which stays open;
    // five independent topic toggles of which only one loads its topic, no title box,
    // no font choice, and no button or language toggle that does anything.
    bool hasReducedHelp() const { return !isFull(); }
    // The names a help topic's file is looked for under, in this order: the earlier
    // edition first looks for a file of its own, "t_calcular_01.txt" beside
    // "t_calcular.txt", whose text tells of what it does.
    std::vector<std::string> helpTopicFileNames(std::string_view fileName) const;
    // The count a Leibniz run sums when `typed` is the count asked for: the earlier
    // edition runs every Leibniz calculation for the same count, whatever the main
    // window's count box or the command line holds.
    QString leibnizCount(const QString& typed) const { return fixedLeibnizCount().value_or(typed); }
    // That same count, where the edition has one.
    std::optional<QString> fixedLeibnizCount() const
    {
        return isFull() ? std::nullopt : std::optional<QString>(QStringLiteral("100000000"));
    }

private:
    enum class Kind { Full, Earlier };
    explicit Edition(Kind kind) : kind_(kind) {}
    Kind kind_;
};

// Gives the window the program's icon in the edition whose windows carry one.
void setEditionIcon(QWidget& window, const Edition& edition);

}  // namespace tandrel
