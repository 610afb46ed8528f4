// SPDX-License-Identifier: MIT
#pragma once

#include <QPushButton>

namespace tandrel {

// A push button whose caption breaks into lines where it is wider than the button, as
// the forms' captions were laid out to do. The access key ("&") works as on any button.
class WrappingButton : public QPushButton {
    Q_OBJECT

public:
    explicit WrappingButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tandrel
