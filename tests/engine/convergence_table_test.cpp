// SPDX-License-Identifier: MIT
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "engine/convergence.h"
#include "engine/convergence_table.h"
#include "tests/support/test_threads.h"
#include "tests/support/text_lines.h"

namespace tandrel {
namespace {

using testing::kTestThreads;
using testing::linesOf;

std::vector<std::string> fieldsOf(const std::string& row)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t comma; (comma = row.find(',', start)) != std::string::npos; start = comma + 1)
        fields.push_back(row.substr(start, comma - start));
    fields.push_back(row.substr(start));
    return fields;
}

double readBack(const std::string& field)
{
    char* end = nullptr;
    const double value = std::strtod(field.c_str(), &end);
    EXPECT_EQ(*end, '\0') << field;
    return value;
}

TEST(ConvergenceTableTest, ShowsEachCountInColumnsWithTheProgramsNumbers)
{
    const std::optional<Convergence> convergence = leibnizConvergence(2500, kTestThreads);
    ASSERT_TRUE(convergence);
    EXPECT_EQ(convergenceTable(*convergence),
              "Serie de Leibniz, por potencias de diez hasta 2500 términos.\n"
              "4 x S_k: cuatro veces la suma, en orden y en doble precisión, de los k primeros\n"
              "términos; error: 4 x S_k - Pi; decimales: los exactos, con un error de media\n"
              "unidad del último como mucho.\n"
              "\n"
              "términos  4 x S_k           error                  decimales\n"
              "      10  3,0418396189294   -0,09975303466039              0\n"
              "     100  3,13159290355855  -0,00999975003123955           1\n"
              "    1000  3,14059265383979  -0,000999999749999104          2\n"
              "    2500  3,14119265360579  -0,000399999983999544          3\n"
              "\n"
              "Límites de Arquímedes (error: el límite - Pi):\n"
              "    22/7  3,14285714285714   0,00126448926734962           2\n"
              "  223/71  3,14084507042254  -0,000747583167258027          2\n");
}

TEST(ConvergenceTableTest, CommaSeparatedValuesReadBackToTheSameDoubles)
{
    const std::optional<Convergence> convergence = leibnizConvergence(123457, kTestThreads);
    ASSERT_TRUE(convergence);
    const std::vector<std::string> rows = linesOf(convergenceCsv(*convergence));
    ASSERT_EQ(rows.size(), 1 + convergence->table.size() + 2);
    EXPECT_EQ(rows[0], "metodo,terminos,aproximacion,error,decimales_correctos");
    std::vector<std::pair<std::string, PiApproximation>> expected;
    for (const LeibnizApproximation& line : convergence->table)
        expected.emplace_back("leibniz," + std::to_string(line.terms), line.pi);
    for (const ArchimedesBound& bound : archimedesBounds())
        expected.emplace_back(std::string(bound.name) + ",", bound.pi);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(rows[i + 1]);
        const std::vector<std::string> fields = fieldsOf(rows[i + 1]);
        ASSERT_EQ(fields.size(), 5u);
        EXPECT_EQ(fields[0] + "," + fields[1], expected[i].first);
        EXPECT_EQ(readBack(fields[2]), expected[i].second.value);
        EXPECT_EQ(readBack(fields[3]), expected[i].second.error);
        EXPECT_EQ(fields[4], std::to_string(expected[i].second.correctDecimals));
    }
}

}  // namespace
}  // namespace tandrel
