// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/drive_map.h"

namespace tandrel {

// The files the program has open for output, by file number. Each is written into a new
// file of its own beside its fixed path, under a hidden name no result has, and put in
// place by `commit`: so the fixed path holds the whole previous file until then and the
// whole new one after, never a part, and a link there is replaced, never followed. The
// new file takes the mode of the file it replaces (and, under the superuser, its owner
// and group); a folder, a named pipe, a device or a socket at the fixed path is no file
// to replace and is left as it is. Lines
// end in CR LF and are flushed as they are written. Every operation reports whether it
// worked; a number that is not open fails, and so does a line written to a file that was
// removed, or lost its folder, since it was opened.
//
// Each hidden file is locked while it is open. Opening a file for a fixed path first
// removes the hidden files for that path that no living program holds (those of a run
// that was killed), and the hidden files still open when the process exits (by exit(),
// as the toolkit ends a program whose display went away) are removed then.
class OutputFiles {
public:
    using Number = int;

    explicit OutputFiles(DriveMap drives);
    ~OutputFiles();
    OutputFiles(const OutputFiles&) = delete;
    OutputFiles& operator=(const OutputFiles&) = delete;

    // Starts the new file for `fixedPath`, making its folder if need be. Fails where the
    // result could not be saved: a path that is not absolute, a folder that cannot be made,
    // no regular file at the fixed path (a folder, a named pipe, a device) or a file there
    // this user may not write, or a folder
    // others could tamper with. That is the drive folder, or any folder above it up to
    // the drives folder, that is owned by someone but this user and the superuser, or
    // that its group or others may write to without the sticky bit, or a link there
    // owned by someone but this user and the superuser.
    std::optional<Number> open(std::string_view fixedPath);
    bool writeLine(Number number, std::string_view bytes);
    // Syncs the file to disk and renames it over its fixed path. It stays open, but
    // takes no more lines. Fails, too, when the folder it was made in is no longer the
    // drive folder at its path (moved away meanwhile): the fixed path has not got it.
    bool commit(Number number);
    // Closes every file; one never committed is removed, and its fixed path keeps what it
    // held.
    void closeAll();
    std::size_t openCount() const { return open_.size(); }

    const DriveMap& drives() const { return drives_; }

private:
    struct File {
        int descriptor;
        int folder;  // the folder it was made in, open so that the rename finds it there
        std::filesystem::path folderPath;
        std::string newName;
        std::string fixedName;
        bool committed;
    };

    DriveMap drives_;
    std::map<Number, File> open_;
    Number next_ = 1;
};

// How writing a whole file went.
struct WholeFileWrite {
    // The path holds the new file.
    bool saved = false;
    // Something that is no file stands at the path (a named pipe, a device, a socket), and
    // is left as it is.
    bool notAFile = false;
    // Asked to stop before the new file was put in place: the path holds what it held.
    bool stopped = false;
    // errno of what failed otherwise (EISDIR: a folder at the path).
    int error = 0;
};

// Writes `bytes` as the whole of the file at `path`, a file the user named (absolute, or
// from the current folder), the way result files are written: into a new hidden file
// beside it, synced and renamed over the path, so that the path holds what it held or
// the whole new file, and a link there is replaced, never followed; a file replaced
// leaves its mode to the new one (and, under the superuser, its owner and group). The
// folder is the user's choice: it must exist, and it is taken as it is. Nothing new is
// left where it fails: a folder that cannot be written, a folder or no file at the path,
// a file this user may not write; nor where `stopRequested`, asked at the last moment
// before the rename, says to stop.
WholeFileWrite writeWholeFile(const std::filesystem::path& path, std::string_view bytes,
                              const std::function<bool()>& stopRequested = {});

}  // namespace tandrel
