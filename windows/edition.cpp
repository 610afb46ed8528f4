// SPDX-License-Identifier: MIT
#include "edition.h"

#include "toolkit/pictures/program_icon.h"
#include "windows/version.h"

namespace tandrel {

namespace {

// The earlier edition's files of its own carry the suffix of its program, Tandrel_01.
constexpr std::string_view kEarlierEditionSuffix = "_01";

}  // namespace

QString Edition::fileVersion() const
{
    return QString::fromLatin1(isFull() ? kFullEditionVersion : kEarlierEditionVersion);
}

std::vector<std::string> Edition::helpTopicFileNames(std::string_view fileName) const
{
    if (isFull())
        return {std::string(fileName)};
    const std::size_t extension = fileName.rfind('.');
    std::string own(fileName.substr(0, extension));
    own += kEarlierEditionSuffix;
    if (extension != std::string_view::npos)
        own += fileName.substr(extension);
    return {own, std::string(fileName)};
}

void setEditionIcon(QWidget& window, const Edition& edition)
{
    if (edition.hasWindowIcons())
        setProgramIcon(window);
}

}  // namespace tandrel
