// SPDX-License-Identifier: MIT
// The topic files as they ship: single-byte text in lines ended by CR LF, nothing a
// text box would show as a stray control or an undefined character.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace tandrel {
namespace {

// The five topics, and the earlier edition's own "Calculando...".
const char* const kTopics[] = {"t_introduccion.txt", "t_calcular.txt", "t_tasas.txt",
                               "t_formulas.txt",     "t_enlaces.txt",  "t_calcular_01.txt"};

std::string topicBytes(const char* name)
{
    return testing::fileBytes(std::filesystem::path(TANDREL_DATA_DIR) / name);
}

std::vector<std::string> linesOf(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    return lines;
}

bool undefinedInWindows1252(unsigned char byte)
{
    return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

TEST(HelpTopicsTest, AreWindows1252TextInCrLfLines)
{
    for (const char* name : kTopics) {
        SCOPED_TRACE(name);
        const std::string bytes = topicBytes(name);
        ASSERT_GE(bytes.size(), 2u);
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const auto byte = static_cast<unsigned char>(bytes[i]);
            if (byte == '\r') {
                EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "CR without LF at " << i;
            } else if (byte == '\n') {
                EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "LF without CR at " << i;
            } else {
                EXPECT_FALSE(byte < 0x20 || byte == 0x7F || undefinedInWindows1252(byte))
                    << "byte " << static_cast<int>(byte) << " at " << i;
            }
        }
    }
}

// A heading is underlined by a line of "=" or "-" exactly as long as the heading, each
// character one byte in this encoding.
TEST(HelpTopicsTest, UnderlineEachHeadingToItsLength)
{
    for (const char* name : kTopics) {
        SCOPED_TRACE(name);
        const std::vector<std::string> lines = linesOf(topicBytes(name));
        int underlines = 0;
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            const bool underline = !line.empty() && line.find_first_not_of(line.front()) == std::string::npos
                                   && (line.front() == '=' || line.front() == '-') && !lines[i - 1].empty();
            if (!underline)
                continue;
            ++underlines;
            EXPECT_EQ(line.size(), lines[i - 1].size()) << "under \"" << lines[i - 1] << "\"";
        }
        EXPECT_GT(underlines, 0);
    }
}

// The earlier edition shows its own "Calculando...": it tells of that edition, not of
// the full one.
TEST(HelpTopicsTest, TheEarlierEditionsCalculandoTellsOfItsOwnLimits)
{
    std::string text;
    for (const std::string& line : linesOf(topicBytes("t_calcular_01.txt")))
        text += line + ' ';
    for (const char* fact : {"999 999 999", "siempre 100000000", "no hace nada"})
        EXPECT_NE(text.find(fact), std::string::npos) << fact;
    for (const char* other : {"1 000 000 000", "toma el n\xFAmero escrito", "pregunta antes de cerrar"})
        EXPECT_EQ(text.find(other), std::string::npos) << other;
}

}  // namespace
}  // namespace tandrel
