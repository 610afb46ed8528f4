// SPDX-License-Identifier: MIT
#include "unsaved_result.h"

#include <QString>

#include "platform/runtime/output_files.h"
#include "platform/toolkit/message_boxes.h"
#include "platform/toolkit/services.h"

namespace tandrel {

void reportUnsavedResult(Services& services, std::string_view fixedPath,
                         const std::vector<std::string>& lines)
{
    const QString hostPath = QString::fromStdString(services.files.drives().hostPath(fixedPath).string());
    QString prompt =
        QStringLiteral("No se ha podido guardar el resultado en %1\n(%2).")
            .arg(QString::fromUtf8(fixedPath.data(), static_cast<qsizetype>(fixedPath.size())), hostPath);
    if (!lines.empty())
        prompt += QStringLiteral("\n");
    for (const std::string& line : lines)
        prompt += QStringLiteral("\n") + QString::fromStdString(line);
    services.messages.show(prompt, {MessageBoxButtons::Ok, MessageBoxIcon::Critical},
                           QStringLiteral("Error"));
}

}  // namespace tandrel
