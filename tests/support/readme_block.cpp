/*
 * Copies one indented block out of the README, found relative to the content folder, reading line
 * by line until unindented text ends it.
 */
#include "tests/support/readme_block.h"

#include <fstream>

std::string ReadmeBlock(const std::string& firstLine) {
    std::ifstream readme(std::string(ZUMBLY_CONTENT_DIR) + "/../README.md");
    std::string line, block;
    bool inBlock = false;
    while (std::getline(readme, line)) {
        if (!inBlock) {
            inBlock = line.starts_with("    " + firstLine);
            if (!inBlock) continue;
        } else if (!line.empty() && !line.starts_with("    ")) {
            break;
        }
        block += (line.empty() ? line : line.substr(4)) + "\n";
    }
    // Trailing blanks were collected before the end was known; "a\n\n\n" becomes "a\n".
    while (block.ends_with("\n\n"))
        block.pop_back();
    return block;
}
