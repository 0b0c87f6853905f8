/*
 * Installs two translators on the application: a small built-in table for the kinds of folder
 * entries, then Qt's own Russian catalogue. Qt asks the translator installed last first, so the
 * table is consulted only for what the catalogue leaves untranslated.
 */
#include "platform/ui/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>
#include <string_view>
#include <utility>

namespace ui {
namespace {

// The texts Qt's catalogue lacks although the file dialogs show them: the kinds of the entries of a folder.
class MissingQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char*, int) const override {
        static constexpr std::pair<std::string_view, const char*> FileKinds[] = {
            {"Folder", "Папка"}, {"File Folder", "Папка"}, {"Drive", "Диск"},         {"File", "Файл"},
            {"Alias", "Ссылка"}, {"Shortcut", "Ярлык"},    {"Unknown", "Неизвестно"},
        };
        // The words are common ones, so they are translated only in the context of Qt's file icon
        // provider. A null string means "no translation here" and lets Qt ask the next translator.
        if (context == nullptr || sourceText == nullptr || std::string_view(context) != "QAbstractFileIconProvider") {
            return {};
        }
        for (const auto& [english, russian] : FileKinds) {
            if (english == sourceText) {
                return QString::fromUtf8(russian);
            }
        }
        return {};
    }
    // No catalogue is loaded into this translator, so the base class would report it as empty
    // although translate() has texts.
    bool isEmpty() const override { return false; }
};

} // namespace

bool InstallQtTranslations(QCoreApplication& application) {
    // The application owns the translators from here on.
    QCoreApplication::installTranslator(new MissingQtTexts(&application));
    auto translator = std::make_unique<QTranslator>(&application);
    // The name is put together from the parts, giving "qtbase_ru". If loading fails the translator
    // is deleted here, while the table above stays installed.
    if (!translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return false;
    }
    return QCoreApplication::installTranslator(translator.release());
}

} // namespace ui
