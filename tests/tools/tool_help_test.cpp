// Every tool in tools/ answers --help with its usage and exits 0, before it builds, installs,
// writes or serves anything.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> tools() {
    std::vector<fs::path> found;
    for (const auto& entry :
         fs::directory_iterator(fs::path(SKIFFRUN_TEST_DIR).parent_path() / "tools")) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".py" || ext == ".sh"))
            found.push_back(entry.path());
    }
    return found;
}

struct Answer {
    int status = -1;
    std::string output;
};

// Runs the tool with --help from an empty folder (nothing to build or write there) and no input.
Answer ask_for_help(const fs::path& tool) {
    const std::string runner = tool.extension() == ".py" ? "python3 " : "";
    const std::string command = "cd \"" + fs::temp_directory_path().string() + "\" && " + runner +
                                "'" + tool.string() + "' --help </dev/null 2>&1";
    Answer answer;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return answer;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) answer.output.append(buffer, n);
    answer.status = pclose(pipe);
    return answer;
}

TEST(Tools, EveryToolAnswersHelp) {
    const auto all = tools();
    ASSERT_GT(all.size(), 10u);
    for (const fs::path& tool : all) {
        SCOPED_TRACE(tool.filename().string());
        const Answer answer = ask_for_help(tool);
        EXPECT_EQ(answer.status, 0) << answer.output;
        EXPECT_GT(answer.output.size(), 20u) << "no usage text";
        EXPECT_EQ(answer.output.find("Traceback"), std::string::npos) << answer.output;
    }
}

}  // namespace
