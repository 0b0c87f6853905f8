#pragma once
// The generated scheme (studio/fbd_model/tests/GeneratedScheme.h) as a scheme file, for the benchmarks of the
// scheme storage and of the diagram document.

#include "studio/fbd_model/tests/GeneratedScheme.h"
#include "studio/fbd_storage/CFbdSchemeBuilder.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace benchmarks {

inline constexpr uint32_t SchemePlatform = 14;

inline std::unique_ptr<studio::CFbdSchemeBuilder> MakeSchemeBuilder(const std::string& path) {
    return std::make_unique<studio::CFbdSchemeBuilder>(path, false, studio::CFbdTypeConverter(SchemePlatform),
                                                       [](std::string_view) {});
}

// The generated scheme of the number of elements and 1.2 times as many lines, inserted as new objects and saved in
// a temporary file named after the benchmark; with place, element i lies at place(i) instead of its own place.
inline std::string WriteGeneratedScheme(const std::string& benchmark, int32_t elementCount,
                                        const std::function<studio::FbdPoint(int32_t)>& place = {}) {
    using namespace studio;
    using namespace studio::testing;
    const std::string path = (std::filesystem::temp_directory_path() / (benchmark + "_" + std::to_string(getpid()) +
                                                                        "_" + std::to_string(elementCount) + ".dfb"))
                                 .string();
    auto builder = MakeSchemeBuilder(path);
    builder->Create();
    const fbdformat::FbdRecord& style = builder->GetSchemeProperties();
    std::vector<CFBDElement*> elements;
    for (int32_t index = 0; index < elementCount; ++index) {
        std::unique_ptr<CFBDElement> element = NewSchemeElement(index);
        if (place) {
            const FbdPoint at = place(index);
            element->MoveTo(at.x, at.y);
        }
        elements.push_back(builder->InsertElement(std::move(element)));
    }
    for (const SchemeLink& link :
         SchemeLinks(elementCount, BenchmarkLineCount(elementCount), SchemeShape::ChainWithLoops)) {
        CFBDElement* source = elements[static_cast<std::size_t>(link.source)];
        CFBDElement* destination = elements[static_cast<std::size_t>(link.destination)];
        auto line = std::make_unique<CFBDConnection>(
            style, CFBDConnection::Ends{source, 1, false, destination, link.input, false});
        source->AttachConnection(line.get(), 1, false);
        destination->AttachConnection(line.get(), static_cast<uint32_t>(link.input), true);
        builder->InsertConnection(std::move(line));
    }
    builder->Save();
    return path;
}

} // namespace benchmarks
