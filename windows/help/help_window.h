// SPDX-License-Identifier: MIT
#pragma once

#include <QButtonGroup>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "runtime/single_byte_text.h"
#include "toolkit/services/font_dialog.h"
#include "windows/edition.h"
#include "windows/help/help_layout.h"

namespace tandrel {

namespace Ui {
class HelpWindow;
}

class Beeper;
class Clipboard;
class HelpTopicFiles;
class MessageBoxes;

// The help window: five topics read from their files, the text copied to the
// clipboard or shown in another font, and the way back to the main window. The earlier
// edition's window is the same with fewer controls and fewer actions.
class HelpWindow : public QWidget {
    Q_OBJECT

public:
    HelpWindow(const Edition& edition, MessageBoxes& messages, Beeper& beeper, Clipboard& clipboard,
               FontDialog& fontDialog, HelpTopicFiles& helpTopics);
    ~HelpWindow() override;

    Ui::HelpWindow& ui() { return *ui_; }

signals:
    // "Salir": the way back to the main window, which the program opens anew.
    void mainWindowRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setUpFullHelp();
    void setUpReducedHelp();

    void onTopicClicked(int index);
    void onCalculatingClicked();
    void onCopyClicked();
    void onFontClicked();
    void onExitClicked();
    void onSpanishClicked();
    void onEnglishClicked();
    void onResized();

    void showTopicButtonDown();
    bool loadTopicText(const char* fileName);
    QString shownText() const;
    void reportTopicFailure(const TextRead& read, const std::vector<std::string>& names);

    Edition edition_;
    MessageBoxes& messages_;
    Beeper& beeper_;
    Clipboard& clipboard_;
    FontDialog& fontDialog_;
    HelpTopicFiles& helpTopics_;
    std::unique_ptr<Ui::HelpWindow> ui_;
    QButtonGroup topicGroup_{this};
    // The topic whose text is shown; -1 before the first is.
    int shownTopic_ = -1;
    // What the font dialog holds for this window: its own start settings, then the
    // last font accepted in it.
    FontSettings fontSettings_;
    HelpLayoutDesign layoutDesign_;
};

}  // namespace tandrel
