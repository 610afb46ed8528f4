// SPDX-License-Identifier: MIT
#include "save_file_dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>

namespace tandrel {

// Runs Qt's save dialog on the types offered and gives back the one path accepted, or nothing.
// Each type becomes a name filter at the same index, so that the filter the user picks leads back
// to its ending.
std::optional<QString> QtSaveFileDialog::choose(const QString& title, const QString& suggestedName,
                                                const QList<SavedFileType>& types)
{
    QFileDialog dialog(QApplication::activeWindow(), title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    // The name "Imagen PNG" with the ending "png" gives "Imagen PNG (*.png)".
    for (const SavedFileType& type : types)
        filters << QStringLiteral("%1 (*.%2)").arg(type.name, type.ending);
    dialog.setNameFilters(filters);
    if (!types.isEmpty())
        dialog.setDefaultSuffix(types.first().ending);
    // The ending given to a bare name follows the type chosen.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
        const auto index = filters.indexOf(filter);
        // A filter that is not in the list leaves the suffix set before.
        if (index >= 0)
            dialog.setDefaultSuffix(types[index].ending);
    });
    dialog.selectFile(suggestedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

}  // namespace tandrel
