// SPDX-License-Identifier: MIT
#include "help_window.h"

#include <QResizeEvent>
#include <array>

#include "toolkit/pictures/pictures.h"
#include "toolkit/services/beeper.h"
#include "toolkit/services/clipboard.h"
#include "toolkit/services/help_topic_files.h"
#include "toolkit/services/message_boxes.h"
#include "toolkit/widgets/twips.h"
#include "windows/help/help_layout.h"
#include "windows/help/ui_help_window.h"

namespace tandrel {

namespace {

struct Topic {
    const char* fileName;
    QString title;
};

const std::array<Topic, 5> kTopics = {{
    {"t_introduccion.txt", QStringLiteral("Introducción a Pi")},
    {"t_calcular.txt", QStringLiteral("Calculando decimales de pi...")},
    {"t_tasas.txt", QStringLiteral("Tasas de tiempos estimados")},
    {"t_formulas.txt", QStringLiteral("Fórmulas y algoritmos usados en el programa")},
    {"t_enlaces.txt", QStringLiteral("Enlaces a páginas web interesantes sobre pi")},
}};

constexpr QSize kPictureSize(24, 24);

// The text box breaks a line at a word's end where it can, but its search for a break
// grows with the square of a run of characters without one: a file of a single
// megabyte-long word would freeze the window for minutes. Such a text is broken
// anywhere instead; a run of this length is already four lines of the box.
constexpr qsizetype kLongestWordWrappedAtItsEnd = 200;

bool hasRunLongerThan(const QString& text, qsizetype limit)
{
    qsizetype run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > limit)
            return true;
    }
    return false;
}

// A folder or file as the user finds it: absolute, without "." or ".." steps and without
// a separator at the end. An empty folder is the current directory.
QString shownPath(const std::filesystem::path& path)
{
    std::error_code failed;
    std::filesystem::path shown = std::filesystem::absolute(path.empty() ? "." : path, failed);
    if (failed)
        shown = path;
    shown = shown.lexically_normal();
    if (!shown.has_filename() && shown.has_relative_path())
        shown = shown.parent_path();
    return QString::fromStdU16String(shown.u16string());
}

// "«a»", or "«a» ni «b»" when an edition looks for a file of its own first.
QString shownNames(const std::vector<std::string>& names)
{
    QStringList quoted;
    for (const std::string& name : names)
        quoted << QStringLiteral("«%1»").arg(QString::fromStdString(name));
    return quoted.join(QStringLiteral(" ni "));
}

}  // namespace

HelpWindow::HelpWindow(const Edition& edition, MessageBoxes& messages, Beeper& beeper, Clipboard& clipboard,
                       FontDialog& fontDialog, HelpTopicFiles& helpTopics)
    : edition_(edition), messages_(messages), beeper_(beeper), clipboard_(clipboard), fontDialog_(fontDialog),
      helpTopics_(helpTopics), ui_(std::make_unique<Ui::HelpWindow>())
{
    ui_->setupUi(this);
    setEditionIcon(*this, edition_);
    // The window may grow in both ways and shrink in height, but never below its
    // design width: a minimum size, so that no window manager and the layout fight
    // over the width.
    setMinimumWidth(twipsToPixels(kHelpMinimumOuterWidth - kHelpFrameWidth));

    QPalette title = ui_->titleBox->palette();
    title.setColor(QPalette::Base, Qt::black);
    title.setColor(QPalette::Text, Qt::white);
    ui_->titleBox->setPalette(title);

    const qreal ratio = devicePixelRatioF();
    ui_->spanishButton->setIcon(spainMap(kPictureSize, ratio));
    ui_->spanishButton->setIconSize(kPictureSize);
    ui_->englishButton->setIcon(britishFlag(kPictureSize, ratio));
    ui_->englishButton->setIconSize(kPictureSize);

    if (edition_.hasReducedHelp())
        setUpReducedHelp();
    else
        setUpFullHelp();
}

void HelpWindow::setUpFullHelp()
{
    // Push buttons that stay down, one at a time; none is down at opening.
    QPushButton* const topicButtons[] = {ui_->introductionButton, ui_->calculatingButton, ui_->ratesButton,
                                         ui_->formulasButton, ui_->linksButton};
    for (int index = 0; index < static_cast<int>(std::size(topicButtons)); ++index)
        topicGroup_.addButton(topicButtons[index], index);
    topicGroup_.setExclusive(true);

    connect(&topicGroup_, &QButtonGroup::idClicked, this, &HelpWindow::onTopicClicked);
    connect(ui_->copyButton, &QPushButton::clicked, this, &HelpWindow::onCopyClicked);
    connect(ui_->fontButton, &QPushButton::clicked, this, &HelpWindow::onFontClicked);
    connect(ui_->exitButton, &QPushButton::clicked, this, &HelpWindow::onExitClicked);
    connect(ui_->spanishButton, &QPushButton::clicked, this, &HelpWindow::onSpanishClicked);
    connect(ui_->englishButton, &QPushButton::clicked, this, &HelpWindow::onEnglishClicked);
}

