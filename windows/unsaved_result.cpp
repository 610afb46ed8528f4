// SPDX-License-Identifier: MIT
#include "unsaved_result.h"

#include <QString>

#include "runtime/drive_map.h"
#include "toolkit/services/message_boxes.h"

namespace tandrel {

void reportUnsavedResult(MessageBoxes& messages, const DriveMap& drives, std::string_view fixedPath,
                         const std::vector<std::string>& lines)
{
    const QString hostPath = QString::fromStdString(drives.hostPath(fixedPath).string());
    QString prompt =
        QStringLiteral("No se ha podido guardar el resultado en %1\n(%2).")
            .arg(QString::fromUtf8(fixedPath.data(), static_cast<qsizetype>(fixedPath.size())), hostPath);
    if (!lines.empty())
        prompt += QStringLiteral("\n");
    for (const std::string& line : lines)
        prompt += QStringLiteral("\n") + QString::fromStdString(line);
    messages.show(prompt, {MessageBoxButtons::Ok, MessageBoxIcon::Critical}, QStringLiteral("Error"));
}

}  // namespace tandrel
