// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace tandrel {

// A kind of file a save dialog offers: its name for the user ("Imagen PNG") and its
// ending, without the dot ("png").
struct SavedFileType {
    QString name;
    QString ending;
};

// The modal dialog in which the user names the file to save into. It opens on
// `suggestedName` in the current folder, offers `types` (the first one chosen), gives a
// name typed without an ending that of the type chosen, and asks before an existing file
// is replaced. Nothing when the user cancels.
class SaveFileDialog {
public:
    virtual ~SaveFileDialog() = default;
    virtual std::optional<QString> choose(const QString& title, const QString& suggestedName,
                                          const QList<SavedFileType>& types) = 0;
};

class QtSaveFileDialog final : public SaveFileDialog {
public:
    std::optional<QString> choose(const QString& title, const QString& suggestedName,
                                  const QList<SavedFileType>& types) override;
};

}  // namespace tandrel
