/*
 * Turns the numbered sections of a debug file into the maps that the lookups at the end search.
 * Load calls one reader for each section it finds, and the readers take their fields strictly in
 * sequence, so the order of the read calls is the file format. Records enter the maps with
 * try_emplace: the first record of a key wins, yet a repeated one is still read through, which
 * keeps the file position right for what follows.
 */
#include "probe/interpreter/DebugInfo.h"

#include "common/FileBase.h"
#include "common/SectionFile.h"
#include "platform/win/AnsiCase.h"
#include "platform/win/CodePage.h"
#include "platform/win/CodePageTable.h"

namespace interpreter {

namespace {

using DebFile = common::SectionFile<common::FileBase>;

// The type word decides how many bytes follow, so each case must consume exactly its own payload.
// Integers regain their sign through the cast: the word 0xFFFF under VT_I2 becomes -1.
template <class File> com::Variant ReadValue(File& file) {
    switch (file.ReadWord()) {
    case VT_I2:
        return com::Variant(static_cast<SHORT>(file.ReadWord()));
    case VT_I4:
        return com::Variant(static_cast<LONG>(file.ReadDword()));
    case VT_R4:
        return com::Variant(file.ReadFloat());
    case VT_R8:
        return com::Variant(file.ReadDouble());
    case VT_BSTR:
        return com::Variant(std::string_view(file.ReadString()));
    case VT_BOOL:
        return com::Variant(file.ReadByte() != 0);
    // Filled in as a raw VARIANT so that the value carries the type VT_I1 explicitly.
    case VT_I1: {
        VARIANT value;
        VariantInit(&value);
        value.vt = VT_I1;
        value.cVal = static_cast<CHAR>(file.ReadByte());
        return com::Variant(value);
    }
    // Any other type word gives an empty value and consumes nothing more. A new type with a
    // payload needs its own case, or the fields after it would be read from the wrong place.
    default:
        return com::Variant();
    }
}

// The names were decoded from Windows-1251, so each character has its byte there.
bool AnsiBytesLess(std::string_view left, std::string_view right) {
    const win::CodePageTable& ansi = win::CodePageTable::Ansi();
    // Takes one character off the front of the text and returns its sort key. A character without
    // an ANSI byte gets 0x100 plus its code point, so it sorts after every byte: U+4E00 gives
    // 0x4F00.
    const auto next = [&ansi](std::string_view& text) -> std::uint32_t {
        const win::Utf8Char character = win::DecodeUtf8(text);
        text.remove_prefix(character.length);
        const std::optional<unsigned char> byte = ansi.FromUnicode(character.codePoint);
        return byte ? *byte : 0x100 + character.codePoint;
    };
    while (!left.empty() && !right.empty()) {
        const std::uint32_t leftByte = next(left), rightByte = next(right);
        if (leftByte != rightByte) {
            return leftByte < rightByte;
        }
    }
    // One text has run out without a difference, so a proper prefix comes first, and equal texts
    // give false, as an ordered container requires.
    return left.empty() && !right.empty();
}

} // namespace

// Under IgnoreCase, names differing only in case are one key and the spelling inserted first
// stays; under Bytes they are separate keys.
bool UnitVariableLess::operator()(std::string_view left, std::string_view right) const {
    return order == UnitVariableOrder::IgnoreCase ? win::lstrcmpiA(left, right) < 0 : AnsiBytesLess(left, right);
}

void DebugInfo::Load(const std::string& fileName) {
    DebFile file(fileName, common::FileBase::ReadFlags, 0);
    // The reader starts at the current position, which FindSection has set. An absent section
    // leaves its map as it was.
    if (file.FindSection(1)) {
        ReadPoints(file);
    }
    if (file.FindSection(2)) {
        ReadUnits(file);
    }
    if (file.FindSection(3)) {
        ReadGlobalVariables(file);
    }
    if (file.FindSection(4)) {
        ReadGlobalArrays(file);
    }
    if (file.FindSection(5)) {
        ReadConstants(file);
    }
    if (file.FindSection(6)) {
        ReadUnitVariables(file);
    }
}

template <class File> void DebugInfo::ReadPoints(File& file) {
    const std::uint32_t count = file.ReadDword();
    for (std::uint32_t i = 0; i < count && !file.IsSectionEnd(); ++i) {
        DebugPoint read;
        read.position = file.ReadDword();
        read.elemType = file.ReadDword();
        read.elemNum = file.ReadDword();
        // A second record for the same position keeps the first one's element type and number, but
        // its tags are appended to the first one's.
        DebugPoint& point = points_.try_emplace(read.position, read).first->second;
        const std::uint32_t tags = file.ReadDword();
        for (std::uint32_t t = 0; t < tags && !file.IsSectionEnd(); ++t) {
            DebugTag tag;
            tag.kind = file.ReadDword();
            // The class bits are tested in this order; a kind of none of the three classes is dropped.
            if ((tag.kind & 0x10000) == 0) {
                // Only two classes have a payload: 0x40001 is followed by a string and 0x20002 by
                // a dword, while 0x10003 is kept with its kind alone.
                if ((tag.kind & 0x40000) != 0) {
                    tag.text = file.ReadString();
                } else if ((tag.kind & 0x20000) != 0) {
                    tag.value = file.ReadDword();
                } else {
                    continue;
                }
            }
            point.tags.push_back(std::move(tag));
        }
    }
}

template <class File> void DebugInfo::ReadUnits(File& file) {
    const std::uint32_t count = file.ReadDword();
    for (std::uint32_t i = 0; i < count && !file.IsSectionEnd(); ++i) {
        const std::uint32_t index = file.ReadDword();
        std::string name = file.ReadString();
        // A repeated index keeps the first name, and the scopes, locals, arrays and constants read
        // below are merged into the existing unit.
        DebugUnit& unit = units_.try_emplace(index, DebugUnit{index, std::move(name), {}, {}, {}, {}}).first->second;
        const std::uint32_t scopes = file.ReadDword();
        for (std::uint32_t s = 0; s < scopes && !file.IsSectionEnd(); ++s) {
            const std::uint32_t scopeIndex = file.ReadDword();
            const std::uint32_t counterOffset = file.ReadDword();
            DebugScope& scope =
                unit.scopes.try_emplace(scopeIndex, DebugScope{scopeIndex, counterOffset, {}}).first->second;
            const std::uint32_t names = file.ReadDword();
            for (std::uint32_t n = 0; n < names && !file.IsSectionEnd(); ++n) {
                // The key is lower-cased, so a lookup must lower its name by the same rules to
                // find it.
                const std::string lowered = win::CharLowerA(file.ReadString());
                const std::uint32_t offset = file.ReadDword();
                scope.names.try_emplace(lowered, DebugScopeVariable{lowered, offset});
            }
        }
        const std::uint32_t locals = file.ReadDword();
        for (std::uint32_t l = 0; l < locals && !file.IsSectionEnd(); ++l) {
            const std::string lowered = win::CharLowerA(file.ReadString());
            const std::uint32_t type = file.ReadDword();
            const std::uint32_t offset = file.ReadDword();
            unit.locals.try_emplace(lowered, DebugVariable{lowered, type, offset});
        }
        const std::uint32_t arrays = file.ReadDword();
        for (std::uint32_t a = 0; a < arrays && !file.IsSectionEnd(); ++a) {
            const std::string lowered = win::CharLowerA(file.ReadString());
            const std::uint32_t type = file.ReadDword();
            const std::uint32_t elements = file.ReadDword();
            const std::uint32_t offset = file.ReadDword();
            unit.arrays.try_emplace(lowered, DebugArray{lowered, type, elements, offset});
        }
        const std::uint32_t constants = file.ReadDword();
        for (std::uint32_t c = 0; c < constants; ++c) {
            const std::string lowered = win::CharLowerA(file.ReadString());
            // ReadValue runs while the argument is built, before the key is looked up, so a
            // duplicate's value is consumed as well.
            unit.constants.try_emplace(lowered, DebugConstant{lowered, ReadValue(file)});
        }
    }
}

template <class File> void DebugInfo::ReadGlobalVariables(File& file) {
    const std::uint32_t count = file.ReadDword();
    for (std::uint32_t i = 0; i < count && !file.IsSectionEnd(); ++i) {
        const std::string lowered = win::CharLowerA(file.ReadString());
        const std::uint32_t type = file.ReadDword();
        globalVariables_.try_emplace(lowered, DebugGlobalVariable{lowered, type});
    }
}

template <class File> void DebugInfo::ReadGlobalArrays(File& file) {
    const std::uint32_t count = file.ReadDword();
    for (std::uint32_t i = 0; i < count && !file.IsSectionEnd(); ++i) {
        const std::string lowered = win::CharLowerA(file.ReadString());
        const std::uint32_t type = file.ReadDword();
        const std::uint32_t elements = file.ReadDword();
        globalArrays_.try_emplace(lowered, DebugGlobalArray{lowered, type, elements});
    }
}

template <class File> void DebugInfo::ReadConstants(File& file) {
    const std::uint32_t count = file.ReadDword();
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::string lowered = win::CharLowerA(file.ReadString());
        constants_.try_emplace(lowered, DebugConstant{lowered, ReadValue(file)});
    }
}

template <class File> void DebugInfo::ReadUnitVariables(File& file) {
    // These lists are replaced by a further load, whereas the other maps keep their entries and
    // only gain new keys.
    unitVariables_.clear();
    const std::uint32_t count = file.ReadDword();
    for (std::uint32_t i = 0; i < count; ++i) {
        // The inner set is given the map's own comparator; a default-constructed one would ignore
        // case even when the map orders by bytes.
        NameSet& names = unitVariables_.try_emplace(file.ReadString(), unitVariables_.key_comp()).first->second;
        const std::uint32_t nameCount = file.ReadDword();
        for (std::uint32_t n = 0; n < nameCount; ++n) {
            names.insert(file.ReadString());
        }
    }
}

// Returns null for an unknown ordinal. The pointer leads into the map's own node, so it stays
// valid through later insertions but not beyond this object's life.
const DebugPoint* DebugInfo::FindPoint(std::uint32_t ordinal) const {
    const auto found = points_.find(ordinal);
    return found == points_.end() ? nullptr : &found->second;
}

const DebugUnit* DebugInfo::FindUnit(std::uint32_t index) const {
    const auto found = units_.find(index);
    return found == units_.end() ? nullptr : &found->second;
}

} // namespace interpreter
