// SPDX-License-Identifier: MIT
// The toolkit's own font dialog, shown for real and answered by the test as a person
// would, in the program's language (see qt_test_main.cpp): what was accepted in it is
// what it opens on the next time.
#include <QApplication>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "tests/support/print_qstring.h"
#include "toolkit/services/font_dialog.h"

namespace tandrel {
namespace {

// A box's font after each font accepted in turn: what is drawn turns bold and italic
// off again, and settings without a face or a size leave the font's own.
TEST(FontSettingsTest, EachFontAcceptedSetsBoldAndItalicOnOrOff)
{
    struct Step {
        FontSettings accepted;
        QString family;
        bool bold;
        bool italic;
        double size;
    };
    const Step steps[] = {
        {{"Liberation Serif", true, true, 14, "Bold Italic"}, "Liberation Serif", true, true, 14},
        {{"Liberation Serif", false, false, 14, "Regular"}, "Liberation Serif", false, false, 14},
        {{"Liberation Sans", false, true, 10, "Italic"}, "Liberation Sans", false, true, 10},
        {{"Liberation Sans", true, false, 10, "Bold"}, "Liberation Sans", true, false, 10},
        {{"", false, false, 0, ""}, "Liberation Sans", false, false, 10},
    };
    QFont font(QStringLiteral("Courier New"), 8);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.accepted.name.toStdString() + " " + step.accepted.style.toStdString());
        font = withFontSettings(font, step.accepted);
        const QFontInfo drawn(font);
        EXPECT_EQ(drawn.family(), step.family);
        EXPECT_EQ(drawn.bold(), step.bold);
        EXPECT_EQ(drawn.italic(), step.italic);
        EXPECT_EQ(font.pointSizeF(), step.size);
    }
}

// Shows the dialog and answers it with `answer` once it is up.
FontDialogResult showAnswering(QtFontDialog& dialog, FontSettings& settings,
                               const std::function<void(QFontDialog&)>& answer)
{
    bool answered = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* shown = qobject_cast<QFontDialog*>(QApplication::activeModalWidget())) {
            poll.stop();
            answered = true;
            answer(*shown);
        }
    });
    poll.start();
    const FontDialogResult result = dialog.show(settings);
    EXPECT_TRUE(answered) << "the dialog came up";
    return result;
}

struct StyleCase {
    const char* name;
    QString family;
    QString style;
    double size;
    bool bold;
    bool italic;
};

void PrintTo(const StyleCase& c, std::ostream* out)
{
    *out << c.name;
}

class FontDialogStyles : public ::testing::TestWithParam<StyleCase> {};

TEST_P(FontDialogStyles, OpenOnTheStyleLastAccepted)
{
    const StyleCase& c = GetParam();
    ASSERT_TRUE(QFontDatabase::styles(c.family).contains(c.style))
        << "the fonts that scripts/test installs have this style";
    QtFontDialog dialog;
    FontSettings settings;
    ASSERT_EQ(showAnswering(dialog, settings,
                            [&](QFontDialog& shown) {
                                QFont chosen = QFontDatabase::font(c.family, c.style, 12);
                                chosen.setPointSizeF(c.size);
                                shown.setCurrentFont(chosen);
                                shown.accept();
                            }),
              FontDialogResult::Accepted);
    EXPECT_EQ(settings.name, c.family);
    EXPECT_EQ(settings.style, c.style);
    EXPECT_EQ(settings.bold, c.bold);
    EXPECT_EQ(settings.italic, c.italic);
    EXPECT_EQ(settings.size, c.size);

    // Opened again, it stands on that face, style and size; accepted as it is, nothing
    // changes.
    const FontSettings accepted = settings;
    QFont reopened;
    showAnswering(dialog, settings, [&](QFontDialog& shown) {
        reopened = shown.currentFont();
        shown.accept();
    });
    EXPECT_EQ(reopened.family(), c.family);
    EXPECT_EQ(reopened.styleName(), c.style);
    EXPECT_EQ(reopened.bold(), c.bold);
    EXPECT_EQ(reopened.italic(), c.italic);
    EXPECT_EQ(reopened.pointSizeF(), c.size);
    EXPECT_EQ(settings.style, accepted.style);
    EXPECT_EQ(settings.bold, accepted.bold);
    EXPECT_EQ(settings.italic, accepted.italic);

    // A cancel says so and leaves what was accepted.
    EXPECT_EQ(showAnswering(dialog, settings,
                            [](QFontDialog& shown) {
                                shown.setCurrentFont(QFontDatabase::font(QStringLiteral("Liberation Serif"),
                                                                         QStringLiteral("Regular"), 30));
                                shown.reject();
                            }),
              FontDialogResult::Cancelled);
    EXPECT_EQ(settings.name, c.family);
    EXPECT_EQ(settings.style, c.style);
    EXPECT_EQ(settings.size, c.size);
}

INSTANTIATE_TEST_SUITE_P(
    Faces, FontDialogStyles,
    ::testing::Values(StyleCase{"LiberationMonoBold", "Liberation Mono", "Bold", 12, true, false},
                      StyleCase{"LiberationSansItalic", "Liberation Sans", "Italic", 10, false, true},
                      StyleCase{"LiberationSerifBoldItalic", "Liberation Serif", "Bold Italic", 14, true,
                                true},
                      StyleCase{"LiberationSansRegular", "Liberation Sans", "Regular", 8, false, false},
                      StyleCase{"DejaVuSansBold", "DejaVu Sans", "Bold", 12, true, false},
                      StyleCase{"DejaVuSansOblique", "DejaVu Sans", "Oblique", 11, false, true},
                      StyleCase{"DejaVuSansCondensedBold", "DejaVu Sans", "Condensed Bold", 9, true, false}),
    [](const ::testing::TestParamInfo<StyleCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tandrel
