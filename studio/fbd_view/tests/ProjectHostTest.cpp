// The project behind the diagram documents. Apart from the document's tests: the project's headers and the
// diagram document's both define a few names of their own.
#include "studio/fbd_view/ProjectFbdDocumentHost.h"
#include "studio/project/CProjectManager.h"
#include "studio/shell/CKeyWordsStore.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace studio {

namespace {

constexpr std::uint32_t HostPlatform = 14;

TEST(ProjectFbdDocumentHost, AnswersForTheProjectItStandsOn) {
    CProjectManager project{ProjectEnvironment{}};
    project.SetTargetCode(0x01010004, HostPlatform);
    project.SetModified(false);
    CKeyWordsStore words;
    std::vector<std::string> closed;
    ProjectFbdDocumentHost host(project, words, [&closed](const std::string& fileName) { closed.push_back(fileName); });
    EXPECT_EQ(host.GetPlatformVersionId(), HostPlatform);
    EXPECT_EQ(&host.GetKeyWords(), &words) << "the IDE's one store, not a copy";
    EXPECT_EQ(host.GetIdeMode(), IdeModeEdit);
    host.SetProjectModified();
    EXPECT_TRUE(project.IsModified());
    host.CloseProjectFile("Накопление.dfb");
    EXPECT_EQ(closed, std::vector<std::string>{"Накопление.dfb"});
}

} // namespace

} // namespace studio
