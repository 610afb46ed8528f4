// SPDX-License-Identifier: MIT
#include "convergence_table.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/convergence.h"
#include "runtime/number_text.h"

namespace tandrel {
namespace {

struct Row {
    std::string terms;
    std::string value;
    std::string error;
    std::string decimals;
};

Row rowOf(std::string terms, const PiApproximation& pi)
{
    // A space where a minus would stand keeps the digits of the errors in line.
    return {std::move(terms), numberText(pi.value), (pi.error < 0 ? "" : " ") + numberText(pi.error),
            std::to_string(pi.correctDecimals)};
}

// Characters, not bytes: the headings are UTF-8.
std::size_t widthOf(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string padded(const std::string& text, std::size_t width, bool right)
{
    const std::string padding(width - std::min(width, widthOf(text)), ' ');
    return right ? padding + text : text + padding;
}

std::string decimalPointText(double value)
{
    char text[32];
    return {text, std::to_chars(text, text + sizeof text, value, std::chars_format::general, 17).ptr};
}

}  // namespace

std::string convergenceTable(const Convergence& convergence)
{
    const Row heading{"términos", "4 x S_k", "error", "decimales"};
    std::vector<Row> leibniz;
    for (const LeibnizApproximation& line : convergence.table)
        leibniz.push_back(rowOf(numberText(line.terms), line.pi));
    std::vector<Row> archimedes;
    for (const ArchimedesBound& bound : archimedesBounds())
        archimedes.push_back(rowOf(std::string(bound.name), bound.pi));

    std::vector<const Row*> all{&heading};
    for (const std::vector<Row>* rows : {&leibniz, &archimedes})
        for (const Row& row : *rows)
            all.push_back(&row);
    const auto widest = [&](std::string Row::*column) {
        std::size_t width = 0;
        for (const Row* row : all)
            width = std::max(width, widthOf(row->*column));
        return width;
    };
    const std::size_t termsWidth = widest(&Row::terms);
    const std::size_t valueWidth = widest(&Row::value);
    const std::size_t errorWidth = widest(&Row::error);
    const std::size_t decimalsWidth = widest(&Row::decimals);
    const auto lineOf = [&](const Row& row) {
        return padded(row.terms, termsWidth, true) + "  " + padded(row.value, valueWidth, false) + "  "
               + padded(row.error, errorWidth, false) + "  " + padded(row.decimals, decimalsWidth, true)
               + "\n";
    };

    std::string text = "Serie de Leibniz, por potencias de diez hasta " + numberText(convergence.count)
                       + " términos.\n"
                         "4 x S_k: cuatro veces la suma, en orden y en doble precisión, de los k primeros\n"
                         "términos; error: 4 x S_k - Pi; decimales: los exactos, con un error de media\n"
                         "unidad del último como mucho.\n\n";
    text += lineOf(heading);
    for (const Row& row : leibniz)
        text += lineOf(row);
    text += "\nLímites de Arquímedes (error: el límite - Pi):\n";
    for (const Row& row : archimedes)
        text += lineOf(row);
    return text;
}

std::string convergenceCsv(const Convergence& convergence)
{
    std::string text = "metodo,terminos,aproximacion,error,decimales_correctos\n";
    const auto appendLine = [&](std::string_view method, const std::string& terms,
                                const PiApproximation& pi) {
        text.append(method).append(",").append(terms).append(",").append(decimalPointText(pi.value));
        text.append(",").append(decimalPointText(pi.error)).append(",");
        text.append(std::to_string(pi.correctDecimals)).append("\n");
    };
    for (const LeibnizApproximation& line : convergence.table)
        appendLine("leibniz", std::to_string(line.terms), line.pi);
    for (const ArchimedesBound& bound : archimedesBounds())
        appendLine(bound.name, "", bound.pi);
    return text;
}

}  // namespace tandrel
