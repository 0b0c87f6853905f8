/*
 * Adapts the project manager to what the in-files search asks for, and runs that search over the
 * whole project or over one open scheme. Both free functions build a ProjectFinderAccess on the
 * stack, so it and its dictionary slots last for one search. Scheme content comes through the
 * OpenSchemeOf callback, which turns an open document into its builder and dictionaries.
 */
#include "studio/xref/ProjectFinderAccess.h"

#include "studio/project/CProjectManager.h"
#include "studio/shell/DocumentKind.h"
#include "studio/xref/CInFilesFinder.h"

namespace studio {

ProjectFinderAccess::ProjectFinderAccess(CProjectManager& project, OpenSchemeOf schemes)
    : project_(project), schemes_(std::move(schemes)), dictionaries_(project.GetDictionaries(), *this) {}

std::vector<FinderFile> ProjectFinderAccess::Files() const {
    std::vector<FinderFile> files;
    for (const auto& entry : project_.GetModel().GetFiles()) {
        // Files of other kinds stay in the list as Other, in the model's order, instead of being
        // dropped.
        const std::int32_t kind = entry->frameState.documentKind;
        files.push_back({entry->name, kind == FbdDocument    ? FinderFile::Language::Scheme
                                      : kind == TextDocument ? FinderFile::Language::Text
                                                             : FinderFile::Language::Other});
    }
    return files;
}

std::string ProjectFinderAccess::ProjectFolder() const {
    return project_.GetProjectFolder();
}

std::string ProjectFinderAccess::ProjectFileName() const {
    return project_.GetProjectName();
}

std::uint32_t ProjectFinderAccess::PlatformVersionId() const {
    return project_.GetTargetCode().m_ver;
}

std::optional<OpenScheme> ProjectFinderAccess::FindOpenScheme(const std::string& fileName) {
    for (const auto& entry : project_.GetModel().GetFiles()) {
        // An entry without a document is not open and is passed over; the callback can still
        // return nothing, when the document holds no scheme.
        if (entry->name == fileName && entry->document != nullptr)
            return schemes_(*entry->document);
    }
    return std::nullopt;
}

// An IDictionaryInt::Error is turned into null, so callers must test the pointer; other exceptions
// pass through.
IDictionaryInt* ProjectFinderAccess::ProjectVariables() {
    try {
        return &dictionaries_.CreateVariableDictionary();
    } catch (const IDictionaryInt::Error&) {
        return nullptr;
    }
}

IDictionaryInt* ProjectFinderAccess::ProjectConstants() {
    try {
        return &dictionaries_.CreateConstantDictionary();
    } catch (const IDictionaryInt::Error&) {
        return nullptr;
    }
}

void FindInProject(CProjectManager& project, const OpenSchemeOf& schemes, ProjectOutput& output,
                   const std::string& text, bool wholeWord) {
    ProjectFinderAccess access(project, schemes);
    CInFilesFinder(wholeWord, text).FindInProject(access, output);
}

FindHitSet CollectDocumentHits(CProjectManager& project, const OpenSchemeOf& schemes, const std::string& fileName,
                               const std::string& text, bool wholeWord) {
    ProjectFinderAccess access(project, schemes);
    const std::optional<OpenScheme> scheme = access.FindOpenScheme(fileName);
    FindHitSet hits;
    if (!scheme)
        return hits;
    CInFilesFinder finder(wholeWord, text);
    // A place's three numbers are carried over unchanged, so an element's hit is 300 with its kind
    // code and id.
    for (const SearchPlace& place : finder.CollectSchemeTexts(scheme->builder, scheme->dictionaries))
        hits.insert({place.kind, place.a, place.b});
    return hits;
}

} // namespace studio
