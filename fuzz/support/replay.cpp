// Runs a target on every file of a folder, without libFuzzer.

#include <filesystem>
#include <iostream>

#include "fuzz/support/harness.h"

int main(int argc, char** argv) {
    using namespace kavrel;
    fuzz::Require(argc == 2 && !std::filesystem::is_empty(argv[1]), "given a folder of inputs");
    for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
        std::cout << entry.path().string() << std::endl;
        fuzz::Run(ReadWholeFile(FromSystemPath(entry.path().string())));
    }
}
