#pragma once
// A program document of the open project: the window of an FBD scheme or a text program, as the project
// manager opens, saves, activates and closes it. The editors derive their documents from it; the project
// model keeps a pointer per file entry.

#include "studio/project/ProjectEntries.h"

#include <cstdint>
#include <functional>
#include <string>

namespace studio {

class ProjectProgramDocument {
public:
    virtual ~ProjectProgramDocument() = default;

    // False for an empty path or a path without folder or name.
    virtual bool SetPathName(const std::string& path) = 0;
    const std::string& GetPathName() const { return path_; }
    // The file name with extension, as the project model stores it, and without it.
    std::string GetFileName() const;
    std::string GetName() const;

    void SetFrameState(const FrameState& state) { frameState_ = state; }
    const FrameState& GetFrameState() const { return frameState_; }

    // Reads the file and shows its window, brought to the front with the flag; false when it cannot be read.
    virtual bool Open(const std::string& path, bool activate) = 0;
    // A new, empty file at the document's path, in place of any file there (the engineer agreed to replace it).
    virtual bool CreateEmpty();
    virtual bool IsModified() const = 0;
    // The flag asks to check the open dictionary window first.
    virtual bool Save(int flag) = 0;
    virtual bool SaveAs(const std::string& path) = 0;
    // Asks whether a modified document is saved: Yes saves, No gives true, Cancel false.
    virtual bool SaveModified() = 0;
    // Closes the window the frame state names (CloseAllWindows: every window); false when one stays open.
    virtual bool CloseWindow(const FrameState& state) = 0;
    virtual bool HasWindows() const = 0;
    // One of its windows is the frame's active one.
    virtual bool IsActive() const = 0;
    virtual void ActivateFrame() = 0;
    // The place of an error or a hit: a text line from 1, or an element, or a dictionary row of a scheme.
    virtual void GoToLine(std::int32_t line) = 0;
    virtual void ShowElement(std::int32_t kind, std::int32_t number) = 0;
    virtual void ShowDictionaryItem(std::int32_t table, std::int32_t row) = 0;
    // Prints through its view without a further dialog, as a batch of the print dialog asks; false when it has
    // no view that prints.
    virtual bool PrintDocument() { return false; }
    // Told after each save of the document's file, whoever asked for it (the window's own keys included).
    void SetSavedNotice(std::function<void()> notice) { savedNotice_ = std::move(notice); }

protected:
    // Stores the path for SetPathName; false when it has no folder or name.
    bool StorePathName(const std::string& path);
    void TellSaved() const;

private:
    std::string path_;
    FrameState frameState_;
    std::function<void()> savedNotice_;
};

} // namespace studio
