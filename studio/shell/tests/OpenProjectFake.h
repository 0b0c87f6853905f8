#pragma once
// A project manager with a project open and one of its files active, whose page settings and writes the tests
// read back.

#include "studio/shell/ShellProjectManager.h"

namespace studio {

class OpenProjectFake : public ShellProjectManager {
public:
    bool IsProjectOpen() const override { return true; }
    bool GetActivePageSettings(FilePageSettings& settings) const override {
        settings = stored;
        return true;
    }
    bool StoreActivePageSettings(const FilePageSettings& settings) override {
        stored = settings;
        ++stores;
        return true;
    }
    bool WriteProjectFile() override {
        ++writes;
        return true;
    }

    FilePageSettings stored;
    int stores = 0;
    int writes = 0;
};

} // namespace studio