void HelpWindow::setUpReducedHelp()
{
    // Five toggles of their own, each pressed or released by its clicks alone.
    struct Toggle {
        QPushButton* button;
        QString caption;
        QRect place;
    };
    const Toggle toggles[] = {
        {ui_->introductionButton, QStringLiteral("Introducción"), twipsRect(120, 120, 1335, 375)},
        {ui_->calculatingButton, QStringLiteral("Calculando..."), twipsRect(1560, 120, 1335, 375)},
        {ui_->ratesButton, QStringLiteral("Tasas de cálculo"), twipsRect(3000, 120, 1455, 375)},
        {ui_->formulasButton, QStringLiteral("Fórmulas y algoritmos"), twipsRect(4560, 120, 1695, 375)},
        {ui_->linksButton, QStringLiteral("Enlaces..."), twipsRect(6360, 120, 1095, 375)},
    };
    for (const Toggle& toggle : toggles) {
        toggle.button->setText(toggle.caption);
        toggle.button->setAccessibleName(QStringLiteral("Tema: ") + toggle.caption);
        toggle.button->setGeometry(toggle.place);
    }
    delete ui_->titleBox;
    ui_->titleBox = nullptr;
    ui_->topicText->setGeometry(twipsRect(120, 600, 7335, 6255));
    ui_->spanishButton->setChecked(false);
    layoutDesign_ = {.textHeightReserve = 1800, .hasTitle = false};

    // Only "Calculando..." loads a topic; nothing else acts.
    connect(ui_->calculatingButton, &QPushButton::clicked, this, &HelpWindow::onCalculatingClicked);
}

HelpWindow::~HelpWindow() = default;

void HelpWindow::onTopicClicked(int index)
{
    ui_->topicText->setFocus();
    if (index < 0 || index >= static_cast<int>(kTopics.size()))
        return;
    const Topic& topic = kTopics[static_cast<std::size_t>(index)];
    // The title changes only once the whole file has been read and shown.
    if (loadTopicText(topic.fileName)) {
        ui_->titleBox->setText(topic.title);
        shownTopic_ = index;
    } else {
        showTopicButtonDown();
    }
}

void HelpWindow::showTopicButtonDown()
{
    // The click put its button down; after a failed load the button down is that of the
    // topic still shown, or none before the first.
    if (QAbstractButton* const shown = topicGroup_.button(shownTopic_)) {
        shown->setChecked(true);
    } else if (QAbstractButton* const down = topicGroup_.checkedButton()) {
        // An exclusive group keeps one of its buttons down.
        topicGroup_.setExclusive(false);
        down->setChecked(false);
        topicGroup_.setExclusive(true);
    }
}

void HelpWindow::onCalculatingClicked()
{
    loadTopicText(kTopics[1].fileName);
}

bool HelpWindow::loadTopicText(const char* fileName)
{
    // The first of the edition's names that is found anywhere decides.
    const std::vector<std::string> names = edition_.helpTopicFileNames(fileName);
    TextRead read;
    for (const std::string& name : names) {
        read = helpTopics_.read(name);
        if (read.failure != TextReadFailure::Missing)
            break;
    }
    // The text changes only once the whole file has been read.
    if (!read.ok()) {
        reportTopicFailure(read, names);
        return false;
    }
    const QString text = QString::fromStdString(read.text);
    // Emptied first, so that the change of wrapping lays out nothing of the old text.
    ui_->topicText->clear();
    ui_->topicText->setWordWrapMode(hasRunLongerThan(text, kLongestWordWrappedAtItsEnd)
                                        ? QTextOption::WrapAnywhere
                                        : QTextOption::WrapAtWordBoundaryOrAnywhere);
    ui_->topicText->setPlainText(text);
    return true;
}

