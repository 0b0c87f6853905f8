#pragma once
// The event dictionaries of a controller-database folder: the "sys*.dic" and "user*.dic" files that hold the texts
// of the controller's journal messages. The heads and event records are kept byte for byte as SCADA servers
// receive them.

#include "common/EnumFiles.h"
#include "common/NumberedError.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace common {

class CntrEventDictHlp {
public:
    // Each carries one number: the dictionary or event number or the index concerned.
    class Error : public NumberedError {
        using NumberedError::NumberedError;
    };
    // The number asked for, or 1 when a folder holds no dictionary at all.
    class DictionaryNotFound : public Error {
    public:
        explicit DictionaryNotFound(std::uint32_t number) : Error("event dictionary not found", number) {}
    };
    class IndexIsInvalid : public Error {
    public:
        explicit IndexIsInvalid(std::uint32_t index) : Error("event dictionary index out of range", index) {}
    };

    // Takes the names of dictionary files.
    struct FileFilter {
        static bool Accept(const std::string& name);
    };

    class Dictionary {
    public:
        class Error : public NumberedError {
            using NumberedError::NumberedError;
        };
        class EventNotFound : public Error {
        public:
            explicit EventNotFound(std::uint32_t number) : Error("event not found", number) {}
        };
        class IndexIsInvalid : public Error {
        public:
            explicit IndexIsInvalid(std::uint32_t index) : Error("event index out of range", index) {}
        };

        static constexpr std::size_t HeadSize = 13;
        // An event record: a 45-byte head, the text in a zero-filled 256-byte area, two trailing bytes.
        static constexpr std::size_t EventHeadSize = 45;
        static constexpr std::size_t TextAreaSize = 256;
        static constexpr std::size_t EventSize = EventHeadSize + TextAreaSize + 2;
        using Event = std::span<const std::uint8_t, EventSize>;

        std::uint16_t Number() const;
        std::uint32_t EventCount() const { return static_cast<std::uint32_t>(events_.size() / EventSize); }
        std::span<const std::uint8_t, HeadSize> Head() const { return std::span<const std::uint8_t, HeadSize>(head_); }
        Event GetEvent(std::uint32_t index) const;
        Event FindEvent(std::uint32_t number) const;
        static std::uint32_t EventNumber(Event event);
        // The zero-terminated text of an event.
        static const char* Text(Event event) { return reinterpret_cast<const char*>(event.data() + EventHeadSize); }

    private:
        friend class CntrEventDictHlp;
        std::vector<std::uint8_t> head_;
        std::vector<std::uint8_t> events_; // EventSize bytes each
    };

    // Loads every dictionary of the folder (a Windows or POSIX path); DictionaryNotFound(1) when the folder is
    // empty or holds none; EnumFiles<FileFilter>::Error when it cannot be read; FileBase errors for a file that
    // cannot be opened or read.
    explicit CntrEventDictHlp(const std::string& folder);

    std::uint32_t DictionaryCount() const { return static_cast<std::uint32_t>(dictionaries_.size()); }
    const Dictionary& GetDictionary(std::uint32_t index) const;
    const Dictionary& FindDictionary(std::uint32_t number) const;

private:
    static Dictionary ReadDictionary(const std::string& path);

    std::vector<Dictionary> dictionaries_;
};

} // namespace common
