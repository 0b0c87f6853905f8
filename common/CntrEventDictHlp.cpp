/*
 * Loads the event dictionaries of a folder into memory on construction and answers lookups by
 * index or by number from those bytes. The constructor passes each file name that the filter
 * accepts to ReadDictionary, which unpacks the file's variable-length events into slots of equal
 * size. A lookup that finds nothing throws.
 */
#include "common/CntrEventDictHlp.h"

#include "common/FileBase.h"
#include "platform/win/LittleEndian.h"
#include "common/WindowsPath.h"

#include <algorithm>
#include <cctype>

namespace common {

namespace {

std::string Lowered(std::string text) {
    // The parameter is unsigned because tolower is undefined for negative values, which bytes from
    // 0x80 up would be in a signed char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

bool CntrEventDictHlp::FileFilter::Accept(const std::string& name) {
    const std::string lowered = Lowered(name);
    // The last dot counts: "sys.old.dic" passes, "user.dic.bak" does not.
    const auto dot = lowered.rfind('.');
    if (dot == std::string::npos || lowered.substr(dot) != ".dic") {
        return false;
    }
    return lowered.starts_with("sys") || lowered.starts_with("user");
}

std::uint16_t CntrEventDictHlp::Dictionary::Number() const {
    return win::LoadLittleEndian<std::uint16_t>(head_.data());
}

CntrEventDictHlp::Dictionary::Event CntrEventDictHlp::Dictionary::GetEvent(std::uint32_t index) const {
    if (index >= EventCount()) {
        throw IndexIsInvalid(index);
    }
    return Event(events_.data() + std::size_t{index} * EventSize, EventSize);
}

std::uint32_t CntrEventDictHlp::Dictionary::EventNumber(Event event) {
    return win::LoadLittleEndian<std::uint32_t>(event.data());
}

CntrEventDictHlp::Dictionary::Event CntrEventDictHlp::Dictionary::FindEvent(std::uint32_t number) const {
    // The first event with the number wins if several share it.
    for (std::uint32_t i = 0; i < EventCount(); ++i) {
        const Event event = GetEvent(i);
        if (EventNumber(event) == number) {
            return event;
        }
    }
    throw EventNotFound(number);
}

CntrEventDictHlp::CntrEventDictHlp(const std::string& folder) {
    if (folder.empty()) {
        // This check also keeps back() below from being called on an empty string.
        throw DictionaryNotFound(1);
    }
    std::string posixFolder = ToPosixSeparators(folder);
    if (posixFolder.back() != '/') {
        posixFolder += '/';
    }
    EnumFiles<FileFilter> files(posixFolder);
    while (const auto name = files.Next()) {
        dictionaries_.push_back(ReadDictionary(posixFolder + *name));
    }
    // A constructed object therefore holds at least one dictionary.
    if (dictionaries_.empty()) {
        throw DictionaryNotFound(1);
    }
}

// A file that ends early leaves the rest of its events zero: the counts of the head are kept, and nothing is read
// past the storage of an event.
CntrEventDictHlp::Dictionary CntrEventDictHlp::ReadDictionary(const std::string& path) {
    FileBase file(path, FileBase::ReadFlags, 0);
    Dictionary dictionary;
    dictionary.head_.assign(Dictionary::HeadSize, 0);
    file.Read(dictionary.head_.data(), Dictionary::HeadSize);
    // The event count is the two little-endian bytes at offset 7 of the head, so it is at most
    // 65535.
    const std::uint16_t count = win::LoadLittleEndian<std::uint16_t>(dictionary.head_.data() + 7);
    dictionary.events_.assign(std::size_t{count} * Dictionary::EventSize, 0);
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t* event = dictionary.events_.data() + i * Dictionary::EventSize;
        file.Read(event, Dictionary::EventHeadSize);
        // The last byte of the event head gives the text length without its terminator: a length
        // of 5 makes the next read take 6 bytes.
        const std::size_t textLength = event[Dictionary::EventHeadSize - 1];
        file.Read(event + Dictionary::EventHeadSize, textLength + 1);
        // A text whose terminating zero is missing from the file still ends inside its area.
        event[Dictionary::EventHeadSize + Dictionary::TextAreaSize - 1] = 0;
        // In the file these two bytes follow the terminator directly; in memory they go behind the
        // whole text area, at the same offset in every slot.
        file.Read(event + Dictionary::EventHeadSize + Dictionary::TextAreaSize, 2);
    }
    return dictionary;
}

const CntrEventDictHlp::Dictionary& CntrEventDictHlp::GetDictionary(std::uint32_t index) const {
    if (index >= DictionaryCount()) {
        throw IndexIsInvalid(index);
    }
    return dictionaries_[index];
}

const CntrEventDictHlp::Dictionary& CntrEventDictHlp::FindDictionary(std::uint32_t number) const {
    // Stored numbers have 16 bits, so a request above 65535 matches nothing and ends in the throw.
    for (const Dictionary& dictionary : dictionaries_) {
        if (dictionary.Number() == number) {
            return dictionary;
        }
    }
    throw DictionaryNotFound(number);
}

} // namespace common