void HelpWindow::reportTopicFailure(const TextRead& read, const std::vector<std::string>& names)
{
    QString prompt;
    switch (read.failure) {
    case TextReadFailure::Missing: {
        prompt = QStringLiteral("No se encuentra el archivo de ayuda %1.\nSe ha buscado en:")
                     .arg(shownNames(names));
        for (const std::filesystem::path& folder : helpTopics_.folders())
            prompt += QStringLiteral("\n") + shownPath(folder);
        break;
    }
    case TextReadFailure::NotAFile:
        prompt =
            QStringLiteral("«%1» no es un archivo de texto: no se puede mostrar.").arg(shownPath(read.path));
        break;
    case TextReadFailure::Unreadable:
        prompt = QStringLiteral("No se ha podido leer el archivo de ayuda «%1».").arg(shownPath(read.path));
        break;
    case TextReadFailure::TooLarge:
        prompt = QStringLiteral("El archivo de ayuda «%1» ocupa %2 bytes: es demasiado grande para mostrarlo "
                                "(como mucho %3 bytes).")
                     .arg(shownPath(read.path))
                     .arg(read.size)
                     .arg(kLargestSingleByteText);
        break;
    case TextReadFailure::Empty:
        prompt = QStringLiteral("El archivo de ayuda «%1» está vacío.").arg(shownPath(read.path));
        break;
    case TextReadFailure::None:
        return;
    }
    messages_.show(prompt, {MessageBoxButtons::Ok, MessageBoxIcon::Critical}, QStringLiteral("Error"));
}

QString HelpWindow::shownText() const
{
    // What the box shows: its line breaks as LF and every other character as it is (the
    // plain-text export would turn no-break spaces into spaces).
    QString text = ui_->topicText->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

void HelpWindow::onCopyClicked()
{
    if (clipboard_.setText(shownText()))
        messages_.show(QStringLiteral("El artículo de ayuda se copió al portapapeles satisfactoriamente"),
                       {MessageBoxButtons::Ok, MessageBoxIcon::Information}, QStringLiteral("Suceso"));
    else
        messages_.show(QStringLiteral("Se produjo un error al intentar copiar al portapapeles"),
                       {MessageBoxButtons::Ok, MessageBoxIcon::Critical}, QStringLiteral("Error"));
}

void HelpWindow::onFontClicked()
{
    const FontDialogResult result = fontDialog_.show(fontSettings_);
    // A cancel is the user's "leave it as it is".
    if (result == FontDialogResult::Cancelled)
        return;
    if (result == FontDialogResult::NoFonts)
        messages_.show(QStringLiteral("No hay fuentes instaladas!"),
                       {MessageBoxButtons::Ok, MessageBoxIcon::Critical}, QStringLiteral("Error"));
    else if (result != FontDialogResult::Accepted)
        messages_.show(QStringLiteral("Se produjo un error desconocido"),
                       {MessageBoxButtons::Ok, MessageBoxIcon::Critical},
                       QStringLiteral("Error desconocido"));
    // Whatever the dialog holds now, also after a failure.
    ui_->topicText->setFont(withFontSettings(ui_->topicText->font(), fontSettings_));
}

void HelpWindow::onExitClicked()
{
    emit mainWindowRequested();
    close();
}

void HelpWindow::onSpanishClicked()
{
    ui_->spanishButton->setChecked(true);
}

void HelpWindow::onEnglishClicked()
{
    messages_.show(QStringLiteral("Sorry, the English language isn't implemented on current Tandrel version"),
                   {MessageBoxButtons::Ok}, kProgramTitle);
    ui_->englishButton->setChecked(false);
}

void HelpWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    onResized();
}

void HelpWindow::onResized()
{
    // Never narrower than the design, whoever made it so: the minimum width is only a
    // hint to the window system, which a window manager or another program may pass
    // over. The resize back lays the window out at once; this run goes on at the new
    // width.
    if (width() < minimumWidth())
        resize(minimumWidth(), height());
    // The outer size under the design frame, whatever frame the window manager draws.
    const auto outerWidth = static_cast<float>(pixelsToTwips(width()) + kHelpFrameWidth);
    const auto outerHeight = static_cast<float>(pixelsToTwips(height()) + kHelpFrameHeight);
    QWidget* const row[] = {ui_->spanishButton, ui_->englishButton, ui_->copyButton,
                            ui_->fontButton,    ui_->exitButton,    ui_->rowSeparator};
    std::vector<float> heights;
    for (const QWidget* control : row)
        heights.push_back(static_cast<float>(pixelsToTwips(control->height())));

    const HelpLayout layout = layOutHelpWindow(outerWidth, outerHeight, heights, layoutDesign_);

    QPlainTextEdit& text = *ui_->topicText;
    text.resize(twipsToPixels(layout.textWidth),
                layout.textHeight ? twipsToPixels(*layout.textHeight) : text.height());
    for (int i = 0; i < layout.beeps; ++i)
        beeper_.beep();
    for (std::size_t i = 0; i < std::size(row); ++i)
        row[i]->move(row[i]->x(), twipsToPixels(layout.rowTops[i]));
    if (layout.titleWidth)
        ui_->titleBox->resize(twipsToPixels(*layout.titleWidth), ui_->titleBox->height());
}

}  // namespace tandrel
