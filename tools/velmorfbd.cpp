// Diagram scheme files from their readable descriptions (UTF-8 text, one row per line; see
// testing/FbdSchemeDescription.h) and back, for the example project, for tests and for people looking at a file.
//
//     velmorfbd [--version <n>] <description> <scheme.dfb>   writes the scheme, as a file of that older format
//                                                           version when asked
//     velmorfbd dump <scheme.dfb>                           writes every row of every table to the standard output
//     velmorfbd convert <scheme.dfb>                        makes a scheme of an older version a current one in its
//                                                           place, keeping the old file as <scheme.dfb>.old
//     velmorfbd picture <scheme.dfb> <image.png>            paints the scheme as the IDE opens it, each line the
//                                                           opening repairs written to the standard error

#include "platform/win/RegularFile.h"
#include "studio/fbd_editor/FbdBranchPoints.h"
#include "studio/fbd_storage/CFbdSchemeBuilder.h"
#include "studio/fbd_storage/FbdSchemeConversion.h"
#include "testing/FbdSchemeDescription.h"
#include "testing/FbdSchemeDump.h"
#include "testing/FbdSchemeWriter.h"
#include "tools/FbdSchemePicture.h"

#include <QGuiApplication>
#include <iostream>
#include <optional>
#include <string>

namespace {

constexpr const char* Usage = "usage: velmorfbd [--version <n>] <description> <scheme.dfb>\n"
                              "       velmorfbd dump <scheme.dfb>\n"
                              "       velmorfbd convert <scheme.dfb>\n"
                              "       velmorfbd picture <scheme.dfb> <image.png>\n";

int Dump(const std::string& path) {
    const std::optional<std::string> text = testing_peers::FbdSchemeDump::Dump(path);
    if (!text) {
        std::cerr << "velmorfbd: " << path << ": not a scheme file\n";
        return 1;
    }
    std::cout << *text;
    return 0;
}

int Convert(const std::string& path) {
    // The platform is not known here: no line is refused for the types of its contacts.
    const studio::FbdSchemeConversion conversion(
        studio::CFbdTypeConverter(0), [](std::string_view line) { std::cerr << "velmorfbd: " << line << "\n"; });
    const studio::FbdConversionResult result = conversion.ConvertOldScheme(path, 2, true);
    if (!result.Converted()) {
        std::cerr << "velmorfbd: " << path << ": not converted"
                  << (result.error.empty() ? std::string() : ": " + result.error) << "\n";
        return 1;
    }
    return 0;
}

int Picture(const std::string& path, const std::string& image, int argc, char** argv) {
    // The platform is not known here: no line is refused for the types of its contacts.
    studio::CFbdSchemeBuilder scheme(path, true, studio::CFbdTypeConverter(0),
                                     [](std::string_view line) { std::cerr << "velmorfbd: " << line << "\n"; });
    try {
        scheme.Open();
    } catch (const std::exception&) {
        // The builder's errors name no more than the file, which this line does.
        std::cerr << "velmorfbd: " << path << ": not a current scheme file\n";
        return 1;
    }
    studio::UpdateBranchPoints(scheme.GetConnectionMap());
    // Text is measured and drawn through fonts, which want an application; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    QImage picture;
    try {
        picture = tools::FbdSchemePicture::Paint(scheme);
    } catch (const tools::FbdSchemePicture::TooLarge& error) {
        std::cerr << "velmorfbd: " << path << ": " << error.what() << "\n";
        return 1;
    }
    if (!picture.save(QString::fromStdString(image), "PNG")) {
        std::cerr << "velmorfbd: cannot write " << image << "\n";
        return 1;
    }
    return 0;
}

int Write(const std::string& description, const std::string& path, int version) {
    const std::optional<std::string> text = win::ReadRegularFile(description);
    if (!text) {
        std::cerr << "velmorfbd: cannot read " << description << "\n";
        return 1;
    }
    try {
        testing_peers::FbdSchemeDescription::Write(*text, path, version);
    } catch (const testing_peers::FbdSchemeWriter::Error& error) {
        std::cerr << "velmorfbd: " << description << ": " << error.what() << "\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string first = argc > 1 ? argv[1] : "";
    if (argc == 3 && first == "dump")
        return Dump(argv[2]);
    if (argc == 3 && first == "convert")
        return Convert(argv[2]);
    // Without its image a picture would be taken for a description named "picture" written over the scheme.
    if (first == "picture") {
        if (argc == 4)
            return Picture(argv[2], argv[3], argc, argv);
        std::cerr << Usage;
        return 2;
    }
    if (argc == 5 && first == "--version") {
        const std::string version = argv[2];
        if (version.empty() || version.find_first_not_of("0123456789") != std::string::npos || version.size() > 2) {
            std::cerr << Usage;
            return 2;
        }
        return Write(argv[3], argv[4], std::stoi(version));
    }
    if (argc == 3)
        return Write(argv[1], argv[2], 9);
    std::cerr << Usage;
    return 2;
}
