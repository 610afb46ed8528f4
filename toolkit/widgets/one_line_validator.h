// SPDX-License-Identifier: MIT
#pragma once

#include <QValidator>

namespace tandrel {

// Keeps a one-line text box to one line. The box takes the line breaks of a pasted or
// dropped text but cannot show them: a count that reads "1000" in the box would be
// judged as "1000" and a line break. Each line break (CR LF, CR, LF or a Unicode line
// or paragraph separator) becomes one blank instead, so the box holds what it shows.
// Every text is acceptable: nothing is refused, only kept on one line.
class OneLineValidator final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};

}  // namespace tandrel
