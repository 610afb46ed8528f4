// SPDX-License-Identifier: MIT
#include <QLineEdit>
#include <gtest/gtest.h>

#include "tests/support/print_qstring.h"
#include "toolkit/widgets/one_line_validator.h"

namespace tandrel {
namespace {

struct OneLineCase {
    const char* name;
    QString input;
    int position;
    QString output;
    int newPosition;
};

void PrintTo(const OneLineCase& c, std::ostream* out)
{
    *out << c.name;
}

class OneLine : public ::testing::TestWithParam<OneLineCase> {};

TEST_P(OneLine, EachLineBreakBecomesOneBlankAndTheCursorKeepsItsPlace)
{
    const OneLineCase& c = GetParam();
    const OneLineValidator validator;
    QString text = c.input;
    int position = c.position;
    EXPECT_EQ(validator.validate(text, position), QValidator::Acceptable);
    EXPECT_EQ(text, c.output);
    EXPECT_EQ(position, c.newPosition);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OneLine,
    ::testing::Values(OneLineCase{"no_line_break", "1.000", 2, "1.000", 2},
                      OneLineCase{"crlf_at_the_end", "1000\r\n", 6, "1000 ", 5},
                      OneLineCase{"crlf_before_the_cursor", "a\r\nb\r\nc", 6, "a b c", 4},
                      OneLineCase{"crlf_after_the_cursor", "a\r\nb", 1, "a b", 1},
                      OneLineCase{"lone_breaks", "\n\r", 2, "  ", 2},
                      OneLineCase{"unicode_separators", QStringLiteral("x\u2028y\u2029"), 4, "x y ", 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OneLineValidator, ABoxKeepsTypingWhereThePasteEnded)
{
    QLineEdit box;
    box.setValidator(new OneLineValidator(&box));
    box.setText("12");
    box.setCursorPosition(1);
    box.insert("\r\n3\r\n");
    EXPECT_EQ(box.text(), "1 3 2");
    box.insert("4");
    EXPECT_EQ(box.text(), "1 3 42");
}

}  // namespace
}  // namespace tandrel
