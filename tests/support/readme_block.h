// The README's indented blocks, which tests hold word for word to what the program prints.
#pragma once

#include <string>

// The block of four-space indented lines that begins with a line starting with firstLine,
// without the indent; blank lines inside it are kept, those at its end dropped. Empty when the
// README or the block is missing.
std::string ReadmeBlock(const std::string& firstLine);
