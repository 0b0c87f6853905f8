#pragma once
// The folder picker: a title above the folder tree, a caption, and the folder it starts at and returns. A
// subclass decides when "OK" is enabled and whether a chosen folder is taken; while a folder is refused the
// picker is shown again.

#include <QString>
#include <functional>
#include <optional>
#include <string>

class QFileDialog;
class QWidget;

namespace studio {

class C_BrowseFolderA {
public:
    // Texts of this length or longer are ignored by the setters.
    static constexpr std::size_t TextLimit = 64;

    explicit C_BrowseFolderA(QWidget* owner);
    virtual ~C_BrowseFolderA() = default;

    virtual bool OnSelectionChanged(QWidget* owner, const std::string& folder);
    virtual bool AcceptFolder(QWidget* owner, const std::string& folder);
    virtual std::optional<std::string> GetInitialFolder() const;
    virtual std::optional<std::string> GetCaption() const;

    void SetTitle(const std::string& title);
    void SetCaption(const std::string& caption);
    void SetFolder(const std::string& folder);
    const std::string& GetFolder() const { return folder_; }
    const std::string& GetTitle() const { return title_; }

    // True when the user chose a folder, false when cancelled.
    bool Browse();

    // Runs the picker's window; the default shows it modally. A test puts its own hand here.
    using Runner = std::function<bool(QFileDialog&)>;
    void SetRunner(Runner runner) { run_ = std::move(runner); }

private:
    QWidget* owner_;
    std::string title_;
    std::string caption_;
    std::string folder_;
    Runner run_;
};

} // namespace studio
