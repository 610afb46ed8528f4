// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>

namespace tandrel {

// The program's icon, the letter pi in a square frame, drawn from one set of shapes both
// as pixels and as SVG, so that the two can never disagree. The build turns them into
// the files the windows and the desktop load.
QImage programIconImage(int size);
QByteArray programIconSvg();

}  // namespace tandrel
