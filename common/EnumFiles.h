#pragma once
// The names in one folder that a filter takes, one at a time, in the order of the system's case-insensitive name
// comparison (the order a Windows directory search gives). A folder that does not exist yields no names; any other
// failure to read it is an Error.

#include "platform/win/AnsiCompare.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace common {

template <class Filter> class EnumFiles {
public:
    class Error : public std::runtime_error {
    public:
        Error() : std::runtime_error("folder enumeration failed") {}
    };

    explicit EnumFiles(const std::string& folder) {
        std::error_code error;
        std::filesystem::directory_iterator entry(folder, error);
        if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory) {
            return;
        }
        for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
            std::string name = entry->path().filename().string();
            if (Filter::Accept(name)) {
                names_.push_back(std::move(name));
            }
        }
        if (error) {
            throw Error();
        }
        std::sort(names_.begin(), names_.end(), win::AnsiLessNoCase());
    }

    // The next name, or none at the end.
    std::optional<std::string> Next() {
        if (next_ == names_.size()) {
            return std::nullopt;
        }
        return names_[next_++];
    }

private:
    std::vector<std::string> names_;
    std::size_t next_ = 0;
};

} // namespace common
