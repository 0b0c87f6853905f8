#pragma once
// One hive on disk: "$VELMOR_HOME/registry/<hive>.reg", guarded by an flock on "<hive>.lock" beside it
// so that the processes sharing the registry never lose one another's writes.

#include "platform/win/Registry.h"
#include "platform/win/RegistryNode.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace win {

class RegistryHiveFile {
public:
    explicit RegistryHiveFile(RegistryHive hive);

    // The hive as it is now, under a shared lock; a missing hive is empty. Throws RegistryKey::Error. The text
    // is read every time; it is parsed again only when it differs from the text this process parsed last, since
    // every COM class looked up and every setting read opens the hive anew.
    std::shared_ptr<const RegistryNode> Read() const;

    // Under the exclusive lock: reads the hive afresh, lets change edit it and, when change returns
    // true, replaces the file atomically and durably. Throws RegistryKey::Error; a hive that cannot be
    // read is left as it is.
    void Update(const std::function<bool(RegistryNode&)>& change) const;

    const std::string& FileName() const { return fileName_; }

private:
    // The hive's text; none when there is no hive file.
    std::optional<std::string> ReadText() const;
    RegistryNode Parse(const std::optional<std::string>& text) const;
    RegistryNode Load() const { return Parse(ReadText()); }
    void Save(const RegistryNode& root) const;
    [[noreturn]] void FailSystem(const std::string& action, const std::string& file) const;

    std::string folder_;
    std::string fileName_;
    std::string lockName_;
};

} // namespace win
