#pragma once
// Whoever a dictionary belongs to and tells of its changes: the program document for a program's dictionaries,
// the project manager for the project's.

namespace studio {

class IDictionaryOwner {
public:
    virtual ~IDictionaryOwner() = default;
    virtual void SetModifiedFlag(bool modified) = 0;
    // A step of one of its dictionaries was committed or undone: what the rows declare may differ now. The
    // dictionary that tells it may be replaced meanwhile, and does nothing after.
    virtual void DictionaryChanged() {}
};

} // namespace studio
