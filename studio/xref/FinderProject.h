#pragma once
// What find in files needs of the project: its files in order, where they lie, the schemes open in editors (searched
// as they are in memory) and the project's own dictionaries.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace studio {

class CFbdSchemeBuilder;
class IDictionaryInt;
class SchemeDictionaries;

struct FinderFile {
    enum class Language { Other, Scheme, Text };
    // Relative to the project folder.
    std::string name;
    Language language = Language::Other;
};

// An open scheme: its objects and its four dictionaries as the editor holds them.
struct OpenScheme {
    const CFbdSchemeBuilder& builder;
    SchemeDictionaries& dictionaries;
};

class FinderProject {
public:
    virtual ~FinderProject() = default;

    virtual std::vector<FinderFile> Files() const = 0;
    virtual std::string ProjectFolder() const = 0;
    // The project file's name with its extension, as the project dictionaries' hits name it.
    virtual std::string ProjectFileName() const = 0;
    // The version id of the project's platform, for reading schemes that are not open.
    virtual std::uint32_t PlatformVersionId() const = 0;
    virtual std::optional<OpenScheme> FindOpenScheme(const std::string& fileName) = 0;
    virtual IDictionaryInt* ProjectVariables() = 0;
    virtual IDictionaryInt* ProjectConstants() = 0;
};

} // namespace studio
