/*
 * Writes the debug tables of a compiled program to a binary file as six numbered sections. Write
 * opens the file, stores the head and calls one method for each section in ascending order of id.
 * Each of them passes its body to WriteSection, which fills in the length afterwards. Lists are
 * stored as a 32-bit count followed by their records, so a reader has to follow the same field
 * order exactly.
 */
#include "compiler/codegen/DebFileWriter.h"

#include "compiler/codegen/VariantData.h"

namespace codegen {
namespace {

using DebFile = DebFileWriter::DebFile;

// The length is unknown until the body has run, so the head is written twice, first with length 0.
// The body may only append, since the seeks below assume that the file position is at the end of
// the section.
template <class WriteBody> void WriteSection(DebFile& file, std::uint32_t id, WriteBody writeBody) {
    file.WriteSectionHead({id, 0});
    writeBody();
    const std::uint32_t length = file.GetTransferred();
    // Goes back over body and head, and after the rewrite forward over the body again: with 20
    // bytes of body, back by 20 plus the head size, then on by 20. The cast comes before the minus
    // sign because negating an unsigned sum would wrap to a huge positive number.
    file.Seek(-static_cast<std::int64_t>(length + common::SectionHead::Size), common::FileBase::SeekCurrent);
    file.WriteSectionHead({id, length});
    file.Seek(length, common::FileBase::SeekCurrent);
}

// The type takes 16 bits here, while the code file stores the type of an initial value in 32. The
// option for unsigned bytes also differs from the one used there, so the two layouts must not be
// mixed up.
void WriteValue(DebFile& file, const com::Variant& value) {
    file.WriteWord(value.Type());
    WriteVariantData(file, value.Get(), UnsignedByteData::Omitted);
}

// An empty list still writes its count of 0, which tells a reader that no records follow.
template <class Entries> void WriteCount(DebFile& file, const Entries& entries) {
    file.WriteDword(static_cast<std::uint32_t>(entries.size()));
}

} // namespace

void DebFileWriter::Write(const std::string& fileName, const std::vector<DebugPoint>& points,
                          const std::vector<DebugUnit>& units, const std::vector<DebugGlobalVariable>& globalVariables,
                          const std::vector<DebugGlobalArray>& globalArrays,
                          const std::vector<DebugConstant>& constants, const DebugUnitVariables& unitVariables) {
    // Names go in without any text conversion, unlike in the code file, which is opened with the
    // conversion of its target.
    DebFile file(fileName, common::FileBase::WriteCreateFlags, common::FileBase::ReadWriteMode,
                 common::StringConversion::None);
    common::FileHeadBytes head{};
    win::StoreLittleEndian(head.data(), FormatVersion);
    file.WriteHead(head);
    // Sections are written even when their lists are empty; the body is then just the four bytes
    // of the count.
    WritePoints(file, points);
    WriteUnits(file, units);
    WriteGlobalVariables(file, globalVariables);
    WriteGlobalArrays(file, globalArrays);
    WriteConstants(file, constants);
    WriteUnitVariables(file, unitVariables);
    file.Flush();
}

void DebFileWriter::WritePoints(DebFile& file, const std::vector<DebugPoint>& points) {
    WriteSection(file, 1, [&] {
        WriteCount(file, points);
        for (const DebugPoint& point : points) {
            file.WriteDword(point.position);
            file.WriteDword(point.elemType);
            file.WriteDword(point.elemNum);
            WriteCount(file, point.tags);
            for (const DebugTag& tag : point.tags) {
                file.WriteDword(tag.kind);
                // The order of the tests decides for a kind with several class bits: no value wins
                // over text, and text over a number. A kind with none of the three bits is stored
                // alone, just like one without a value.
                if ((tag.kind & DebugTag::NoValueClass) != 0) {
                    continue;
                }
                if ((tag.kind & DebugTag::TextClass) != 0) {
                    file.WriteString(tag.text);
                } else if ((tag.kind & DebugTag::ValueClass) != 0) {
                    file.WriteDword(tag.value);
                }
            }
        }
    });
}

void DebFileWriter::WriteUnits(DebFile& file, const std::vector<DebugUnit>& units) {
    WriteSection(file, 2, [&] {
        WriteCount(file, units);
        // Each unit holds four lists in a fixed order: scopes, locals, arrays, constants. The map
        // keys are not written; index and names come from the entries themselves, so these must be
        // filled in as well.
        for (const DebugUnit& unit : units) {
            file.WriteDword(unit.index);
            file.WriteString(unit.name);
            WriteCount(file, unit.scopes);
            for (const auto& [index, scope] : unit.scopes) {
                file.WriteDword(scope.index);
                file.WriteDword(scope.counterOffset);
                WriteCount(file, scope.names);
                // A name in a scope has an offset but no type, unlike the locals below.
                for (const auto& [key, variable] : scope.names) {
                    file.WriteString(variable.name);
                    file.WriteDword(variable.offset);
                }
            }
            WriteCount(file, unit.locals);
            for (const auto& [key, variable] : unit.locals) {
                file.WriteString(variable.name);
                file.WriteDword(variable.type);
                file.WriteDword(variable.offset);
            }
            WriteCount(file, unit.arrays);
            for (const auto& [key, array] : unit.arrays) {
                file.WriteString(array.name);
                file.WriteDword(array.type);
                // The element count comes before the offset, so an array record is one field
                // longer than that of a local.
                file.WriteDword(array.count);
                file.WriteDword(array.offset);
            }
            WriteCount(file, unit.constants);
            for (const auto& [key, constant] : unit.constants) {
                file.WriteString(constant.name);
                WriteValue(file, constant.value);
            }
        }
    });
}

void DebFileWriter::WriteGlobalVariables(DebFile& file, const std::vector<DebugGlobalVariable>& globalVariables) {
    WriteSection(file, 3, [&] {
        WriteCount(file, globalVariables);
        // The records carry no number, so their order in the file is that of the vector.
        for (const DebugGlobalVariable& variable : globalVariables) {
            file.WriteString(variable.name);
            file.WriteDword(variable.type);
        }
    });
}

void DebFileWriter::WriteGlobalArrays(DebFile& file, const std::vector<DebugGlobalArray>& globalArrays) {
    WriteSection(file, 4, [&] {
        WriteCount(file, globalArrays);
        for (const DebugGlobalArray& array : globalArrays) {
            file.WriteString(array.name);
            file.WriteDword(array.type);
            file.WriteDword(array.count);
        }
    });
}

void DebFileWriter::WriteConstants(DebFile& file, const std::vector<DebugConstant>& constants) {
    WriteSection(file, 5, [&] {
        WriteCount(file, constants);
        for (const DebugConstant& constant : constants) {
            file.WriteString(constant.name);
            WriteValue(file, constant.value);
        }
    });
}

void DebFileWriter::WriteUnitVariables(DebFile& file, const DebugUnitVariables& unitVariables) {
    WriteSection(file, 6, [&] {
        WriteCount(file, unitVariables);
        // Here the map key is part of the data: it is the only place that holds the unit's name.
        // The variables follow as bare names, without type or offset.
        for (const auto& [unitName, variables] : unitVariables) {
            file.WriteString(unitName);
            WriteCount(file, variables);
            for (const std::string& variable : variables) {
                file.WriteString(variable);
            }
        }
    });
}

} // namespace codegen
